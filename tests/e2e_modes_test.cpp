// The real game played ten hands at a time by clicks to a result, and its win doubled up once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "desktop.h"
#include "scratch.h"
#include "tablescreen/doublescreen.h"
#include "tablescreen/modes.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// The other hands' grid in the pay table's panel: white faces at a result, red backs before the draw.
bool OtherHandsFaceUp(const Shot& s)
{
    return s.Mean(202, 137, 478, 295, 1) > 140;
}
bool OtherHandsFaceDown(const Shot& s)
{
    return s.Mean(202, 137, 478, 295, 1) < 110;
}
// The double-up's plate under the balance, gold on the dark panel.
bool DoubleOfferShown(const Shot& s)
{
    return s.Mean((int)DOUBLE_PLATE_X - 30, (int)DOUBLE_PLATE_Y - 8, (int)DOUBLE_PLATE_X + 30, (int)DOUBLE_PLATE_Y + 8)
        > 90;
}
// The double-up screen: the dealer's card up on the first place, the second face down.
bool DoubleScreen(const Shot& s)
{
    return FaceAt(s, 1) && !FaceAt(s, 2) && !OtherHandsFaceDown(s);
}
bool TakeShown(const Shot& s)
{
    return s.Mean((int)TAKE_X - 30, (int)TAKE_Y - 8, (int)TAKE_X + 30, (int)TAKE_Y + 8) > 90;
}

}  // namespace

TEST(E2EModes, TenHandsPlayedByClicksToAResultAndOneDoubleUp)
{
    fs::path home = MakeScratchDir("marvolet-modes");
    fs::create_directories(home / "config/poker-marvolet");
    std::ofstream(home / "config/poker-marvolet/settings") << "hands = 10\ndouble-up = on\n";
    Game g = Start(GAME_BINARY, ".",
                   { "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_STATE_HOME=" + (home / "state").string() },
                   "modes");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Click(w, 320, 256);
    ASSERT_TRUE(WaitFor(w, TableScreen, 5));
    ASSERT_TRUE(WaitFor(w, OtherHandsFaceDown, 5)) << "nine other hands face down";

    // Deals at one credit a hand until one pays (ten hands a deal: almost always the first or the second).
    bool won = false;
    for (int deal = 0; deal < 12 && !won; deal++) {
        if (deal > 0) {
            Click(w, NextHand);
            ASSERT_TRUE(WaitFor(w, NoCards, 5)) << "deal " << deal;
        }
        Click(w, BetOne);
        ASSERT_TRUE(WaitFor(
            w, [](const Shot& s) { return ChipAt(s, 1); }, 3));
        Click(w, DealDraw);
        ASSERT_TRUE(WaitFor(
            w, [](const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }, 5))
            << "deal " << deal;
        // the first two places held
        Click(w, PlaceX[1], PlaceY);
        Click(w, PlaceX[2], PlaceY);
        ASSERT_TRUE(WaitFor(
            w, [](const Shot& s) { return HeldAt(s, 1) && HeldAt(s, 2); }, 3));
        Click(w, DealDraw);
        Shot result;
        ASSERT_TRUE(WaitFor(w, OtherHandsFaceUp, 8, &result)) << "the other hands drawn, deal " << deal;
        ASSERT_TRUE(WaitFor(
            w, [](const Shot& s) { return Lit(s, NextHand); }, 5))
            << "the result, deal " << deal;
        won = WaitFor(w, WonLine, 1);
    }
    ASSERT_TRUE(won) << "no win in twelve ten-hand deals";
    ASSERT_TRUE(WaitFor(w, DoubleOfferShown, 3)) << "the double-up offered";

    // every hand of the deals counted in the ten-hand section of the statistics
    std::string stats = ReadFile((home / "state/poker-marvolet/statistics").string());
    EXPECT_NE(stats.find("[marvolet.x10]\nhands = "), std::string::npos) << stats;
    EXPECT_EQ(stats.find("[marvolet]\n"), std::string::npos) << "no one-hand figures: " << stats;

    Click(w, (int)DOUBLE_PLATE_X, (int)DOUBLE_PLATE_Y);
    ASSERT_TRUE(WaitFor(w, DoubleScreen, 5)) << "the dealer's card and four face down";
    Click(w, PlaceX[3], PlaceY);
    ASSERT_TRUE(WaitFor(
        w, [](const Shot& s) { return FaceAt(s, 3) && TakeShown(s); }, 5))
        << "the pick shown";
    Click(w, (int)TAKE_X, (int)TAKE_Y);
    ASSERT_TRUE(WaitFor(
        w, [](const Shot& s) { return OtherHandsFaceUp(s) && !DoubleOfferShown(s); }, 5))
        << "back at the result, the double-up over";

    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
    fs::remove_all(home);
}
