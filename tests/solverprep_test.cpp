// The solver's tables built beside the game: a hint asked before they are ready waits without holding up the
// frame, answers once they are, and a process that ends while they build waits for the builder.
#include <SDL_keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "advisor/solver.h"
#include "advisor/solverprep.h"
#include "base/input.h"
#include "base/request.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"
#include "tablescreen/tablekeys.h"
#include "sound_record.h"

namespace {

const Sound hold = { SAMPLE_HOLD, 150, 127, 40000 };

// The builder runs until the test lets it go, so "not yet ready" lasts as long as the test needs.
std::atomic<bool> release(false);
void HeldBuild()
{
    while (!release.load())
        std::this_thread::yield();
    PrepareSolver(false);
}

int Held()
{
    int mask = 0;
    for (int i = 1; i <= 5; i++)
        mask |= HOLDcard[i] << (i - 1);
    return mask;
}

// A table frame's key phase with this key (0 for none).
void KeyFrame(int key)
{
    input.keypressed = key;
    TableKeys();
    input.keypressed = 0;
}

TEST(SolverPrep, HintAskedWhileTheTablesBuildWaitsThenAnswersOnceInHolding)
{
    srand(5);
    InitGAME();
    applicationstatus = SCREEN_TABLE;
    // a pair of jacks with the first and third held: the hint holds the jacks, four places change
    const int ids[5] = { 24, 37, 41, 7, 35 };
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        HOLDcard[i] = 0;
    }
    HOLDcard[1] = HOLDcard[3] = 1;
    bet = 1;
    gameSTATUS = PLAY_HOLDING;
    played.clear();
    SoundObserver = Record;

    release = false;
    BuildSolverTables = HeldBuild;
    StartSolverPrep();
    ASSERT_FALSE(SolverReady());

    // Each of these frames returns with the builder still held: a frame that blocked would never come back.
    KeyFrame(SDLK_h);
    EXPECT_EQ(hintwaiting, 1);
    gameSTATUS = PLAY_UNHELD_LIFTED;
    KeyFrame(0);
    EXPECT_EQ(hintwaiting, 0) << "a hint is for the hand it was asked on: leaving holding drops it";
    gameSTATUS = PLAY_HOLDING;
    KeyFrame(0);
    EXPECT_EQ(Held(), 0b00101);
    KeyFrame(SDLK_h);
    EXPECT_EQ(hintwaiting, 1);
    KeyFrame(0);
    KeyFrame(SDLK_4);  // the player may still hold by hand meanwhile
    EXPECT_EQ(Held(), 0b01101) << "nothing but the player's own hold changes before the tables are ready";
    EXPECT_EQ(played, std::vector<Sound>(1, hold));
    EXPECT_EQ(hintwaiting, 1);

    release = true;
    WaitSolverPrep();
    played.clear();
    KeyFrame(0);
    EXPECT_EQ(Held(), 0b00011) << "the hint answers in the first frame after the tables are ready";
    EXPECT_EQ(played, std::vector<Sound>(3, hold));
    EXPECT_EQ(hintwaiting, 0);
    played.clear();
    KeyFrame(0);
    EXPECT_TRUE(played.empty()) << "and only once";
    SoundObserver = nullptr;
}

TEST(SolverPrepDeathTest, ProcessEndingWhileTheTablesBuildJoinsTheBuilder)
{
    // An unjoined thread at exit aborts the process; the builder is waited for and the exit status is kept.
    EXPECT_EXIT(
        {
            release = false;
            BuildSolverTables = HeldBuild;
            StartSolverPrep();
            release = true;
            exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
