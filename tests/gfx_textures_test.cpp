// Texture loader: request splitting, probing, the name cache, pixel formats and upload modes, in a real GL context.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/decodeahead.h"
#include "gfx/texcache.h"
#include "gfx/textures.h"
#include "gl_window.h"

namespace fs = std::filesystem;

namespace {

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("gfx-textures"));


// Most significant byte first, the order PNG uses for its lengths, sizes and checksums.
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    v.insert(v.end(), { (uint8_t)(x >> 24), (uint8_t)(x >> 16), (uint8_t)(x >> 8), (uint8_t)x });
}

// Appends one PNG chunk: the length of the data, the four letters of the type, the data and a CRC.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    Put32(png, (uint32_t)data.size());
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // CRC-32 worked bit by bit, without a table. 0u - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is applied without a branch.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = start; i < png.size(); i++) {
        crc ^= png[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    Put32(png, crc ^ 0xFFFFFFFFu);
}

// 8-bit PNG of colour type 0 (grey), 2 (RGB), 3 (palette) or 6 (RGBA); samples row by row, no filter,
// stored in one uncompressed deflate block.
std::vector<uint8_t> Png(int w, int h, int colourType, const std::vector<uint8_t>& samples,
                         const std::vector<Px>& palette = {}, const std::vector<uint8_t>& trns = {})
{
    std::vector<uint8_t> png = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    // Bit depth 8, the colour type, then the standard compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), { 8, (uint8_t)colourType, 0, 0, 0 });
    Chunk(png, "IHDR", ihdr);
    // PNG wants the palette before the transparency table, and both before the image data, so
    // these steps keep their order.
    if (!palette.empty()) {
        std::vector<uint8_t> plte;
        for (const Px& p : palette)
            plte.insert(plte.end(), { p.r, p.g, p.b });
        Chunk(png, "PLTE", plte);
    }
    if (!trns.empty())
        Chunk(png, "tRNS", trns);

    // The row length comes from the samples, not from w and the colour type, so the caller must
    // pass exactly h full rows: 30 samples over 2 rows give 15 bytes each.
    size_t rowBytes = samples.size() / h;
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++) {
        // Each row starts with its filter type; 0 means the bytes are stored as they are.
        raw.push_back(0);
        raw.insert(raw.end(), samples.begin() + y * rowBytes, samples.begin() + (y + 1) * rowBytes);
    }
    // Two bytes of zlib header, then a stored block marked as the last one, with its length and
    // the complement of that length, low byte first. The length has 16 bits, so the raw rows must
    // stay below 65536 bytes.
    std::vector<uint8_t> z = { 0x78, 0x01, 0x01, (uint8_t)raw.size(), (uint8_t)(raw.size() >> 8),
                               (uint8_t)~raw.size(), (uint8_t)(~raw.size() >> 8) };
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 over the uncompressed bytes, which closes the zlib stream and, unlike the block
    // length, is stored high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// An 8 x 8 baseline JPEG of the one colour (0, 200, 0).
const std::vector<uint8_t> GREEN_JPEG = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03,
    0x03, 0x03, 0x03, 0x04, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07,
    0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d,
    0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f,
    0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03, 0x04,
    0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00,
    0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00,
    0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x08, 0x4f, 0x07, 0xdf, 0xff, 0xd9,
};

// Level 0 of a texture as R, G, B, A bytes, w x h of them from the first row on. GL writes the whole level: the
// buffer takes the level's own size, or the 8 x 8 JPEG read as one pixel would run over the heap.
std::vector<Px> Texels(GLuint id, int w, int h)
{
    GLint levelW = 0, levelH = 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelH);
    // For one pixel of the 8 x 8 JPEG the buffer holds 64, and the resize below cuts it back to
    // the first.
    std::vector<Px> px(std::max(w * h, levelW * levelH));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    px.resize(w * h);
    return px;
}

// Leaves the texture bound. A level that was never given an image reports 0, which the upload test
// uses to see whether a level exists; -1 stays if GL refuses the query.
GLint LevelParameter(GLuint id, int level, GLenum name)
{
    GLint v = -1;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &v);
    return v;
}

GLint Parameter(GLuint id, GLenum name)
{
    GLint v = -1;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

// Gives LoadTexture a writable, zero-terminated copy of the name that lives just for the call. A
// record that starts zeroed shows afterwards whether the load wrote to it.
int Load(TextureImage& rec, const std::string& name, int mode = TEXTURE_ONE_LEVEL_CLAMP)
{
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back(0);
    return LoadTexture(rec, buf.data(), mode);
}

// Loads and returns what it printed on standard output.
std::string LoadPrinting(TextureImage& rec, const std::string& name, int* result,
                         int mode = TEXTURE_ONE_LEVEL_CLAMP)
{
    // Googletest allows one capture of standard output at a time, so each capture is closed before
    // the function returns. The printed text is the return value, hence the load's result goes out
    // through the pointer.
    testing::internal::CaptureStdout();
    *result = Load(rec, name, mode);
    return testing::internal::GetCapturedStdout();
}

using Loader = GLTest;

}  // namespace

TEST(TextureKey, SplitsAtLastSlashAndDropsFourCharacters)
{
    // The base loses its last four characters whatever they are: "noext" becomes "n", and "ab",
    // too short for that, becomes empty. The key is the directory, a dash and the whole request,
    // so the extension asked for stays part of it.
    struct Case {
        const char *request, *dir, *base, *key;
    } cases[] = {
        { "./data/cards/caro/1.png", "./data/cards/caro/", "1", "./data/cards/caro/-./data/cards/caro/1.png" },
        { "a.tga", "", "a", "-a.tga" },
        { "dir/ab", "dir/", "", "dir/-dir/ab" },
        { "x.d/noext", "x.d/", "n", "x.d/-x.d/noext" },
        { "a\\b.tga", "", "a\\b", "-a\\b.tga" },  // only "/" separates
        { "d/", "d/", "", "d/-d/" },
    };
    for (const Case& c : cases) {
        char dir[255], base[100], key[555];
        ASSERT_TRUE(TextureKey(c.request, dir, sizeof(dir), base, sizeof(base), key, sizeof(key))) << c.request;
        EXPECT_STREQ(dir, c.dir) << c.request;
        EXPECT_STREQ(base, c.base) << c.request;
        EXPECT_STREQ(key, c.key) << c.request;
    }
}

TEST(TextureKey, RefusesWhatDoesNotFitItsBuffers)
{
    char dir[255], base[100], key[555];
    // Both lengths are the longest that fit once the terminator is counted: 253 + 1 characters in
    // 255 bytes, 99 in 100. One more character in either must be refused.
    std::string dir254(253, 'd'), base99(99, 'b');
    dir254 += "/";
    EXPECT_TRUE(TextureKey((dir254 + "x.png").c_str(), dir, 255, base, 100, key, 555));
    EXPECT_TRUE(TextureKey((base99 + ".png").c_str(), dir, 255, base, 100, key, 555));
    EXPECT_FALSE(TextureKey(("d" + dir254 + "x.png").c_str(), dir, 255, base, 100, key, 555));
    EXPECT_FALSE(TextureKey((base99 + "b.png").c_str(), dir, 255, base, 100, key, 555));
    // Directory and base fit here, but the key "abc/-abc/x.png" has 14 characters and its buffer
    // 10 bytes.
    EXPECT_FALSE(TextureKey("abc/x.png", dir, 255, base, 100, key, 10));
}

TEST_F(Loader, ProbesJpgThenPngThenTgaWhateverTheRequestedExtension)
{
    std::vector<uint8_t> redPng = Png(1, 1, 2, { 255, 0, 0 });
    // Each format holds a colour of its own, so the pixel read back tells which file was opened.
    WriteFile("probe3/a.jpg", GREEN_JPEG);
    WriteFile("probe3/a.png", redPng);
    WriteFile("probe3/a.tga", SolidTga(1, 1, BLUE));
    WriteFile("probe2/a.png", redPng);
    WriteFile("probe2/a.tga", SolidTga(1, 1, BLUE));
    WriteFile("probe1/a.tga", SolidTga(1, 1, BLUE));

    // Each request names an extension other than the one that wins: the answer depends on which
    // files exist, not on what was asked.
    struct Case {
        const char* request;
        Px want;
    } cases[] = {
        { "probe3/a.tga", { 0, 200, 0, 255 } },
        { "probe2/a.jpg", RED },
        { "probe1/a.png", BLUE },
    };
    for (const Case& c : cases) {
        TextureImage rec = {};
        ASSERT_NE(Load(rec, c.request), 0) << c.request;
        Px got = Texels(rec.texID, 1, 1)[0];
        // The tolerance is for the JPEG, whose colours do not come back exactly.
        EXPECT_NEAR(got.r, c.want.r, 2) << c.request;
        EXPECT_NEAR(got.g, c.want.g, 2) << c.request;
        EXPECT_NEAR(got.b, c.want.b, 2) << c.request;
    }
}

TEST_F(Loader, SameNameTwiceIsOneTextureWithItsSizeAndNoFileOpened)
{
    WriteFile("hit/a.tga", SolidTga(5, 3, YELLOW));
    TextureImage first = {};
    ASSERT_NE(Load(first, "hit/a.tga"), 0);
    // TotalTextur is the index of the slot filled last, not one past it.
    int filled = TotalTextur;
    EXPECT_STREQ(TextureNameID[filled], "hit/-hit/a.tga");
    // With the file gone, the second load can succeed only from the cache.
    fs::remove("hit/a.tga");

    // A fresh record, so its size and depth must be filled in on a cache hit as well.
    TextureImage second = {};
    int result;
    EXPECT_EQ(LoadPrinting(second, "hit/a.tga", &result), "");
    EXPECT_NE(result, 0);
    // Records that share a cached name share one GL texture: deleting it through one would take it
    // from the other.
    EXPECT_EQ(second.texID, first.texID);
    EXPECT_EQ(second.width, 5u);
    EXPECT_EQ(second.height, 3u);
    EXPECT_EQ(second.bpp, first.bpp);
    EXPECT_EQ(TotalTextur, filled);
}

// The cache compares names as text and does not resolve paths: "two/a.tga", "./two/a.tga" and
// "two/a.png" all end at the same file, yet each takes a slot and a texture.
TEST_F(Loader, SameFileUnderTwoNamesIsTwoTextures)
{
    WriteFile("two/a.tga", SolidTga(1, 1, RED));
    WriteFile("a.tga", SolidTga(1, 1, GREEN));
    int before = TotalTextur;
    TextureImage plain = {}, dotted = {}, otherExt = {}, noDir = {};
    ASSERT_NE(Load(plain, "two/a.tga"), 0);
    ASSERT_NE(Load(dotted, "./two/a.tga"), 0);
    ASSERT_NE(Load(otherExt, "two/a.png"), 0);
    ASSERT_NE(Load(noDir, "a.tga"), 0);  // no directory part: probed for in the working directory
    EXPECT_EQ(TotalTextur, before + 4);
    // Without a directory the key starts at the dash.
    EXPECT_STREQ(TextureNameID[TotalTextur], "-a.tga");
    EXPECT_NE(plain.texID, dotted.texID);
    EXPECT_NE(plain.texID, otherExt.texID);
    EXPECT_NE(dotted.texID, otherExt.texID);
    EXPECT_EQ(Texels(dotted.texID, 1, 1)[0].r, 255);
    EXPECT_EQ(Texels(noDir.texID, 1, 1)[0].g, 255);
}

TEST_F(Loader, MissingFileSaysSoOnceAndLeavesTheRecord)
{
    int before = TotalTextur;
    TextureImage rec = {};
    int result;
    EXPECT_EQ(LoadPrinting(rec, "gone/x.tga", &result), "texture not found: gone/x.tga\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rec.texID, 0u);
    EXPECT_EQ(rec.width, 0u);
    EXPECT_EQ(TotalTextur, before);
    // The two kinds of failure leave different GL state: texturing is on after a missing file, and
    // off after one that does not decode, as the next test checks.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Loader, WhatDoesNotDecodeIsNamedWithItsReasonAndLeavesNoTexture)
{
    std::vector<uint8_t> png = Png(1, 1, 2, { 255, 0, 0 });
    WriteFile("bad/text.png", { 'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e' });
    // The first half of a valid file: the signature is right, but the data breaks off.
    WriteFile("bad/cut.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
    WriteFile("bad/empty.png", {});
    // A folder with a picture's name: the name exists, but there is no picture to read from it.
    fs::create_directories("bad/folder.png");
    for (const char* name : { "bad/text.png", "bad/cut.png", "bad/empty.png", "bad/folder.png" }) {
        SCOPED_TRACE(name);
        int before = TotalTextur;
        TextureImage rec = {};
        int result;
        std::string printed = LoadPrinting(rec, name, &result);
        // The reason itself is the decoder's wording, so only the text around it is compared.
        std::string head = "texture not decoded: " + std::string(name) + " (";
        EXPECT_EQ(printed.substr(0, head.size()), head) << printed;
        // The head and the closing ")\n" alone would be an empty reason, hence the + 2.
        EXPECT_GT(printed.size(), head.size() + 2) << "a reason in the brackets";
        EXPECT_EQ(printed.substr(printed.size() - 2), ")\n");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(rec.texID, 0u);
        EXPECT_EQ(TotalTextur, before);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
}

// A picture beyond the GL's largest texture: a message, no texture, no size, so its sprite draws nothing.
TEST_F(Loader, WhatTheGLDoesNotTakeIsNamedWithItsReasonAndLeavesNoTexture)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    ASSERT_LT(largest, 60000);  // a TGA side is 16 bits
    // One row more than GL takes, while the width stays small so that the height alone decides.
    int tall = largest + 1;
    WriteFile("big/a.tga", SolidTga(4, tall, RED));
    // Neither one-level mode scales the picture, so both must refuse it.
    for (int mode : { TEXTURE_ONE_LEVEL_REPEAT, TEXTURE_ONE_LEVEL_CLAMP }) {
        SCOPED_TRACE(mode);
        int before = TotalTextur;
        TextureImage rec = {};
        int result;
        EXPECT_EQ(LoadPrinting(rec, "big/a.tga", &result, mode),
                  "texture not uploaded: big/a.tga (4 x " + std::to_string(tall)
                      + " is larger than this GL's largest texture, " + std::to_string(largest) + ")\n");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(rec.texID, 0u);
        EXPECT_EQ(rec.width, 0u);
        EXPECT_EQ(rec.height, 0u);
        // A refused picture takes no cache slot, so the same name is not answered later with an
        // empty texture.
        EXPECT_EQ(TotalTextur, before);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
    // Mipmapped textures are scaled down to what the GL takes.
    TextureImage rec = {};
    EXPECT_NE(Load(rec, "big/a.tga", TEXTURE_MIPMAPS_CLAMP), 0);
    // The record keeps the picture's own height, not the height of the scaled texture, since
    // sprites take their size from it.
    EXPECT_EQ(rec.height, (GLuint)tall);
}

// Every decoder layout reaches GL as R, G, B(, A), rows intact, alpha kept where the image has it.
TEST_F(Loader, ImagesShowTheirTrueColours)
{
    // Pixels are listed from the top row, left to right. The RGB PNG is 5 wide on purpose: its
    // rows are 15 bytes, no multiple of 4, so a wrong GL unpack alignment would shift the second
    // row. In key.png the transparency table has two entries, which leaves the third palette
    // colour opaque.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int w, h;
        std::vector<Px> want;
        bool alpha;
    } cases[] = {
        { "fmt/bgr.tga", Tga(3, 2, 24, { RED, GREEN, BLUE, WHITE, BLACK, YELLOW }), 3, 2,
          { RED, GREEN, BLUE, WHITE, BLACK, YELLOW }, false },
        { "fmt/bgra.tga", Tga(2, 2, 32, { { 255, 0, 0, 255 }, { 0, 255, 0, 128 }, { 0, 0, 255, 0 }, { 9, 99, 199, 64 } }),
          2, 2, { { 255, 0, 0, 255 }, { 0, 255, 0, 128 }, { 0, 0, 255, 0 }, { 9, 99, 199, 64 } }, true },
        { "fmt/rgb.png", Png(5, 2, 2, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6,
                                        7, 8, 9, 255, 255, 0, 0, 0, 0, 50, 60, 70, 200, 100, 0 }),
          5, 2,
          { RED, GREEN, BLUE, { 1, 2, 3, 255 }, { 4, 5, 6, 255 },
            { 7, 8, 9, 255 }, YELLOW, BLACK, { 50, 60, 70, 255 }, { 200, 100, 0, 255 } }, false },
        { "fmt/rgba.png", Png(2, 1, 6, { 10, 20, 30, 40, 250, 240, 230, 255 }), 2, 1,
          { { 10, 20, 30, 40 }, { 250, 240, 230, 255 } }, true },
        { "fmt/pal.png", Png(3, 1, 3, { 2, 0, 1 }, { RED, GREEN, BLUE }), 3, 1, { BLUE, RED, GREEN }, false },
        { "fmt/key.png", Png(3, 1, 3, { 0, 1, 2 }, { RED, GREEN, BLUE }, { 255, 0 }), 3, 1,
          { RED, { 0, 255, 0, 0 }, BLUE }, true },
        { "fmt/grey.png", Png(3, 1, 0, { 0x40, 0xC0, 0xFF }), 3, 1,
          { { 0x40, 0x40, 0x40, 255 }, { 0xC0, 0xC0, 0xC0, 255 }, WHITE }, false },
    };
    for (const Case& c : cases) {
        WriteFile(c.name, c.file);
        TextureImage rec = {};
        ASSERT_NE(Load(rec, c.name), 0) << c.name;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.name;
        EXPECT_EQ(rec.width, (GLuint)c.w) << c.name;
        EXPECT_EQ(rec.height, (GLuint)c.h) << c.name;
        // The depth follows the decoded pixels and not the file: a palette or grey picture without
        // transparency counts as 24, a palette with a transparent entry as 32.
        EXPECT_EQ(rec.bpp, c.alpha ? 32u : 24u) << c.name;
        // The texture itself must have an alpha channel just when the picture has one; reading
        // back as RGBA would show 255 either way for an opaque one.
        EXPECT_EQ(LevelParameter(rec.texID, 0, GL_TEXTURE_ALPHA_SIZE) > 0, c.alpha) << c.name;
        std::vector<Px> got = Texels(rec.texID, c.w, c.h);
        for (size_t i = 0; i < got.size(); i++) {
            // A keyed-out pixel's colour does not matter, only that it is transparent.
            bool keyed = c.want[i].a == 0 && std::string(c.name) == "fmt/key.png";
            // The file name is part of the test because bgra.tga also has a pixel of alpha 0, and
            // there the colour must survive.
            if (!keyed) {
                EXPECT_EQ(got[i].r, c.want[i].r) << c.name << " pixel " << i;
                EXPECT_EQ(got[i].g, c.want[i].g) << c.name << " pixel " << i;
                EXPECT_EQ(got[i].b, c.want[i].b) << c.name << " pixel " << i;
            }
            EXPECT_EQ(got[i].a, c.want[i].a) << c.name << " pixel " << i;
        }
    }
}

TEST_F(Loader, UploadModesSetFiltersWrapAndLevels)
{
    struct Case {
        int mode;
        GLint wrap, minFilter;
        // Mode 7 has no upload of its own: the texture gets a name and a cache slot, but no level
        // holds pixels.
        bool mipmapped, alpha, image;
    } cases[] = {
        { TEXTURE_MIPMAPS_CLAMP, 0x812F, GL_LINEAR_MIPMAP_NEAREST, true, false, true },
        { TEXTURE_ONE_LEVEL_REPEAT, GL_REPEAT, GL_LINEAR, false, false, true },
        { TEXTURE_ONE_LEVEL_CLAMP, 0x812F, GL_LINEAR, false, false, true },
        { 7, GL_REPEAT, GL_NEAREST_MIPMAP_LINEAR, false, false, false },  // GL defaults, no image
    };
    for (const Case& c : cases) {
        // One file per mode, because the cache key does not contain the mode: a second load of the
        // same name would return the texture made for the first.
        std::string name = "modes/m" + std::to_string(c.mode) + ".tga";
        WriteFile(name, SolidTga(4, 4, RED));
        int before = TotalTextur;
        TextureImage rec = {};
        ASSERT_NE(Load(rec, name, c.mode), 0) << name;
        EXPECT_EQ(TotalTextur, before + 1) << name;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << name;
        EXPECT_EQ(Parameter(rec.texID, GL_TEXTURE_WRAP_S), c.wrap) << name;
        EXPECT_EQ(Parameter(rec.texID, GL_TEXTURE_WRAP_T), c.wrap) << name;
        EXPECT_EQ(Parameter(rec.texID, GL_TEXTURE_MIN_FILTER), c.minFilter) << name;
        EXPECT_EQ(Parameter(rec.texID, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << name;
        EXPECT_EQ(LevelParameter(rec.texID, 0, GL_TEXTURE_WIDTH), c.image ? 4 : 0) << name;
        // A 4 x 4 picture has levels 4, 2 and 1 wide, so level 2 is the last of a full set and is
        // 0 wide where there are no mipmaps.
        EXPECT_EQ(LevelParameter(rec.texID, 2, GL_TEXTURE_WIDTH), c.mipmapped ? 1 : 0) << name;
        if (c.image) {
            EXPECT_EQ(LevelParameter(rec.texID, 0, GL_TEXTURE_ALPHA_SIZE) > 0, c.alpha) << name;
            EXPECT_EQ(Texels(rec.texID, 4, 4)[15].r, 255) << name;
        }
    }
}

TEST_F(Loader, RefusesOverlongNamesAndAFullCache)
{
    WriteFile("full/a.tga", SolidTga(1, 1, RED));
    // The directory of the first name has 301 characters and the base of the second 150, both
    // beyond the buffer sizes used in the TextureKey tests. The third has parts that would fit
    // those, 201 and 60, but is refused at 265 characters in all.
    std::string longDir = std::string(300, 'd') + "/a.tga";
    std::string longBase = "x/" + std::string(150, 'b') + ".tga";
    std::string longPath = std::string(200, 'd') + "/" + std::string(60, 'b') + ".tga";
    for (const std::string& name : { longDir, longBase, longPath }) {
        TextureImage rec = {};
        int result;
        EXPECT_EQ(LoadPrinting(rec, name, &result), "texture name too long: " + name + "\n");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(rec.texID, 0u);
    }

    // Loaded before the cache is made to look full, so that there is an entry left to find.
    TextureImage cached = {};
    ASSERT_NE(Load(cached, "full/a.tga"), 0);
    int saved = TotalTextur;
    // Moves the counter instead of loading that many files. It is put back before the
    // expectations, so a failure here does not leave later tests with a full cache.
    TotalTextur = 1499;
    TextureImage rec = {}, again = {};
    int result;
    // b.tga was never written, yet the message is about the cache and not about a missing file: a
    // full cache is noticed before the folder is searched.
    std::string printed = LoadPrinting(rec, "full/b.tga", &result);
    int hit = Load(again, "full/a.tga");
    TotalTextur = saved;
    EXPECT_EQ(printed, "texture cache full: full/b.tga\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rec.texID, 0u);
    EXPECT_NE(hit, 0);  // what is cached is still found
    EXPECT_EQ(again.texID, cached.texID);
}

// Decoded ahead on the loader's thread, a run of loads prints, numbers, caches and uploads exactly as the same
// loads made one by one: a missing file, pictures that do not decode, a cache hit and a load the plan does not
// expect at its turn among them.
TEST_F(Loader, DecodedAheadTheLoadsComeOutAsInTurn)
{
    WriteFile("ahead/a.tga", Tga(2, 1, 32, { RED, { 0, 255, 0, 128 } }));
    WriteFile("ahead/b.png", Png(3, 1, 3, { 2, 0, 1 }, { RED, GREEN, BLUE }));
    WriteFile("ahead/c.jpg", GREEN_JPEG);
    WriteFile("ahead/bad.png", { 'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e' });
    fs::create_directories("ahead/folder.png");
    WriteFile("ahead/late.tga", SolidTga(1, 2, YELLOW));
    WriteFile("ahead/last.tga", SolidTga(4, 4, BLUE));
    // The requests say .tga throughout, while the files on disk are of several kinds, so the
    // search for the extension is part of what is compared. The second a.tga is the cache hit.
    struct Step {
        const char* request;
        int mode;
    } steps[] = {
        { "ahead/a.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/gone.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/bad.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/b.tga", TEXTURE_MIPMAPS_CLAMP },
        { "ahead/folder.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/a.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/late.tga", TEXTURE_ONE_LEVEL_CLAMP },
        { "ahead/c.tga", TEXTURE_ONE_LEVEL_REPEAT },
        { "ahead/last.tga", TEXTURE_MIPMAPS_CLAMP },
    };
    // The plan lacks late.tga, which comes before c.tga: that load reads its own file.
    const char* plan[] = { "ahead/a.tga", "ahead/gone.tga", "ahead/bad.tga", "ahead/b.tga", "ahead/folder.tga",
                           "ahead/a.tga", "ahead/c.tga", "ahead/last.tga" };

    // What one run leaves behind: the output, the results and records step by step, the new cache
    // names, and the pixels of each texture.
    struct Run {
        std::string printed;
        std::vector<int> results;
        std::vector<TextureImage> records;
        std::vector<std::string> keys;
        std::vector<std::vector<Px>> texels;
    };
    // Does the same steps with or without decoding ahead, then hides its cache entries so that the
    // second run starts like the first. The textures are not deleted, so the two runs have
    // different GL names.
    auto load = [&](bool ahead) {
        int before = TotalTextur;
        Run run;
        if (ahead)
            DecodeAhead(plan, sizeof(plan) / sizeof(plan[0]));
        testing::internal::CaptureStdout();
        for (const Step& s : steps) {
            TextureImage rec = {};
            run.results.push_back(Load(rec, s.request, s.mode));
            run.records.push_back(rec);
        }
        run.printed = testing::internal::GetCapturedStdout();
        // The decoding ahead is ended after the last load, so nothing of the plan is left for
        // other tests.
        if (ahead)
            EndDecodeAhead();
        // The names must be copied before the loop below blanks them.
        for (int i = before + 1; i <= TotalTextur; i++)
            run.keys.push_back(TextureNameID[i]);
        // A failed load adds an empty list, which keeps the index of the pixels equal to the index
        // of the step.
        for (const TextureImage& rec : run.records)
            run.texels.push_back(rec.texID ? Texels(rec.texID, rec.width, rec.height) : std::vector<Px>());
        // The next run finds none of these in the cache.
        for (int i = before + 1; i <= TotalTextur; i++)
            TextureNameID[i][0] = 0;
        // Comes last, because the loops above use TotalTextur as the end of this run's entries.
        TotalTextur = before;
        return run;
    };
    Run inTurn = load(false), ahead = load(true);

    EXPECT_EQ(ahead.printed, inTurn.printed);
    // Found at position 0: the first step loads without a word, so the missing file gives the
    // first message.
    EXPECT_EQ(inTurn.printed.find("texture not found: ahead/gone.tga\n"), 0u) << inTurn.printed;
    EXPECT_EQ(ahead.results, inTurn.results);
    EXPECT_EQ(ahead.keys, inTurn.keys);
    // Nine steps, less three that fail (gone, bad, folder) and one cache hit, leave a, b, late, c
    // and last.
    ASSERT_EQ(ahead.keys.size(), 5u);
    // The GL names come in the same order and steps: here the later run's names are the earlier's, shifted.
    GLuint firstInTurn = inTurn.records[0].texID, firstAhead = ahead.records[0].texID;
    for (size_t i = 0; i < inTurn.records.size(); i++) {
        SCOPED_TRACE(steps[i].request);
        const TextureImage &a = ahead.records[i], &b = inTurn.records[i];
        // The names differ between the runs, so what is compared first is whether there is a
        // texture at all.
        EXPECT_EQ(a.texID == 0, b.texID == 0);
        if (a.texID != 0) {
            // Distances from each run's first texture: equal distances mean the names were taken
            // in the same order. A failed load has name 0 and no such distance, hence the
            // condition above.
            EXPECT_EQ(a.texID - firstAhead, b.texID - firstInTurn);
        }
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.bpp, b.bpp);
        // Asserted, because the loop below uses one index for both lists.
        ASSERT_EQ(ahead.texels[i].size(), inTurn.texels[i].size());
        for (size_t p = 0; p < ahead.texels[i].size(); p++) {
            EXPECT_EQ(ahead.texels[i][p].r, inTurn.texels[i][p].r) << "pixel " << p;
            EXPECT_EQ(ahead.texels[i][p].g, inTurn.texels[i][p].g) << "pixel " << p;
            EXPECT_EQ(ahead.texels[i][p].b, inTurn.texels[i][p].b) << "pixel " << p;
            EXPECT_EQ(ahead.texels[i][p].a, inTurn.texels[i][p].a) << "pixel " << p;
        }
    }
}
