// Pixels to the bound GL texture: its parameters, mipmaps, and power-of-two stretching where the GL needs it.
#include "gfx/upload.h"

#include <GL/glu.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Textures of any size: core from GL 2.0 on, an extension before; OpenGL ES 2.0 (the browser's WebGL) takes them
// with one level clamped to the edge.
static bool AnySizeTextures(bool clamped)
{
    const char* version = (const char*)glGetString(GL_VERSION);
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    if (version != NULL && atoi(version) >= 2)
        return true;
    if (clamped && version != NULL && strncmp(version, "OpenGL ES ", 10) == 0 && atoi(version + 10) >= 2)
        return true;
    return extensions != NULL && gluCheckExtension((const GLubyte*)"GL_ARB_texture_non_power_of_two", extensions);
}

// The power-of-two side that n pixels are stretched to, at most the GL's largest.
static GLsizei PowerOfTwoSide(GLsizei n, GLint largest)
{
    GLsizei side = 1;
    while (side < n && side < largest)
        side *= 2;
    return side;
}

// The one image of the one-level modes; a GL error code, or 0.
static GLint UploadLevel(GLenum format, GLsizei w, GLsizei h, const void* pixels, GLint largest, bool clamped)
{
    GLsizei sw = w, sh = h;
    if (!AnySizeTextures(clamped)) {
        sw = PowerOfTwoSide(w, largest);
        sh = PowerOfTwoSide(h, largest);
    }
    if (sw == w && sh == h) {
        glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
        return 0;
    }
    // Both sides of the stretch read and write rows padded to 4 bytes, as the decoded image has them.
    int bytes = format == GL_RGBA ? 4 : 3;
    std::vector<unsigned char> stretched((size_t)((sw * bytes + 3) & ~3) * sh);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLint error = gluScaleImage(format, w, h, GL_UNSIGNED_BYTE, pixels, sw, sh, GL_UNSIGNED_BYTE, stretched.data());
    if (error == 0)
        glTexImage2D(GL_TEXTURE_2D, 0, format, sw, sh, 0, format, GL_UNSIGNED_BYTE, stretched.data());
    glPopClientAttrib();
    return error;
}

bool UploadTexture(int UseMipMaps, GLenum format, GLsizei w, GLsizei h, const void* pixels, char* reason,
                   int reasonSize)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Errors left by earlier calls are not this upload's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
    GLint error = 0;
    switch (UseMipMaps) {
    case TEXTURE_MIPMAPS_CLAMP:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        error = gluBuild2DMipmaps(GL_TEXTURE_2D, format, w, h, format, GL_UNSIGNED_BYTE, pixels);
        break;
    case TEXTURE_ONE_LEVEL_REPEAT:
    case TEXTURE_ONE_LEVEL_CLAMP: {
        GLint wrap = UseMipMaps == TEXTURE_ONE_LEVEL_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (w > largest || h > largest) {
            snprintf(reason, reasonSize, "%d x %d is larger than this GL's largest texture, %d", w, h, largest);
            return false;
        }
        error = UploadLevel(format, w, h, pixels, largest, UseMipMaps == TEXTURE_ONE_LEVEL_CLAMP);
        break;
    }
    default:
        // Any other mode leaves the texture without an image, yet the load counts as done.
        break;
    }
    if (error == 0)
        error = glGetError();
    if (error != 0) {
        const GLubyte* text = gluErrorString(error);
        snprintf(reason, reasonSize, "%s", text != NULL ? (const char*)text : "GL error");
        return false;
    }
    return true;
}
