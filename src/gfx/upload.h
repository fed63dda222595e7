// Pixels to the bound GL texture: its parameters, mipmaps, and power-of-two stretching where the GL needs it.
#pragma once

#include <GL/gl.h>

// The upload modes, LoadTexture's UseMipMaps. Any other value leaves the texture without an image; the load counts as done.
enum TextureMode {
    TEXTURE_MIPMAPS_CLAMP = 1,     // mipmaps built by GLU (it scales the sides), clamped, the picture's own components
    TEXTURE_ONE_LEVEL_REPEAT = 3,  // one linear level, repeating; power-of-two sides where the GL needs them
    TEXTURE_ONE_LEVEL_CLAMP = 4,   // one linear level, clamped to the edge: sprites, background; sides as above
};

// Called by LoadTexture with the new texture bound: uploads w x h pixels of format (GL_RGB or GL_RGBA, rows padded
// to 4 bytes) in upload mode UseMipMaps (a TextureMode). False, with the reason written, when the GL does not
// take them; GL errors left by earlier calls are cleared first and not counted.
bool UploadTexture(int UseMipMaps, GLenum format, GLsizei w, GLsizei h, const void* pixels, char* reason,
                   int reasonSize);
