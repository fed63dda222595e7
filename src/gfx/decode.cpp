// Picture files to pixels as GL reads them: probing a request's three extensions, decoding, converting. No GL.
#include "gfx/decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "base/datafile.h"

int largestTexture = 0;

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

// Width and height from the picture's header (PNG, baseline or progressive JPEG, TGA); false when it tells none.
static bool HeaderSize(int fd, const char* extension, int* w, int* h)
{
    unsigned char b[65536];
    ssize_t n = pread(fd, b, sizeof(b), 0);
    auto be16 = [&](ssize_t at) { return b[at] << 8 | b[at + 1]; };
    if (n >= 24 && memcmp(b, "\x89PNG", 4) == 0) {
        *w = (int)((unsigned)be16(16) << 16 | (unsigned)be16(18));
        *h = (int)((unsigned)be16(20) << 16 | (unsigned)be16(22));
        return true;
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Segments up to the first frame header, which holds the size.
        for (ssize_t at = 2; at + 9 < n && b[at] == 0xFF; at += 2 + be16(at + 2)) {
            unsigned char marker = b[at + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                *h = be16(at + 5);
                *w = be16(at + 7);
                return true;
            }
        }
        return false;
    }
    if (n >= 18 && strcmp(extension, "tga") == 0) {
        *w = b[12] | b[13] << 8;
        *h = b[14] | b[15] << 8;
        return true;
    }
    return false;
}

void DecodeTexture(const char* dir, const char* base, Decoded* d)
{
    static const char* const probes[3] = { "%s%s.jpg", "%s%s.png", "%s%s.tga" };
    static const char* const extensions[3] = { "jpg", "png", "tga" };
    d->image = NULL;
    d->mapped = NULL;
    d->reason[0] = 0;
    int fd = -1, found = -1;
    const char* problem = NULL;
    for (int i = 0; i < 3 && fd < 0 && problem == NULL; i++) {
        int len = snprintf(d->path, sizeof(d->path), probes[i], dir, base);
        if (len < 0 || len >= (int)sizeof(d->path)) {
            d->outcome = DECODE_NAME_TOO_LONG;
            return;
        }
        fd = OpenDataFile(d->path, &problem);
        found = i;
    }
    if (fd < 0 && problem == NULL) {
        d->outcome = DECODE_NOT_FOUND;
        return;
    }
    if (problem != NULL) {
        // A folder opens like a file on Linux and reads as nothing; a FIFO or a device would never end.
        snprintf(d->reason, sizeof(d->reason), "%s",
                 strcmp(problem, "a folder, not a file") == 0 ? "a folder, not a picture" : problem);
        d->outcome = DECODE_FAILED;
        return;
    }

    int w = 0, h = 0;
    if (HeaderSize(fd, extensions[found], &w, &h) && w > DECODE_WIDEST) {
        close(fd);
        if (largestTexture > 0 && w > largestTexture)
            snprintf(d->reason, sizeof(d->reason), "%d x %d is larger than this GL's largest texture, %d", w, h,
                     largestTexture);
        else
            snprintf(d->reason, sizeof(d->reason), "%d x %d is wider than the decoder takes, %d", w, h, DECODE_WIDEST);
        d->outcome = DECODE_FAILED;
        return;
    }
    FILE* file = fdopen(fd, "rb");
    SDL_RWops* source = file != NULL ? SDL_RWFromFP(file, SDL_TRUE) : NULL;
    if (source == NULL) {
        if (file != NULL)
            fclose(file);
        else
            close(fd);
    }
    SDL_Surface* image = source != NULL ? IMG_LoadTyped_RW(source, 1, const_cast<char*>(extensions[found])) : NULL;
    if (image != NULL && !UploadReady(image)) {
        SDL_Surface* converted = ConvertForUpload(image);
        SDL_FreeSurface(image);
        image = converted;
    }
    if (image == NULL) {
        // SDL keeps its error text per thread: it is read here, on the thread that failed.
        snprintf(d->reason, sizeof(d->reason), "%s", SDL_GetError());
        d->outcome = DECODE_FAILED;
        return;
    }
    d->image = image;
    d->outcome = DECODED;
}
