// Pixels to the bound GL texture: its parameters, mipmaps, and power-of-two stretching where the GL needs it.
#pragma once

#include <GL/gl.h>

// Called by LoadTexture with the new texture bound: uploads w x h pixels of format (GL_RGB or GL_RGBA, rows padded
// to 4 bytes) in upload mode UseMipMaps (see LoadTexture). False, with the reason written, when the GL does not
// take them; GL errors left by earlier calls are cleared first and not counted.
bool UploadTexture(int UseMipMaps, GLenum format, GLsizei w, GLsizei h, const void* pixels, char* reason,
                   int reasonSize);
