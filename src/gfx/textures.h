// Image files to GL textures, cached by the requested name: the loader composing the name cache, the decoding, the
// decoding ahead and the upload.
#pragma once

#include <GL/gl.h>

// LoadTexture's modes, TextureMode.
#include "gfx/upload.h"

typedef struct _TextureInfo {
    GLuint bpp;     // bits per pixel of the decoded image
    GLuint width;   // image width in pixels
    GLuint height;  // image height in pixels
    GLuint texID;   // GL texture name; 0 while nothing was loaded
} TextureImage;

// ---- diagnostics ----
extern int TextureReportMissing;  // 1: a missing file gets its line; start-up clears it when it found no data folder

// Called by GLButton::LoadImage (TEXTURE_ONE_LEVEL_CLAMP) and the catalogue (TEXTURE_MIPMAPS_CLAMP), GL context
// current; UseMipMaps is a TextureMode.
// Returns nonzero when texture_ref.texID names a texture afterwards. A file that does not decode, or that the GL
// does not take, gets one line with its reason, leaves no texture and gives 0. Without non-power-of-two
// textures an image is stretched to power-of-two sides on upload; its recorded size stays its own.
int LoadTexture(TextureImage& texture_ref, const char* filename, int UseMipMaps);

struct Decoded;  // gfx/decode.h
// Called by the atlas (gfx/atlas) for a picture it packs rather than uploads: decodes filename, or takes its picture
// decoded ahead, with LoadTexture's messages for one that does not decode. True when d holds the picture, the
// caller's to free (FreeDecoded); no texture is made and nothing is cached.
bool DecodePicture(const char* filename, Decoded* d);
