// Image files to GL textures, cached by the requested name.
#include "gfx/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

char TextureNameID[1500][1500];
GLuint TextureGL_ID[1500];
GLuint TextureBPP[1500];
GLuint TextureWidth[1500];
GLuint TextureHeight[1500];
int TotalTextur = 0;

int TextureReportMissing = 1;

// The decoded image being uploaded and its pixel format, during one call.
static SDL_Surface* texture;
static SDL_PixelFormat* fmt;

// Working buffers of one call, each counting its terminating zero.
enum { DIR_SIZE = 255, BASE_SIZE = 100, PATH_SIZE = 255, KEY_SIZE = 555 };

// Masks that put R, G, B(, A) in that byte order in memory, as GL_UNSIGNED_BYTE reads them.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
static const Uint32 RGB_R = 0xFF0000, RGB_G = 0x00FF00, RGB_B = 0x0000FF;
static const Uint32 RGBA_R = 0xFF000000, RGBA_G = 0x00FF0000, RGBA_B = 0x0000FF00, RGBA_A = 0x000000FF;
#else
static const Uint32 RGB_R = 0x0000FF, RGB_G = 0x00FF00, RGB_B = 0xFF0000;
static const Uint32 RGBA_R = 0x000000FF, RGBA_G = 0x0000FF00, RGBA_B = 0x00FF0000, RGBA_A = 0xFF000000;
#endif

bool TextureKey(const char* filename, char* dir, int dirSize, char* base, int baseSize, char* key, int keySize)
{
    const char* slash = strrchr(filename, '/');
    const char* rest = slash ? slash + 1 : filename;
    int dirLen = (int)(rest - filename);
    int restLen = (int)strlen(rest);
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

// Textures of any size: core from GL 2.0 on, an extension before.
static bool AnySizeTextures()
{
    const char* version = (const char*)glGetString(GL_VERSION);
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    if (version != NULL && atoi(version) >= 2)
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

// One image of the upload modes 3 and 4; a GL error code, or 0.
static GLint UploadLevel(GLenum format, GLint largest)
{
    GLsizei w = texture->w, h = texture->h;
    GLsizei sw = w, sh = h;
    if (!AnySizeTextures()) {
        sw = PowerOfTwoSide(w, largest);
        sh = PowerOfTwoSide(h, largest);
    }
    if (sw == w && sh == h) {
        glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, texture->pixels);
        return 0;
    }
    // Both sides of the stretch read and write rows padded to 4 bytes, as the decoded image has them.
    int bytes = format == GL_RGBA ? 4 : 3;
    std::vector<unsigned char> stretched((size_t)((sw * bytes + 3) & ~3) * sh);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLint error = gluScaleImage(format, w, h, GL_UNSIGNED_BYTE, texture->pixels, sw, sh, GL_UNSIGNED_BYTE,
                                stretched.data());
    if (error == 0)
        glTexImage2D(GL_TEXTURE_2D, 0, format, sw, sh, 0, format, GL_UNSIGNED_BYTE, stretched.data());
    glPopClientAttrib();
    return error;
}

// Uploads the decoded image in mode UseMipMaps; false, with the reason written, when the GL does not take it.
static bool Upload(int UseMipMaps, GLenum format, char* reason, int reasonSize)
{
    GLsizei w = texture->w, h = texture->h;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Errors left by earlier calls are not this upload's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
    GLint error = 0;
    SDL_LockSurface(texture);
    switch (UseMipMaps) {
    case 0:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        error = gluBuild2DMipmaps(GL_TEXTURE_2D, 4, w, h, format, GL_UNSIGNED_BYTE, texture->pixels);
        break;
    case 1:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        error = gluBuild2DMipmaps(GL_TEXTURE_2D, format, w, h, format, GL_UNSIGNED_BYTE, texture->pixels);
        break;
    case 3:
    case 4: {
        GLint wrap = UseMipMaps == 3 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (w > largest || h > largest) {
            SDL_UnlockSurface(texture);
            snprintf(reason, reasonSize, "%d x %d is larger than this GL's largest texture, %d", w, h, largest);
            return false;
        }
        error = UploadLevel(format, largest);
        break;
    }
    default:
        // Any other mode leaves the texture without an image, yet the load counts as done.
        break;
    }
    SDL_UnlockSurface(texture);
    if (error == 0)
        error = glGetError();
    if (error != 0) {
        const GLubyte* text = gluErrorString(error);
        snprintf(reason, reasonSize, "%s", text != NULL ? (const char*)text : "GL error");
        return false;
    }
    return true;
}

int LoadTexture(TextureImage& texture_ref, const char* filename, int UseMipMaps)
{
    char dir[DIR_SIZE], base[BASE_SIZE], path[PATH_SIZE], key[KEY_SIZE];

    glEnable(GL_TEXTURE_2D);

    if (!TextureKey(filename, dir, sizeof(dir), base, sizeof(base), key, sizeof(key))) {
        printf("texture name too long: %s\n", filename);
        return 0;
    }

    for (int i = 0; i <= TotalTextur; i++) {
        if (strcmp(TextureNameID[i], key) == 0) {
            texture_ref.texID = TextureGL_ID[i];
            texture_ref.bpp = TextureBPP[i];
            texture_ref.width = TextureWidth[i];
            texture_ref.height = TextureHeight[i];
            return 1;
        }
    }

    if (TotalTextur >= 1499) {
        printf("texture cache full: %s\n", filename);
        return 0;
    }

    static const char* const probes[3] = { "%s%s.jpg", "%s%s.png", "%s%s.tga" };
    FILE* probe = NULL;
    for (int i = 0; i < 3 && probe == NULL; i++) {
        int len = snprintf(path, sizeof(path), probes[i], dir, base);
        if (len < 0 || len >= (int)sizeof(path)) {
            printf("texture name too long: %s\n", filename);
            return 0;
        }
        probe = fopen(path, "rt");
    }
    if (probe == NULL) {
        if (TextureReportMissing)
            printf("texture not found: %s\n", filename);
        return 0;
    }

    // A directory opens like a file on Linux, and reads as nothing.
    struct stat st;
    bool directory = fstat(fileno(probe), &st) == 0 && S_ISDIR(st.st_mode);
    fclose(probe);
    texture = directory ? NULL : IMG_Load(path);
    if (texture != NULL && !UploadReady(texture)) {
        SDL_Surface* converted = ConvertForUpload(texture);
        SDL_FreeSurface(texture);
        texture = converted;
    }
    if (texture == NULL) {
        printf("texture not decoded: %s (%s)\n", path, directory ? "a folder, not a picture" : SDL_GetError());
        glDisable(GL_TEXTURE_2D);
        return 0;
    }

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    fmt = texture->format;
    GLuint bpp = fmt->BitsPerPixel;
    GLenum format = bpp <= 24 ? GL_RGB : GL_RGBA;
    char reason[128];
    bool uploaded = Upload(UseMipMaps, format, reason, sizeof(reason));
    GLuint width = texture->w, height = texture->h;
    SDL_FreeSurface(texture);
    texture = NULL;
    fmt = NULL;
    glDisable(GL_TEXTURE_2D);
    if (!uploaded) {
        glDeleteTextures(1, &id);
        printf("texture not uploaded: %s (%s)\n", path, reason);
        return 0;
    }

    texture_ref.texID = id;
    texture_ref.bpp = bpp;
    texture_ref.width = width;
    texture_ref.height = height;
    TotalTextur++;
    TextureGL_ID[TotalTextur] = texture_ref.texID;
    TextureBPP[TotalTextur] = texture_ref.bpp;
    TextureWidth[TotalTextur] = texture_ref.width;
    TextureHeight[TotalTextur] = texture_ref.height;
    snprintf(TextureNameID[TotalTextur], sizeof(TextureNameID[TotalTextur]), "%s", key);
    return 1;
}
