// The texture name cache: one entry per request loaded, found again by its key.
#include "gfx/texcache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

char* TextureNameID[1500];
GLuint TextureGL_ID[1500];
GLuint TextureBPP[1500];
GLuint TextureWidth[1500];
GLuint TextureHeight[1500];
int TotalTextur = 0;

bool TextureKey(const char* filename, char* dir, int dirSize, char* base, int baseSize, char* key, int keySize)
{
    const char* slash = strrchr(filename, '/');
    const char* rest = slash ? slash + 1 : filename;
    int dirLen = (int)(rest - filename);
    int restLen = (int)strlen(rest);
    // Four characters are cut whatever they are: "./data/a.tga" gives directory "./data/" and base
    // "a", while a last part shorter than four gives an empty base.
    int baseLen = restLen >= 4 ? restLen - 4 : 0;

    if (dirLen >= dirSize || baseLen >= baseSize)
        return false;
    memcpy(dir, filename, dirLen);
    dir[dirLen] = 0;
    memcpy(base, rest, baseLen);
    base[baseLen] = 0;

    int keyLen = snprintf(key, keySize, "%s-%s", dir, filename);
    return keyLen >= 0 && keyLen < keySize;
}

int TextureCacheFind(const char* key)
{
    for (int i = 0; i <= TotalTextur; i++) {
        if (TextureNameID[i] != NULL && strcmp(TextureNameID[i], key) == 0)
            return i;
    }
    return -1;
}

bool TextureCacheFull()
{
    return TotalTextur >= 1499;
}

void TextureCacheAdd(const char* key, GLuint id, GLuint bpp, GLuint width, GLuint height)
{
    TotalTextur++;
    TextureGL_ID[TotalTextur] = id;
    TextureBPP[TotalTextur] = bpp;
    TextureWidth[TotalTextur] = width;
    TextureHeight[TotalTextur] = height;
    // A key is as long as its request, a few dozen bytes: held at its own length, not in a fixed row.
    free(TextureNameID[TotalTextur]);
    TextureNameID[TotalTextur] = strdup(key);
}
