// Image files to GL textures, cached by the requested name.
#pragma once

#include <GL/gl.h>

typedef struct _TextureInfo {
    struct _TextureInfo* prevTexture;  // list link, unused
    struct _TextureInfo* nextTexture;  // list link, unused
    char title[256];                   // name text, unused
    GLuint bpp;                        // bits per pixel of the decoded image
    GLuint width;                      // image width in pixels
    GLuint height;                     // image height in pixels
    GLuint texID;                      // GL texture name; 0 while nothing was loaded
} TextureImage;

// ---- name cache ----
extern char TextureNameID[1500][1500];  // cache key of each entry ("%s-%s": directory part, requested name); "" when empty
extern GLuint TextureGL_ID[1500];       // GL name of each entry; 0 when empty
extern GLuint TextureBPP[1500];         // bits per pixel of each entry, so a cache hit sizes its record
extern GLuint TextureWidth[1500];       // width of each entry
extern GLuint TextureHeight[1500];      // height of each entry
extern int TotalTextur;                 // number of the last filled entry; entries 1..1499, 0 never filled

// ---- diagnostics ----
extern int TextureReportMissing;        // 1: a missing file gets its line; start-up clears it when it found no data folder

// Called by GLButton::LoadImage (mode 4) and the catalogue (mode 1), GL context current.
// Returns nonzero when texture_ref.texID names a texture afterwards. A file that does not decode, or that the GL
// does not take, gets one line with its reason, leaves no texture and gives 0. Without non-power-of-two
// textures an image is stretched to power-of-two sides on upload; its recorded size stays its own.
int LoadTexture(TextureImage& texture_ref, const char* filename, int UseMipMaps);
// ---- decoding ahead ----
// Called by loadgraphic before its loads: decodes the files of these requests, in this order, on a thread of its
// own. A LoadTexture of the next of them in order takes its picture (waiting for it) instead of reading the file;
// any other load reads its own. The messages, the load order, the GL names and the cache stay as without it.
void DecodeAhead(const char* const* requests, int count);
// Called by loadgraphic after its loads: waits for the thread and frees the pictures no load took.
void EndDecodeAhead();

// Splits a request into its directory part and base name and builds its cache key; false when a buffer would overflow.
bool TextureKey(const char* filename, char* dir, int dirSize, char* base, int baseSize, char* key, int keySize);
