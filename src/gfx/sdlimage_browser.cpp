// The two calls of SDL 1.2 and SDL_image that the browser's SDL lacks and the picture loader (gfx/decode) makes on a
// data file already opened and checked; the only definitions of a library's own names in the browser build besides
// the GLU calls of gfx/browsergl. The browser's SDL knows a file by its name alone, so the open file is handed on as
// its name. Built into the browser build only.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <emscripten.h>

// The path of an open file descriptor in the browser's file system, "" when it has none.
EM_JS(int, PathOfDescriptor, (int fd, char* path, int size), {
    var stream = FS.getStream(fd);
    if (!stream || !stream.path)
        return 0;
    stringToUTF8(stream.path, path, size);
    return 1;
});

SDL_RWops* SDL_RWFromFP(void* fp, SDL_bool autoclose)
{
    FILE* file = (FILE*)fp;
    char path[512];
    if (file == NULL || !PathOfDescriptor(fileno(file), path, sizeof(path)))
        return NULL;
    // As SDL's own: the file stays its caller's when no stream is made of it.
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    // The browser's SDL numbers its streams from 0, which reads as none: the first is left open and unused, and
    // every later one has a number of its own.
    if (source == NULL)
        source = SDL_RWFromFile(path, "rb");
    if (source != NULL && autoclose)
        fclose(file);
    return source;
}

SDL_Surface* IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, char*)
{
    // The browser decoded the picture as the page loaded; its kind is known by its name.
    return IMG_Load_RW(src, freesrc);
}
