// Shipped data: every picture and sound the loaders ask for is there, decodes as they need it and fits its place.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"

namespace {

// The file the texture loader would open for a request: its extension dropped, .jpg, .png, .tga tried in turn.
std::string Probe(const std::string& request)
{
    if (request.size() < 4)
        return "";
    std::string base = request.substr(0, request.size() - 4);
    for (const char* ext : { ".jpg", ".png", ".tga" }) {
        std::string path = base + ext;
        if (FILE* f = fopen(path.c_str(), "rb")) {
            fclose(f);
            return path;
        }
    }
    return "";
}

struct Request {
    std::string name;
    int slot;  // sprite slot, 0 for the background
};

// Everything the catalogue and the glyph loader request, in load order.
std::vector<Request> ImageRequests()
{
    std::vector<Request> all;
    for (int n = 0; n < GLYPH_COUNT; n++)
        all.push_back({ GlyphFile[n], 100 + n });
    all.push_back({ BackgroundFile, 0 });
    for (int slot = 0; slot <= 253; slot++) {
        char buf[128];
        if (SpriteRequest(slot, buf, sizeof(buf)))
            all.push_back({ buf, slot });
    }
    return all;
}

std::string SpriteFileOf(int slot)
{
    char buf[128] = "";
    EXPECT_TRUE(SpriteRequest(slot, buf, sizeof(buf))) << "slot " << slot;
    return buf;
}

// Masks that put R, G, B(, A) bytes in that order in memory, as the uploader hands them to GL.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
const Uint32 RGB_MASKS[3] = { 0xFF0000, 0x00FF00, 0x0000FF };
const Uint32 RGBA_MASKS[4] = { 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF };
#else
const Uint32 RGB_MASKS[3] = { 0x0000FF, 0x00FF00, 0xFF0000 };
const Uint32 RGBA_MASKS[4] = { 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000 };
#endif

struct Decoded {
    bool ok = false;
    int w = 0, h = 0, bpp = 0;
    std::string why;
};

Decoded Decode(const std::string& path)
{
    Decoded d;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == NULL) {
        d.why = std::string("does not decode: ") + IMG_GetError();
        return d;
    }
    const SDL_PixelFormat* f = s->format;
    d.w = s->w;
    d.h = s->h;
    d.bpp = f->BitsPerPixel;
    bool rgb = f->BitsPerPixel == 24 && f->BytesPerPixel == 3 && f->Rmask == RGB_MASKS[0] &&
               f->Gmask == RGB_MASKS[1] && f->Bmask == RGB_MASKS[2] && !(s->flags & SDL_SRCCOLORKEY);
    bool rgba = f->BitsPerPixel == 32 && f->BytesPerPixel == 4 && f->Rmask == RGBA_MASKS[0] &&
                f->Gmask == RGBA_MASKS[1] && f->Bmask == RGBA_MASKS[2] && f->Amask == RGBA_MASKS[3];
    int rowBytes = (s->w * f->BytesPerPixel + 3) & ~3;  // GL unpacks rows on 4-byte boundaries
    if (!rgb && !rgba)
        d.why = "decodes to " + std::to_string(f->BitsPerPixel) + " bpp, not R,G,B or R,G,B,A bytes";
    else if (s->pitch != rowBytes)
        d.why = "rows of " + std::to_string(s->pitch) + " bytes, GL reads " + std::to_string(rowBytes);
    else
        d.ok = true;
    SDL_FreeSurface(s);
    return d;
}

// The click rectangle a slot's picture must stay inside, or false when it has none.
bool ClickRect(int slot, int* w, int* h)
{
    if (slot >= 200 && slot <= 252) { *w = 100; *h = 150; return true; }
    if (slot >= 5 && slot <= 8) { *w = 68; *h = 68; return true; }
    if (slot >= 2 && slot <= 4) { *w = 112; *h = 46; return true; }
    if (slot == 9) { *w = 36; *h = 36; return true; }
    if (slot == 16 || slot == 17) { *w = 84; *h = 30; return true; }
    return false;
}

TEST(Images, EveryRequestFindsAFileThatDecodesToRgbBytes)
{
    std::vector<Request> all = ImageRequests();
    EXPECT_EQ(all.size(), 126u) << "51 glyphs, the background and 74 table sprites";
    for (const Request& r : all) {
        std::string path = Probe(r.name);
        if (path.empty()) {
            ADD_FAILURE() << r.name << ": no .jpg, .png or .tga under data/";
            continue;
        }
        Decoded d = Decode(path);
        EXPECT_TRUE(d.ok) << path << ": " << d.why;
    }
}

TEST(Images, PicturesFitTheirPlaces)
{
    Decoded back = Decode(Probe(BackgroundFile));
    EXPECT_EQ(back.w, 640);
    EXPECT_EQ(back.h, 512);
    EXPECT_EQ(back.bpp, 24) << "the background is opaque";

    Decoded cardBack;
    for (const Request& r : ImageRequests()) {
        Decoded d = Decode(Probe(r.name));
        if (!d.ok)
            continue;  // reported by the test above
        int w, h;
        if (ClickRect(r.slot, &w, &h)) {
            EXPECT_LE(d.w, w) << r.name << " is wider than its click rectangle";
            EXPECT_LE(d.h, h) << r.name << " is taller than its click rectangle";
        }
        if (r.slot == 200)
            cardBack = d;
        // a card turns over by narrowing the back and widening the face: both must be the same size
        if (r.slot > 200 && r.slot <= 252 && cardBack.ok) {
            EXPECT_EQ(d.w, cardBack.w) << r.name;
            EXPECT_EQ(d.h, cardBack.h) << r.name;
        }
        if (r.slot == 253) {
            EXPECT_LE(d.w, 640) << "the info picture fits the window";
            EXPECT_LE(d.h, 512) << "the info picture fits the window";
        }
    }
}

TEST(Images, GlyphsShareOneHeightSoTextSitsOnOneLine)
{
    // each glyph is centred on the line: one of another height would stand higher or lower than its neighbours
    std::map<int, int> heights;  // height -> how many glyphs have it
    int h[GLYPH_COUNT] = {};
    for (int n = 0; n < GLYPH_COUNT; n++) {
        h[n] = Decode(Probe(GlyphFile[n])).h;
        if (n != 42)  // the help sign is a picture of its own, not a letter
            heights[h[n]]++;
    }
    int common = 0, most = 0;
    for (const auto& [height, count] : heights) {
        if (count > most) {
            common = height;
            most = count;
        }
    }
    for (int n = 0; n < GLYPH_COUNT; n++) {
        if (n == 42)
            continue;
        EXPECT_EQ(h[n], common) << GlyphFile[n] << " differs from the other glyphs";
    }
}

// A picture's R, G, B, A bytes, row by row, as the uploader hands them to GL.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[4 * ((size_t)y * w + x)]; }
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y)[3]; }
};

Rgba LoadRgba(const std::string& path)
{
    Rgba out;
    Decoded d = Decode(path);
    if (!d.ok || d.bpp != 32) {
        ADD_FAILURE() << path << ": not an R,G,B,A picture " << d.why;
        return out;
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    out.w = s->w;
    out.h = s->h;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels);
    out.px.assign(p, p + (size_t)s->pitch * s->h);
    SDL_FreeSurface(s);
    return out;
}

TEST(Images, PanelsAreOpaqueInsideTheirAntiAliasedRim)
{
    // A see-through pixel inside a panel lets the table behind it show through the text.
    for (const char* path : { "data/main/infoscree.png", "data/main/gameover.png" }) {
        SCOPED_TRACE(path);
        Rgba im = LoadRgba(path);
        int inside = 0, seeThrough = 0;
        for (int y = 0; y < im.h; y++) {
            for (int x = 0; x < im.w; x++) {
                int a = im.alpha(x, y);
                if (a == 0 || a == 255)
                    continue;
                bool rim = false;  // next to the outside: a transparent pixel or the picture's edge
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        rim = rim || im.alpha(x + dx, y + dy) == 0 || x + dx < 0 || y + dy < 0 ||
                              x + dx >= im.w || y + dy >= im.h;
                if (!rim && seeThrough++ == 0)
                    ADD_FAILURE() << "alpha " << a << " at " << x << "," << y;
            }
        }
        for (int y = 0; y < im.h; y++)
            for (int x = 0; x < im.w; x++)
                inside += im.alpha(x, y) == 255;
        EXPECT_EQ(seeThrough, 0) << "translucent pixels inside the panel";
        EXPECT_GT(inside, im.w * im.h * 9 / 10) << "the panel covers its picture";
    }
}

TEST(Images, HeldMarkLeavesTheLowerCornerIndexInSight)
{
    // Where the table draws the mark on a held card, in the card's own frame (origin at its centre):
    // 57 px below the centre, turned back by the card's tilt of up to 4 degrees, pulsing from 1.0 to 1.1
    // times its size on each axis.
    const double below = 57, tilts[] = { -4, -2, 0, 2, 4 }, scales[] = { 1.0, 1.1 };
    Rgba mark = LoadRgba(Probe(SpriteFileOf(12)));
    ASSERT_GT(mark.w, 0);
    for (int slot = 201; slot <= 252; slot++) {
        const std::string path = Probe(SpriteFileOf(slot));
        SCOPED_TRACE(path);
        Rgba card = LoadRgba(path);
        ASSERT_EQ(card.w, 100);
        ASSERT_EQ(card.h, 150);
        // the index: rank and suit ink (saturated red or near black) in the lower right corner
        int ink = 0, covered = 0;
        for (int y = 105; y < 148; y++) {
            for (int x = 81; x < 98; x++) {
                const uint8_t* p = card.at(x, y);
                int hi = std::max({ p[0], p[1], p[2] }), lo = std::min({ p[0], p[1], p[2] });
                if (p[3] != 255 || (hi - lo < 80 && hi >= 100))
                    continue;
                ink++;
                const double cx = x + 0.5 - 50, cy = y + 0.5 - 75;
                bool hit = false;
                for (double tilt : tilts) {
                    const double t = tilt * M_PI / 180, rx = cx * cos(t) - cy * sin(t), ry = cx * sin(t) + cy * cos(t);
                    for (double sx : scales) {
                        for (double sy : scales) {
                            // the mark's texels that linear filtering reads at this point
                            const double u = rx / sx + mark.w / 2.0 - 0.5, v = (ry - below) / sy + mark.h / 2.0 - 0.5;
                            for (int i = 0; i <= 1; i++)
                                for (int j = 0; j <= 1; j++)
                                    hit = hit || mark.alpha((int)floor(u) + i, (int)floor(v) + j) > 0;
                        }
                    }
                }
                covered += hit;
            }
        }
        EXPECT_GT(ink, 20) << "no corner index found";
        EXPECT_EQ(covered, 0) << "of " << ink << " index pixels under the HELD mark";
    }
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return (uint16_t)(b[at] | b[at + 1] << 8);
}

TEST(Sounds, EverySampleIsShortCleanMonoPcmAt30000Hz)
{
    // the fanfare of slot 4 may last up to three seconds, every other effect under one
    const double longest[7] = { 1.0, 1.0, 1.0, 1.0, 3.0, 1.0, 1.0 };
    for (int slot = 0; slot < 7; slot++) {
        SCOPED_TRACE(SampleFile[slot]);
        FILE* f = fopen(SampleFile[slot], "rb");
        ASSERT_NE(f, nullptr) << "missing";
        std::vector<uint8_t> b;
        uint8_t chunk[4096];
        size_t got;
        while ((got = fread(chunk, 1, sizeof(chunk), f)) > 0)
            b.insert(b.end(), chunk, chunk + got);
        fclose(f);

        ASSERT_GE(b.size(), 12u);
        ASSERT_EQ(memcmp(&b[0], "RIFF", 4), 0);
        ASSERT_EQ(memcmp(&b[8], "WAVE", 4), 0);
        EXPECT_EQ(U32(b, 4), b.size() - 8) << "RIFF size does not match the file";

        size_t fmt = 0, data = 0, dataLen = 0;
        for (size_t at = 12; at + 8 <= b.size();) {
            size_t len = U32(b, at + 4);
            if (memcmp(&b[at], "fmt ", 4) == 0)
                fmt = at + 8;
            if (memcmp(&b[at], "data", 4) == 0) {
                data = at + 8;
                dataLen = len;
            }
            at += 8 + len + (len & 1);
        }
        ASSERT_NE(fmt, 0u) << "no fmt chunk";
        ASSERT_NE(data, 0u) << "no data chunk";
        ASSERT_LE(data + dataLen, b.size()) << "data chunk runs past the end";
        EXPECT_EQ(U16(b, fmt), 1) << "not PCM";
        EXPECT_EQ(U16(b, fmt + 2), 1) << "not mono";
        EXPECT_EQ(U32(b, fmt + 4), 30000u) << "sample rate";
        EXPECT_EQ(U32(b, fmt + 8), 60000u) << "byte rate";
        EXPECT_EQ(U16(b, fmt + 12), 2) << "block align";
        EXPECT_EQ(U16(b, fmt + 14), 16) << "bits per sample";

        size_t n = dataLen / 2;
        ASSERT_GT(n, 0u);
        EXPECT_LE(n / 30000.0, longest[slot]) << "seconds";
        int clipped = 0;
        for (size_t i = 0; i < n; i++) {
            int16_t v = (int16_t)U16(b, data + 2 * i);
            if (v >= 32767 || v <= -32767)
                clipped++;
        }
        EXPECT_EQ(clipped, 0) << "samples at full scale";
        // a sound that starts or stops away from zero clicks
        EXPECT_LE(std::abs((int16_t)U16(b, data)), 64) << "first sample";
        EXPECT_LE(std::abs((int16_t)U16(b, data + 2 * (n - 1))), 64) << "last sample";
    }
}

}  // namespace
