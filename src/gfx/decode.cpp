// Picture files to pixels as GL reads them: probing a request's three extensions, decoding, converting. No GL.
#include "gfx/decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <sys/mman.h>
#include <sys/stat.h>

// Masks that put R, G, B(, A) in that byte order in memory, as GL_UNSIGNED_BYTE reads them.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
static const Uint32 RGB_R = 0xFF0000, RGB_G = 0x00FF00, RGB_B = 0x0000FF;
static const Uint32 RGBA_R = 0xFF000000, RGBA_G = 0x00FF0000, RGBA_B = 0x0000FF00, RGBA_A = 0x000000FF;
#else
static const Uint32 RGB_R = 0x0000FF, RGB_G = 0x00FF00, RGB_B = 0xFF0000;
static const Uint32 RGBA_R = 0x000000FF, RGBA_G = 0x0000FF00, RGBA_B = 0x00FF0000, RGBA_A = 0xFF000000;
#endif

// The decoded image as GL reads it: R, G, B(, A) bytes, rows padded to the unpack alignment of 4.
static bool UploadReady(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    int rowBytes = (s->w * f->BytesPerPixel + 3) & ~3;
    if (s->pitch != rowBytes)
        return false;
    if (f->BytesPerPixel == 3)
        return f->Rmask == RGB_R && f->Gmask == RGB_G && f->Bmask == RGB_B && !(s->flags & SDL_SRCCOLORKEY);
    if (f->BytesPerPixel == 4)
        return f->Rmask == RGBA_R && f->Gmask == RGBA_G && f->Bmask == RGBA_B && f->Amask == RGBA_A;
    return false;
}

// Palette, grey, BGR or odd-pitch images become 24-bit RGB, or 32-bit RGBA when they carry alpha or a colour key.
static SDL_Surface* ConvertForUpload(SDL_Surface* s)
{
    bool alpha = s->format->Amask != 0 || (s->flags & SDL_SRCCOLORKEY);
    SDL_Surface* model = alpha ? SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, RGBA_R, RGBA_G, RGBA_B, RGBA_A)
                               : SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, RGB_R, RGB_G, RGB_B, 0);
    if (model == NULL)
        return NULL;
    SDL_Surface* converted = SDL_ConvertSurface(s, model->format, SDL_SWSURFACE);
    SDL_FreeSurface(model);
    return converted;
}

void FreeDecoded(Decoded* d)
{
    SDL_FreeSurface(d->image);
    d->image = NULL;
    if (d->mapped != NULL)
        munmap(d->mapped, d->mappedSize);
    d->mapped = NULL;
}

void DecodeTexture(const char* dir, const char* base, Decoded* d)
{
    static const char* const probes[3] = { "%s%s.jpg", "%s%s.png", "%s%s.tga" };
    d->image = NULL;
    d->mapped = NULL;
    d->reason[0] = 0;
    FILE* probe = NULL;
    for (int i = 0; i < 3 && probe == NULL; i++) {
        int len = snprintf(d->path, sizeof(d->path), probes[i], dir, base);
        if (len < 0 || len >= (int)sizeof(d->path)) {
            d->outcome = DECODE_NAME_TOO_LONG;
            return;
        }
        probe = fopen(d->path, "rt");
    }
    if (probe == NULL) {
        d->outcome = DECODE_NOT_FOUND;
        return;
    }

    // A directory opens like a file on Linux, and reads as nothing.
    struct stat st;
    bool directory = fstat(fileno(probe), &st) == 0 && S_ISDIR(st.st_mode);
    fclose(probe);
    SDL_Surface* image = directory ? NULL : IMG_Load(d->path);
    if (image != NULL && !UploadReady(image)) {
        SDL_Surface* converted = ConvertForUpload(image);
        SDL_FreeSurface(image);
        image = converted;
    }
    if (image == NULL) {
        // SDL keeps its error text per thread: it is read here, on the thread that failed.
        snprintf(d->reason, sizeof(d->reason), "%s", directory ? "a folder, not a picture" : SDL_GetError());
        d->outcome = DECODE_FAILED;
        return;
    }
    d->image = image;
    d->outcome = DECODED;
}
