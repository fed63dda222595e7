// Picture decoding alone, with no window and no GL: the bytes the upload is handed.
#include <SDL.h>
#include <gtest/gtest.h>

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
