// Pictures the tests make and compare: the pixel type, a few colours, and uncompressed TGA files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct Px {
    uint8_t r, g, b, a;
};
inline const Px RED = { 255, 0, 0, 255 }, GREEN = { 0, 255, 0, 255 }, BLUE = { 0, 0, 255, 255 };
inline const Px WHITE = { 255, 255, 255, 255 }, BLACK = { 0, 0, 0, 255 }, YELLOW = { 255, 255, 0, 255 };

// Uncompressed true-colour TGA, rows stored top first; TGA keeps its pixels as B, G, R(, A).
inline std::vector<uint8_t> Tga(int w, int h, int bits, const std::vector<Px>& px)
{
    std::vector<uint8_t> t = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (uint8_t)w, (uint8_t)(w >> 8), (uint8_t)h,
                               (uint8_t)(h >> 8), (uint8_t)bits, (uint8_t)(0x20 | (bits == 32 ? 8 : 0)) };
    for (const Px& p : px) {
        t.insert(t.end(), { p.b, p.g, p.r });
        if (bits == 32)
            t.push_back(p.a);
    }
    return t;
}

inline std::vector<uint8_t> SolidTga(int w, int h, Px colour)
{
    return Tga(w, h, 24, std::vector<Px>(w * h, colour));
}

// The bytes as the file at path, its folders made first.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty())  // an empty vector's data may be null, which fwrite must not be given
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A TGA file of w x h pixels from colour(x, y).
template <typename F>
void WriteTga(const std::string& path, int w, int h, int bits, F colour)
{
    std::vector<Px> px;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px.push_back(colour(x, y));
    WriteFile(path, Tga(w, h, bits, px));
}
