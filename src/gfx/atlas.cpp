// Small pictures packed into one texture, each with its edge texels repeated around it.
#include "gfx/atlas.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "gfx/decode.h"
#include "gfx/upload.h"

// Texels of each picture's edge repeated around it: a linear sample at the edge of a quad, at any scale up to
// twice, reads what clamping its own texture to the edge read, never a neighbour.
constexpr int PAD = 2;
constexpr int WHITE_SIDE = 4;

// One atlas: its texture and, until its room is filled, its pixels.
struct Atlas {
    GLuint tex = 0;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;  // RGBA, kept from AtlasBegin until AtlasPut fills the room
    int roomX = 0, roomY = 0, roomW = 0, roomH = 0;
    float whiteU = 0, whiteV = 0;
};
static Atlas atlases[ATLAS_COUNT];

// A side the rasteriser keys as a power of two is moved off it: every other sprite's picture has neither side a
// power of two, and the atlas draws in their pipeline.
static int OffPowerOfTwo(int n)
{
    return (n & (n - 1)) == 0 ? n + 1 : n;
}

// The texel of picture at (x, y), its edges repeated beyond it, as RGBA.
static void TexelAt(const SDL_Surface* picture, int x, int y, uint8_t out[4])
{
    x = x < 0 ? 0 : x >= picture->w ? picture->w - 1 : x;
    y = y < 0 ? 0 : y >= picture->h ? picture->h - 1 : y;
    int bytes = picture->format->BytesPerPixel;
    const uint8_t* p = (const uint8_t*)picture->pixels + (size_t)y * picture->pitch + (size_t)x * bytes;
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    out[3] = bytes >= 4 ? p[3] : 255;
}

// Copies picture into the atlas with its top left texel at (left, top), PAD repeated texels around it.
static void Place(Atlas& a, const SDL_Surface* picture, int left, int top)
{
    for (int y = -PAD; y < picture->h + PAD; y++)
        for (int x = -PAD; x < picture->w + PAD; x++)
            TexelAt(picture, x, y, &a.pixels[((size_t)(top + y) * a.w + (size_t)(left + x)) * 4]);
}

static AtlasRect RectOf(const Atlas& a, int left, int top, int w, int h)
{
    return { (float)left / (float)a.w, (float)top / (float)a.h, (float)(left + w) / (float)a.w,
             (float)(top + h) / (float)a.h };
}

static bool Upload(Atlas& a)
{
    if (a.tex == 0)
        glGenTextures(1, &a.tex);
    glBindTexture(GL_TEXTURE_2D, a.tex);
    char reason[128];
    if (!UploadTexture(TEXTURE_ONE_LEVEL_CLAMP, GL_RGBA, a.w, a.h, a.pixels.data(), reason, sizeof(reason))) {
        printf("texture not uploaded: the glyphs' atlas (%s)\n", reason);
        glDeleteTextures(1, &a.tex);
        a.tex = 0;
        return false;
    }
    return true;
}

void AtlasBegin(int atlas, const char* const* files, int count, TextureImage* records, AtlasRect* rects, int reserveW,
                int reserveH)
{
    Atlas& a = atlases[atlas];
    std::vector<Decoded> pictures((size_t)count);
    std::vector<bool> loaded((size_t)count);
    int width = reserveW + 2 * PAD;
    for (int n = 0; n < count; n++) {
        loaded[n] = DecodePicture(files[n], &pictures[n]);
        records[n] = TextureImage{};
        rects[n] = AtlasRect{};
        if (loaded[n] && pictures[n].image->w + 2 * PAD > width)
            width = pictures[n].image->w + 2 * PAD;
    }
    // shelves wide enough to hold many pictures side by side
    width = OffPowerOfTwo(width < 512 ? 512 : width);

    // Shelves left to right: every picture's place, then the white patch's, then the room below them all.
    std::vector<int> lefts((size_t)count + 1), tops((size_t)count + 1);
    int x = 0, y = 0, shelf = 0;
    for (int n = 0; n <= count; n++) {
        if (n < count && !loaded[n])
            continue;
        int w = (n < count ? pictures[n].image->w : WHITE_SIDE) + 2 * PAD;
        int h = (n < count ? pictures[n].image->h : WHITE_SIDE) + 2 * PAD;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        lefts[n] = x + PAD;
        tops[n] = y + PAD;
        x += w;
        shelf = h > shelf ? h : shelf;
    }
    y += shelf;
    a.roomX = PAD;
    a.roomY = y + PAD;
    a.roomW = reserveW;
    a.roomH = reserveH;
    a.w = width;
    a.h = OffPowerOfTwo(y + (reserveH > 0 ? reserveH + 2 * PAD : 0));
    a.pixels.assign((size_t)a.w * a.h * 4, 0);

    for (int n = 0; n < count; n++) {
        if (!loaded[n])
            continue;
        const SDL_Surface* p = pictures[n].image;
        Place(a, p, lefts[n], tops[n]);
        records[n] = { (GLuint)p->format->BitsPerPixel, (GLuint)p->w, (GLuint)p->h, 0 };
        rects[n] = RectOf(a, lefts[n], tops[n], p->w, p->h);
        FreeDecoded(&pictures[n]);
    }
    for (int wy = -PAD; wy < WHITE_SIDE + PAD; wy++)
        for (int wx = -PAD; wx < WHITE_SIDE + PAD; wx++) {
            uint8_t* t = &a.pixels[((size_t)(tops[count] + wy) * a.w + (size_t)(lefts[count] + wx)) * 4];
            t[0] = t[1] = t[2] = t[3] = 255;
        }
    a.whiteU = ((float)lefts[count] + WHITE_SIDE / 2.0f) / (float)a.w;
    a.whiteV = ((float)tops[count] + WHITE_SIDE / 2.0f) / (float)a.h;

    bool uploaded = Upload(a);
    for (int n = 0; n < count; n++)
        if (loaded[n] && uploaded)
            records[n].texID = a.tex;
        else
            records[n] = TextureImage{};
    // with no room kept, nothing more comes: the pixels are the GL's now
    if (reserveW <= 0 || reserveH <= 0)
        std::vector<uint8_t>().swap(a.pixels);
}

bool AtlasPut(int atlas, const char* filename, TextureImage* record, AtlasRect* rect)
{
    Atlas& a = atlases[atlas];
    *record = TextureImage{};
    *rect = AtlasRect{};
    if (a.tex == 0 || a.pixels.empty())
        return false;
    Decoded d;
    if (!DecodePicture(filename, &d))
        return false;
    const SDL_Surface* p = d.image;
    bool fits = p->w <= a.roomW && p->h <= a.roomH;
    if (fits) {
        Place(a, p, a.roomX, a.roomY);
        *record = { (GLuint)p->format->BitsPerPixel, (GLuint)p->w, (GLuint)p->h, 0 };
        *rect = RectOf(a, a.roomX, a.roomY, p->w, p->h);
    } else {
        printf("texture does not fit the glyphs' atlas: %s (%d x %d)\n", filename, p->w, p->h);
    }
    FreeDecoded(&d);
    if (!fits || !Upload(a)) {
        *record = TextureImage{};
        return false;
    }
    record->texID = a.tex;
    // Filled: the pixels are the GL's now.
    std::vector<uint8_t>().swap(a.pixels);
    return true;
}

unsigned AtlasTexture()
{
    return atlases[ATLAS_GLYPHS].tex;
}

bool AtlasWhite(float* u, float* v)
{
    const Atlas& a = atlases[ATLAS_GLYPHS];
    if (a.tex == 0)
        return false;
    *u = a.whiteU;
    *v = a.whiteV;
    return true;
}
