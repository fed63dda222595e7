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

static GLuint atlasTex = 0;
static int atlasW = 0, atlasH = 0;
static std::vector<uint8_t> atlasPixels;  // RGBA, kept from AtlasBegin until AtlasPut fills the room
static int roomX = 0, roomY = 0, roomW = 0, roomH = 0;
static float whiteU = 0, whiteV = 0;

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
static void Place(const SDL_Surface* picture, int left, int top)
{
    for (int y = -PAD; y < picture->h + PAD; y++)
        for (int x = -PAD; x < picture->w + PAD; x++)
            TexelAt(picture, x, y, &atlasPixels[((size_t)(top + y) * atlasW + (size_t)(left + x)) * 4]);
}

static AtlasRect RectOf(int left, int top, int w, int h)
{
    return { (float)left / (float)atlasW, (float)top / (float)atlasH, (float)(left + w) / (float)atlasW,
             (float)(top + h) / (float)atlasH };
}

static bool Upload()
{
    if (atlasTex == 0)
        glGenTextures(1, &atlasTex);
    glBindTexture(GL_TEXTURE_2D, atlasTex);
    char reason[128];
    if (!UploadTexture(TEXTURE_ONE_LEVEL_CLAMP, GL_RGBA, atlasW, atlasH, atlasPixels.data(), reason, sizeof(reason))) {
        printf("texture not uploaded: the glyphs' atlas (%s)\n", reason);
        glDeleteTextures(1, &atlasTex);
        atlasTex = 0;
        return false;
    }
    return true;
}

void AtlasBegin(const char* const* files, int count, TextureImage* records, AtlasRect* rects, int reserveW,
                int reserveH)
{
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
    width = OffPowerOfTwo(width);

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
    roomX = PAD;
    roomY = y + PAD;
    roomW = reserveW;
    roomH = reserveH;
    atlasW = width;
    atlasH = OffPowerOfTwo(y + reserveH + 2 * PAD);
    atlasPixels.assign((size_t)atlasW * atlasH * 4, 0);

    for (int n = 0; n < count; n++) {
        if (!loaded[n])
            continue;
        const SDL_Surface* p = pictures[n].image;
        Place(p, lefts[n], tops[n]);
        records[n] = { (GLuint)p->format->BitsPerPixel, (GLuint)p->w, (GLuint)p->h, 0 };
        rects[n] = RectOf(lefts[n], tops[n], p->w, p->h);
        FreeDecoded(&pictures[n]);
    }
    for (int wy = -PAD; wy < WHITE_SIDE + PAD; wy++)
        for (int wx = -PAD; wx < WHITE_SIDE + PAD; wx++) {
            uint8_t* t = &atlasPixels[((size_t)(tops[count] + wy) * atlasW + (size_t)(lefts[count] + wx)) * 4];
            t[0] = t[1] = t[2] = t[3] = 255;
        }
    whiteU = ((float)lefts[count] + WHITE_SIDE / 2.0f) / (float)atlasW;
    whiteV = ((float)tops[count] + WHITE_SIDE / 2.0f) / (float)atlasH;

    bool uploaded = Upload();
    for (int n = 0; n < count; n++)
        if (loaded[n] && uploaded)
            records[n].texID = atlasTex;
        else
            records[n] = TextureImage{};
}

bool AtlasPut(const char* filename, TextureImage* record, AtlasRect* rect)
{
    *record = TextureImage{};
    *rect = AtlasRect{};
    if (atlasTex == 0 || atlasPixels.empty())
        return false;
    Decoded d;
    if (!DecodePicture(filename, &d))
        return false;
    const SDL_Surface* p = d.image;
    bool fits = p->w <= roomW && p->h <= roomH;
    if (fits) {
        Place(p, roomX, roomY);
        *record = { (GLuint)p->format->BitsPerPixel, (GLuint)p->w, (GLuint)p->h, 0 };
        *rect = RectOf(roomX, roomY, p->w, p->h);
    } else {
        printf("texture does not fit the glyphs' atlas: %s (%d x %d)\n", filename, p->w, p->h);
    }
    FreeDecoded(&d);
    if (!fits || !Upload()) {
        *record = TextureImage{};
        return false;
    }
    record->texID = atlasTex;
    // Filled: the pixels are the GL's now.
    std::vector<uint8_t>().swap(atlasPixels);
    return true;
}

unsigned AtlasTexture()
{
    return atlasTex;
}

bool AtlasWhite(float* u, float* v)
{
    if (atlasTex == 0)
        return false;
    *u = whiteU;
    *v = whiteV;
    return true;
}
