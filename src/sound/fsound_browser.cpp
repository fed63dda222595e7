// What the browser's SDL and OpenAL lack of the calls the sound layer makes: the WAV reader, and stopping many
// sources at once (the browser's OpenAL stops one at a time). Built into the browser build only.
#include <AL/al.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>

// The browser's SDL keeps an opened file as a number standing for its name.
EM_JS(int, FileNameOfRW, (int rw, char* name, int size), {
    var file = SDL.rwops[rw];
    if (!file || !file.filename)
        return 0;
    stringToUTF8(file.filename, name, size);
    return 1;
});

static unsigned Little(const unsigned char* p, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

// A whole RIFF WAVE file of PCM samples, 8 or 16 bits: its format and its sample bytes, or NULL.
static unsigned char* ReadWave(FILE* f, SDL_AudioSpec* spec, Uint32* len)
{
    unsigned char head[12];
    if (fread(head, 1, 12, f) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return NULL;
    bool format = false;
    for (;;) {
        unsigned char chunk[8];
        if (fread(chunk, 1, 8, f) != 8)
            return NULL;
        unsigned size = Little(chunk + 4, 4);
        if (memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || fread(fmt, 1, 16, f) != 16 || Little(fmt, 2) != 1)
                return NULL;
            int bits = (int)Little(fmt + 14, 2);
            if (bits != 8 && bits != 16)
                return NULL;
            memset(spec, 0, sizeof(*spec));
            spec->channels = (Uint8)Little(fmt + 2, 2);
            spec->freq = (int)Little(fmt + 4, 4);
            spec->format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
            format = true;
            if (fseek(f, (long)size - 16 + (long)(size & 1), SEEK_CUR) != 0)
                return NULL;
        } else if (memcmp(chunk, "data", 4) == 0) {
            if (!format)
                return NULL;
            unsigned char* data = (unsigned char*)malloc(size ? size : 1);
            if (data == NULL || fread(data, 1, size, f) != size) {
                free(data);
                return NULL;
            }
            *len = size;
            return data;
        } else if (fseek(f, (long)size + (long)(size & 1), SEEK_CUR) != 0) {
            return NULL;
        }
    }
}

SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len)
{
    char name[512];
    int known = FileNameOfRW((int)(intptr_t)src, name, sizeof(name));
    if (freesrc)
        SDL_FreeRW(src);
    if (!known)
        return NULL;
    FILE* f = fopen(name, "rb");
    if (f == NULL)
        return NULL;
    *audio_buf = ReadWave(f, spec, audio_len);
    fclose(f);
    return *audio_buf != NULL ? spec : NULL;
}

void SDL_FreeWAV(Uint8* audio_buf)
{
    free(audio_buf);
}

void alSourceStopv(ALsizei n, const ALuint* sources)
{
    for (ALsizei i = 0; i < n; i++)
        alSourceStop(sources[i]);
}
