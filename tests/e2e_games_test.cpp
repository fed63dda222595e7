// Another game chosen with the keys in the real game: its info picture, its pay table, kept through a hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop.h"

using namespace desktop;

namespace {

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }
// What names the game in its pay table: the names of its rows, and its name and rule in the corner over the info
// control (the lit column and the figures change with the stake, these do not).
double LabelDiff(const Shot& a, const Shot& b)
{
    const int top = (int)PAY_TOP + 2, bottom = (int)PAY_BOTTOM - 2;
    const int corner = (int)(PAY_COLUMN_LEFT + 5 * PAY_COLUMN_WIDTH) + 2;
    return Diff(a, b, (int)PAY_NAME_X - 4, top, (int)PAY_COLUMN_LEFT - 2, bottom)
         + Diff(a, b, corner, top, (int)PAY_RIGHT - 2, (int)INFO_Y - (int)INFO_HALF - 2);
}

}  // namespace

TEST(E2EGames, DeucesWildChosenByKeyOnTheInfoScreenAndTheFeltAndKeptThroughAHand)
{
    Game g = Start(GAME_BINARY, ".");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    Shot info;
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20, &info)) << g.Stderr();

    // On the info screen Left steps back from this machine's game to the last one, Deuces Wild: its own picture.
    Type(w, "Left");
    Shot deucesInfo;
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return InfoScreen(s) && Diff(s, info, 20, 70, 620, 442) > 3; }, 5,
                        &deucesInfo))
        << "the info picture of the game chosen";
    Type(w, "x");
    Shot deuces;
    ASSERT_TRUE(WaitFor(w, Staking, 5, &deuces)) << "any other key goes to the table";

    // G at the table between hands: once round the five games and back to Deuces Wild; each step shows another
    // pay table, and Deuces Wild's comes back exactly.
    Type(w, "g");
    Shot own;
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return Staking(s) && LabelDiff(s, deuces) > 3; }, 5, &own));
    Type(w, "g g g g");
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return Staking(s) && LabelDiff(s, deuces) < 0.5; }, 5))
        << "four more steps: Deuces Wild again";

    // Once something is staked the game stays.
    Type(w, "b g");
    Sleep(0.5);
    Shot staked = Grab(w);
    EXPECT_TRUE(ChipAt(staked, 1));
    EXPECT_LT(LabelDiff(staked, deuces), 0.5) << "G with a stake placed changes nothing";
    // A stake of 5 deals by itself: the hand is played and paid by the game's table (TestBoard, as the games suite
    // checks), and on its result G is free again.
    Type(w, "b b b b");
    ASSERT_TRUE(WaitFor(w, Holding, 10)) << "the deal";
    Type(w, "h space");
    ASSERT_TRUE(WaitFor(w, Result, 10)) << "the hint, the draw, the result";
    Type(w, "g");
    EXPECT_TRUE(WaitFor(w, [&](const Shot& s) { return Result(s) && LabelDiff(s, own) < 0.5; }, 5))
        << "on a result G steps on, to this machine's game";

    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}
