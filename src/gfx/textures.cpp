// Image files to GL textures, cached by the requested name: the loader composing the name cache, the decoding, the
// decoding ahead and the upload.
#include "gfx/textures.h"

#include <SDL.h>
#include <cstdio>

#include "gfx/decode.h"
#include "gfx/decodeahead.h"
#include "gfx/texcache.h"
#include "gfx/upload.h"

int TextureReportMissing = 1;

static void FillRecord(TextureImage& texture_ref, GLuint id, GLuint bpp, GLuint width, GLuint height)
{
    texture_ref.texID = id;
    texture_ref.bpp = bpp;
    texture_ref.width = width;
    texture_ref.height = height;
}

// A request refused before its decoding: its picture decoded ahead is passed by, and the reason said.
static int Refused(const char* what, const char* filename)
{
    PassDecoded(filename);
    printf("texture %s: %s\n", what, filename);
    return 0;
}

// True when d holds a picture; otherwise says why not.
static bool DecodedOrSaid(const Decoded& d, const char* filename)
{
    switch (d.outcome) {
    case DECODE_NAME_TOO_LONG:
        printf("texture name too long: %s\n", filename);
        return false;
    case DECODE_NOT_FOUND:
        if (TextureReportMissing)
            printf("texture not found: %s\n", filename);
        return false;
    case DECODE_FAILED:
        printf("texture not decoded: %s (%s)\n", d.path, d.reason);
        glDisable(GL_TEXTURE_2D);
        return false;
    default:
        return true;
    }
}

// Uploads d's picture to a new GL name and frees it; on success the record gets the name and the picture's size.
static bool UploadDecoded(Decoded* d, int UseMipMaps, TextureImage& texture_ref)
{
    SDL_Surface* image = d->image;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLuint bpp = image->format->BitsPerPixel, width = image->w, height = image->h;
    GLenum format = bpp <= 24 ? GL_RGB : GL_RGBA;
    char reason[128];
    // The decoder's pictures are surfaces in memory, which need no lock (the browser's SDL cannot lock one once
    // its GL window is open).
    bool uploaded = UploadTexture(UseMipMaps, format, width, height, image->pixels, reason, sizeof(reason));
    FreeDecoded(d);
    glDisable(GL_TEXTURE_2D);
    if (!uploaded) {
        glDeleteTextures(1, &id);
        printf("texture not uploaded: %s (%s)\n", d->path, reason);
        return false;
    }
    FillRecord(texture_ref, id, bpp, width, height);
    return true;
}

bool DecodePicture(const char* filename, Decoded* d)
{
    char dir[TEXTURE_DIR_SIZE], base[TEXTURE_BASE_SIZE], key[TEXTURE_KEY_SIZE];
    *d = Decoded{};
    if (!TextureKey(filename, dir, sizeof(dir), base, sizeof(base), key, sizeof(key)))
        return Refused("name too long", filename);
    if (!TakeDecoded(filename, d))
        DecodeTexture(dir, base, d);
    if (!DecodedOrSaid(*d, filename)) {
        FreeDecoded(d);
        return false;
    }
    return true;
}

int LoadTexture(TextureImage& texture_ref, const char* filename, int UseMipMaps)
{
    char dir[TEXTURE_DIR_SIZE], base[TEXTURE_BASE_SIZE], key[TEXTURE_KEY_SIZE];

    glEnable(GL_TEXTURE_2D);
    if (!TextureKey(filename, dir, sizeof(dir), base, sizeof(base), key, sizeof(key)))
        return Refused("name too long", filename);
    int entry = TextureCacheFind(key);
    if (entry >= 0) {
        PassDecoded(filename);
        FillRecord(texture_ref, TextureGL_ID[entry], TextureBPP[entry], TextureWidth[entry], TextureHeight[entry]);
        return 1;
    }
    if (TextureCacheFull())
        return Refused("cache full", filename);

    Decoded d = {};
    if (!TakeDecoded(filename, &d))
        DecodeTexture(dir, base, &d);
    if (!DecodedOrSaid(d, filename) || !UploadDecoded(&d, UseMipMaps, texture_ref))
        return 0;
    TextureCacheAdd(key, texture_ref.texID, texture_ref.bpp, texture_ref.width, texture_ref.height);
    return 1;
}
