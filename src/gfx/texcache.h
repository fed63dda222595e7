// The texture name cache: one entry per request loaded, found again by its key.
#pragma once

#include <GL/gl.h>

// Working buffers of a request's parts, each counting its terminating zero.
constexpr int TEXTURE_DIR_SIZE = 255;   // directory part, "./data/cards/caro/"
constexpr int TEXTURE_BASE_SIZE = 100;  // base name, the request's last part without its four last characters
constexpr int TEXTURE_KEY_SIZE = 555;   // cache key

// ---- name cache ----
extern char* TextureNameID[1500];   // key of each entry, "%s-%s": directory part, request, on the heap; NULL when
                                    // empty; TextureCacheAdd writes
extern GLuint TextureGL_ID[1500];   // GL name of each entry; 0 when empty; TextureCacheAdd writes
extern GLuint TextureBPP[1500];     // bits per pixel of each entry, so a hit sizes its record; TextureCacheAdd writes
extern GLuint TextureWidth[1500];   // width of each entry in pixels; TextureCacheAdd writes
extern GLuint TextureHeight[1500];  // height of each entry in pixels; TextureCacheAdd writes
extern int TotalTextur;  // number of the last filled entry; entries 1..1499, 0 never filled; TextureCacheAdd writes

// Splits a request into its directory part and base name and builds its cache key; false when a buffer would overflow.
bool TextureKey(const char* filename, char* dir, int dirSize, char* base, int baseSize, char* key, int keySize);
// Called by LoadTexture before it decodes: the entry whose key is key, looked for from entry 0 on; -1 for none.
int TextureCacheFind(const char* key);
// True when no entry is left for another texture.
bool TextureCacheFull();
// Called by LoadTexture after an upload: fills the next entry. The cache must not be full.
void TextureCacheAdd(const char* key, GLuint id, GLuint bpp, GLuint width, GLuint height);
