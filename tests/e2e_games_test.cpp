// Another game chosen with the keys in the real game: its info picture, its name on the felt, kept through a hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop.h"

using namespace desktop;

namespace {

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }
// The felt's label, where the game's name is printed.
double LabelDiff(const Shot& a, const Shot& b) { return Diff(a, b, 170, 308, 470, 342); }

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

    // G at the table between hands: once round the five games and back to Deuces Wild; this machine's label
    // comes back exactly as the background holds it.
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
