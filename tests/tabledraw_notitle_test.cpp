// Both screens with the title picture missing from the data folder: one message, and everything else still shows.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/loop.h"
#include "app/screens.h"
#include "base/timing.h"
#include "gfx/draw.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "gl_window.h"

using namespace shot;
namespace fs = std::filesystem;

namespace {

std::string loadPrinted;

// A data folder of links to every real file but the title, loaded as the first frame of the game does.
void LoadWithoutTitle()
{
    const fs::path real = SOURCE_DIR "/data";
    fs::create_directory("data");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(real)) {
        fs::path mine = "data" / fs::relative(e.path(), real);
        if (e.is_directory())
            fs::create_directories(mine);
        else if (mine != "data/main/titre.png")
            fs::create_symlink(e.path(), mine);
    }
    ASSERT_TRUE(fs::exists("data/main/back.jpg"));
    ASSERT_FALSE(fs::exists("data/main/titre.png"));
    InitLanguage();
    testing::internal::CaptureStdout();
    loadgraphic();
    loadPrinted = testing::internal::GetCapturedStdout();
    InitGAME();
}

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("notitle", LoadWithoutTitle));

// The picture's colour at (x, y) between its pixel centres, mixed as a linearly filtered texture mixes it.
Px Sampled(const Picture& p, float x, float y)
{
    int x0 = std::clamp((int)std::floor(x), 0, p.w - 2), y0 = std::clamp((int)std::floor(y), 0, p.h - 2);
    float fx = std::clamp(x - x0, 0.f, 1.f), fy = std::clamp(y - y0, 0.f, 1.f);
    auto mix = [&](auto channel) {
        float top = channel(p.at(x0, y0)) * (1 - fx) + channel(p.at(x0 + 1, y0)) * fx;
        float bottom = channel(p.at(x0, y0 + 1)) * (1 - fx) + channel(p.at(x0 + 1, y0 + 1)) * fx;
        return (unsigned char)(top * (1 - fy) + bottom * fy + 0.5f);
    };
    return { mix([](Px c) { return (float)c.r; }), mix([](Px c) { return (float)c.g; }),
             mix([](Px c) { return (float)c.b; }), 255 };
}

using MissingTitle = GLScreenTest;

}  // namespace

TEST_F(MissingTitle, LoaderSaysSoOnceAndLoadsTheRest)
{
    EXPECT_EQ(loadPrinted, "texture not found: ./data/main/titre.png\n");
    EXPECT_EQ(logo[1].numImages, 0);
    EXPECT_NE(myTexture[1].texID, 0u);
    for (int slot = 2; slot <= 253; slot++) {
        if ((slot > 14 && slot < 100) || (slot > 145 && slot < 199))
            continue;
        EXPECT_EQ(logo[slot].numImages, 1) << "slot " << slot;
    }
}

// The title's place shows the background, plain on the table and dimmed on the info screen; the background, a
// card, the controls and the info picture show as ever.
TEST_F(MissingTitle, BothScreensShowAllButTheTitle)
{
    const Box title = { 5, 443, 245, 499 };
    BeginScreen();
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();
    Picture background = ReadWindow();

    Picture back = LoadPicture("data/main/back.jpg");
    ASSERT_EQ(back.w, 640);
    // Drawn texel on pixel, the background is the picture (upside down it would be some 40 off).
    double off = 0;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 640; x++)
            off += Diff(background.at(x, y), back.at(x, y));
    EXPECT_LT(off / (640 * 512), 6) << "the background is the picture, top row first";

    cardonTABLE[3] = 201;  // the ace of diamonds, upright
    flycardRotate[3] = 0;
    gameSTATUS = PLAY_CARDS_LAID;
    Picture table = DrawnBy(DrawTable);
    EXPECT_EQ(MaxDiff(table, background, title), 0);
    Picture ace = LoadPicture("data/cards/caro/1.png");
    ASSERT_EQ(ace.w, 100);
    // Drawn at CARD_SCALE, the card is compared with the picture sampled between its pixels as the texture is.
    int wrong = 0;
    const float left = PLACE_X[3] - PLACE_HALF_W, top = PLACE_Y - PLACE_HALF_H;
    for (int y = 4; y < 2 * PLACE_HALF_H - 4; y++)
        for (int x = 4; x < 2 * PLACE_HALF_W - 4; x++)
            wrong += Diff(table.at((int)left + x, (int)top + y), Sampled(ace, (x + 0.5f) / CARD_SCALE - 0.5f,
                                                                        (y + 0.5f) / CARD_SCALE - 0.5f))
                   > 3;
    EXPECT_EQ(wrong, 0) << "the card on place 3";
    auto around = [](float x, float y, float half) {
        return Box{ (int)(x - half), (int)(y - half), (int)(x + half), (int)(y + half) };
    };
    const Box controls[] = { { 283, 457, 395, 503 },
                             { 403, 457, 515, 503 },
                             { 523, 457, 635, 503 },
                             around(DEAL_X, DEAL_Y, BUTTON_HALF),
                             around(BETONE_X, BETONE_Y, BUTTON_HALF),
                             around(MAXBET_X, MAXBET_Y, BUTTON_HALF),
                             around(NEXT_X, NEXT_Y, BUTTON_HALF),
                             around(INFO_X, INFO_Y, INFO_HALF) };
    for (const Box& c : controls)
        EXPECT_GT(MaxDiff(table, background, c), 40) << "control at " << c.x0 << "," << c.y0;

    Picture info = DrawnBy(GAME_INFO);
    const Box belowInfo = { 5, 477, 245, 499 };  // the part of the title's place the info picture leaves free
    EXPECT_LE(WorstOffScaled(info, background, 0.3, belowInfo), 2);
    EXPECT_GT(MaxDiff(info, background, { 100, 100, 540, 400 }), 100) << "the info picture shows";
}
