// Image files to GL textures, cached by the requested name.
#include "gfx/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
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

// The decoded image being uploaded, during one call.
static SDL_Surface* texture;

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

// What the probe and the decoder made of one request; filled by whichever thread decodes it.
enum DecodeOutcome { DECODE_PENDING, DECODED, DECODE_NAME_TOO_LONG, DECODE_NOT_FOUND, DECODE_FAILED };
struct Decoded {
    DecodeOutcome outcome;
    char path[PATH_SIZE];  // the file the probe found
    char reason[256];      // why it did not decode, for DECODE_FAILED
    SDL_Surface* image;    // the picture as the upload reads it, for DECODED; its owner frees it (FreeDecoded)
    void* mapped;          // image's pixels when they live in a mapping of their own, else NULL
    size_t mappedSize;
};

// Frees what a decode left; NULL pictures included.
static void FreeDecoded(Decoded* d)
{
    SDL_FreeSurface(d->image);
    d->image = NULL;
    if (d->mapped != NULL)
        munmap(d->mapped, d->mappedSize);
    d->mapped = NULL;
}

// A worker's picture moved into a mapping of its own: what the worker allocated it frees at once, so its malloc
// arena (which never gives its top back to the system) holds no more than one picture's decoding.
static void MoveOutOfArena(Decoded* d)
{
    SDL_Surface* s = d->image;
    size_t size = (size_t)s->pitch * s->h;
    void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return;
    SDL_LockSurface(s);
    memcpy(pixels, s->pixels, size);
    SDL_UnlockSurface(s);
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* moved = SDL_CreateRGBSurfaceFrom(pixels, s->w, s->h, f->BitsPerPixel, s->pitch, f->Rmask, f->Gmask,
                                                  f->Bmask, f->Amask);
    if (moved == NULL) {
        munmap(pixels, size);
        return;
    }
    SDL_FreeSurface(s);
    d->image = moved;
    d->mapped = pixels;
    d->mappedSize = size;
}

// Probes dir + base as .jpg, .png, .tga in turn and decodes the first found; touches no GL and no shared variable.
static void Decode(const char* dir, const char* base, Decoded* d)
{
    static const char* const probes[3] = { "%s%s.jpg", "%s%s.png", "%s%s.tga" };
    d->image = NULL;
    d->mapped = NULL;
    d->reason[0] = 0;
    FILE* probe = NULL;
    for (int i = 0; i < 3 && probe == NULL; i++) {
        int len = snprintf(d->path, sizeof(d->path), probes[i], dir, base);
        if (len < 0 || len >= (int)sizeof(d->path)) {
            d->outcome = DECODE_NAME_TOO_LONG;
            return;
        }
        probe = fopen(d->path, "rt");
    }
    if (probe == NULL) {
        d->outcome = DECODE_NOT_FOUND;
        return;
    }

    // A directory opens like a file on Linux, and reads as nothing.
    struct stat st;
    bool directory = fstat(fileno(probe), &st) == 0 && S_ISDIR(st.st_mode);
    fclose(probe);
    SDL_Surface* image = directory ? NULL : IMG_Load(d->path);
    if (image != NULL && !UploadReady(image)) {
        SDL_Surface* converted = ConvertForUpload(image);
        SDL_FreeSurface(image);
        image = converted;
    }
    if (image == NULL) {
        // SDL keeps its error text per thread: it is read here, on the thread that failed.
        snprintf(d->reason, sizeof(d->reason), "%s", directory ? "a folder, not a picture" : SDL_GetError());
        d->outcome = DECODE_FAILED;
        return;
    }
    d->image = image;
    d->outcome = DECODED;
}

// The requests decoded ahead, in load order, and the worker decoding them. One worker keeps ahead of the loads; each
// worker's malloc arena keeps its largest decoding for good.
static struct {
    std::vector<std::string> requests;
    std::vector<Decoded> results;    // one per request; outcome DECODE_PENDING until the worker filled it
    size_t taken = 0;                // requests handed to LoadTexture or passed by it; main thread only
    std::mutex lock;                 // guards the outcomes
    std::condition_variable filled;  // the worker filled a result
    std::thread worker;
} ahead;

static void DecodeWorker()
{
    for (size_t i = 0; i < ahead.requests.size(); i++) {
        char dir[DIR_SIZE], base[BASE_SIZE], key[KEY_SIZE];
        Decoded d = {};
        if (TextureKey(ahead.requests[i].c_str(), dir, sizeof(dir), base, sizeof(base), key, sizeof(key)))
            Decode(dir, base, &d);
        else
            d.outcome = DECODE_NAME_TOO_LONG;
        if (d.image != NULL)
            MoveOutOfArena(&d);
        std::lock_guard<std::mutex> hold(ahead.lock);
        ahead.results[i] = d;
        ahead.filled.notify_all();
    }
}

void DecodeAhead(const char* const* requests, int count)
{
    EndDecodeAhead();
    ahead.requests.assign(requests, requests + count);
    ahead.results.assign(count, Decoded{});
    // The decoders' libraries are set up here, so that the worker and a load of this thread never both do it.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    try {
        ahead.worker = std::thread(DecodeWorker);
    } catch (const std::system_error&) {
        // Without the thread every load reads its own file.
        ahead.requests.clear();
        ahead.results.clear();
    }
}

// The decoded picture of filename when it is the next request decoded ahead, waited for; false for any other.
static bool TakeDecoded(const char* filename, Decoded* d)
{
    if (ahead.taken >= ahead.requests.size() || ahead.requests[ahead.taken] != filename)
        return false;
    std::unique_lock<std::mutex> hold(ahead.lock);
    Decoded& r = ahead.results[ahead.taken];
    ahead.filled.wait(hold, [&r] { return r.outcome != DECODE_PENDING; });
    *d = r;
    r.image = NULL;
    r.mapped = NULL;
    ahead.taken++;
    return true;
}

// A request decoded ahead that its load passes by (found in the cache, refused): its picture is not needed.
static void PassDecoded(const char* filename)
{
    Decoded d;
    if (TakeDecoded(filename, &d))
        FreeDecoded(&d);
}

void EndDecodeAhead()
{
    if (ahead.worker.joinable())
        ahead.worker.join();
    for (Decoded& r : ahead.results)
        FreeDecoded(&r);
    ahead.results.clear();
    ahead.requests.clear();
    ahead.taken = 0;
}

int LoadTexture(TextureImage& texture_ref, const char* filename, int UseMipMaps)
{
    char dir[DIR_SIZE], base[BASE_SIZE], key[KEY_SIZE];

    glEnable(GL_TEXTURE_2D);

    if (!TextureKey(filename, dir, sizeof(dir), base, sizeof(base), key, sizeof(key))) {
        PassDecoded(filename);
        printf("texture name too long: %s\n", filename);
        return 0;
    }

    for (int i = 0; i <= TotalTextur; i++) {
        if (strcmp(TextureNameID[i], key) == 0) {
            PassDecoded(filename);
            texture_ref.texID = TextureGL_ID[i];
            texture_ref.bpp = TextureBPP[i];
            texture_ref.width = TextureWidth[i];
            texture_ref.height = TextureHeight[i];
            return 1;
        }
    }

    if (TotalTextur >= 1499) {
        PassDecoded(filename);
        printf("texture cache full: %s\n", filename);
        return 0;
    }

    Decoded d = {};
    if (!TakeDecoded(filename, &d))
        Decode(dir, base, &d);
    switch (d.outcome) {
    case DECODE_NAME_TOO_LONG:
        printf("texture name too long: %s\n", filename);
        return 0;
    case DECODE_NOT_FOUND:
        if (TextureReportMissing)
            printf("texture not found: %s\n", filename);
        return 0;
    case DECODE_FAILED:
        printf("texture not decoded: %s (%s)\n", d.path, d.reason);
        glDisable(GL_TEXTURE_2D);
        return 0;
    default:
        break;
    }
    texture = d.image;

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLuint bpp = texture->format->BitsPerPixel;
    GLenum format = bpp <= 24 ? GL_RGB : GL_RGBA;
    char reason[128];
    bool uploaded = Upload(UseMipMaps, format, reason, sizeof(reason));
    GLuint width = texture->w, height = texture->h;
    FreeDecoded(&d);
    texture = NULL;
    glDisable(GL_TEXTURE_2D);
    if (!uploaded) {
        glDeleteTextures(1, &id);
        printf("texture not uploaded: %s (%s)\n", d.path, reason);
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
