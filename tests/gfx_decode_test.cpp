// Picture decoding alone, with no window and no GL: the bytes the upload is handed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/decode.h"
#include "scratch.h"
#include "test_image.h"

// Whatever a file's layout, the upload gets R, G, B(, A) bytes in that order, rows padded to 4 bytes: a BGR or
// unpadded picture handed on as decoded would show swapped colours or sheared rows.
TEST(Decode, PicturesComeOutAsRgbOrRgbaRowsPaddedToFour)
{
    std::filesystem::path scratch = MakeScratchDir("marvolet-gfx-decode");
    ASSERT_FALSE(scratch.empty());
    std::string dir = scratch.string() + "/";
    struct Case {
        const char* base;
        std::vector<uint8_t> file;
        int bits, pitch;
        std::vector<std::vector<uint8_t>> rows;  // each row's pixel bytes, the padding left out
    } cases[] = {
        { "bgr", Tga(3, 2, 24, { RED, GREEN, BLUE, WHITE, BLACK, YELLOW }), 24, 12,
          { { 255, 0, 0, 0, 255, 0, 0, 0, 255 }, { 255, 255, 255, 0, 0, 0, 255, 255, 0 } } },
        { "bgra", Tga(2, 1, 32, { { 9, 99, 199, 64 }, { 0, 255, 0, 128 } }), 32, 8,
          { { 9, 99, 199, 64, 0, 255, 0, 128 } } },
        { "wide", Tga(5, 1, 24, { RED, GREEN, BLUE, WHITE, YELLOW }), 24, 16,
          { { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        WriteFile(dir + c.base + ".tga", c.file);
        Decoded d = {};
        DecodeTexture(dir.c_str(), c.base, &d);
        ASSERT_EQ(d.outcome, DECODED) << d.reason;
        EXPECT_EQ(std::string(d.path), dir + c.base + ".tga");
        ASSERT_NE(d.image, nullptr);
        EXPECT_EQ(d.image->format->BitsPerPixel, c.bits);
        EXPECT_EQ(d.image->pitch, c.pitch);
        ASSERT_EQ(d.image->h, (int)c.rows.size());
        for (size_t y = 0; y < c.rows.size(); y++) {
            const uint8_t* row = (const uint8_t*)d.image->pixels + y * d.image->pitch;
            EXPECT_EQ(std::vector<uint8_t>(row, row + c.rows[y].size()), c.rows[y]) << "row " << y;
        }
        FreeDecoded(&d);
        EXPECT_EQ(d.image, nullptr);
    }
    std::filesystem::remove_all(scratch);
}

// What no decoder should be handed: a picture wider than it takes is refused from its header with the real reason
// (the decoder said "Out of memory"), and a FIFO in a picture's place is refused unread instead of blocking.
TEST(Decode, WhatCannotBeDecodedIsRefusedBeforeDecodingWithItsReason)
{
    std::filesystem::path scratch = MakeScratchDir("marvolet-gfx-decode-refused");
    ASSERT_FALSE(scratch.empty());
    std::string dir = scratch.string() + "/";
    auto be32 = [](uint32_t v) { return std::vector<uint8_t>{ uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v) }; };
    auto png = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> f = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
        for (auto part : { be32(w), be32(h) })
            f.insert(f.end(), part.begin(), part.end());
        f.insert(f.end(), { 8, 2, 0, 0, 0, 0, 0, 0, 0 });
        return f;
    };
    auto jpeg = [](int w, int h) {
        return std::vector<uint8_t>{ 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                                     0xFF, 0xC2, 0, 11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1,
                                     1, 0x11, 0 };
    };
    auto tga = [](int w, int h) {
        return std::vector<uint8_t>{ 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h),
                                     uint8_t(h >> 8), 24, 0 };
    };
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        int largest;  // the GL's largest texture, 0 unknown
        std::string reason;
    } cases[] = {
        { "wide.png", png(16384, 1), 16384, "16384 x 1 is wider than the decoder takes, 16383" },
        { "wider.png", png(20000, 3), 16384, "20000 x 3 is larger than this GL's largest texture, 16384" },
        { "wide.jpg", jpeg(16400, 2), 0, "16400 x 2 is wider than the decoder takes, 16383" },
        { "wide.tga", tga(40000, 1), 8192, "40000 x 1 is larger than this GL's largest texture, 8192" },
        { "fifo.png", {}, 0, "not a regular file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = dir + c.file;
        if (c.bytes.empty())
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else
            WriteFile(path, c.bytes);
        largestTexture = c.largest;
        std::string base = std::string(c.file).substr(0, std::string(c.file).find('.'));
        Decoded d = {};
        DecodeTexture(dir.c_str(), base.c_str(), &d);
        EXPECT_EQ(d.outcome, DECODE_FAILED);
        EXPECT_EQ(std::string(d.reason), c.reason);
        EXPECT_EQ(d.image, nullptr);
        FreeDecoded(&d);
        std::filesystem::remove(path);
    }
    largestTexture = 0;
    std::filesystem::remove_all(scratch);
}
