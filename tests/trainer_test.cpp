// The hint and the trainer: the holds a hint sets, the verdict after a draw and the session at game over.
#include <SDL_keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "advisor/trainer.h"
#include "app/loop.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "tablescreen/tablekeys.h"
#include "sound_record.h"

namespace {

enum { D = 1, H, S, C };  // the suits of the card encoding
int Id(int rank, int suit) { return (suit - 1) * 13 + rank; }

const Sound hold = { SAMPLE_HOLD, 150, 127, 40000 };

class Trainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        srand(77);
        SoundObserver = nullptr;
        InitGAME();
        SetSetting(&Settings::trainerON, 1);
        played.clear();
        SoundObserver = Record;
    }
    void TearDown() override
    {
        SoundObserver = nullptr;
        SetSetting(&Settings::trainerON, 0);
        realfps = 1000;
    }

    // The table in holding with these cards, held by mask (bit p-1 for place p), at a stake.
    void Deal(const std::vector<int>& ids, int held, int stake)
    {
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = SLOT_BACK + ids[i - 1];
            HOLDcard[i] = held >> (i - 1) & 1;
        }
        bet = stake;
        gameSTATUS = PLAY_HOLDING;
    }
    int Held()
    {
        int mask = 0;
        for (int i = 1; i <= 5; i++)
            mask |= HOLDcard[i] << (i - 1);
        return mask;
    }
};

const std::vector<int> jacks = { Id(11, H), Id(11, S), Id(2, C), Id(7, D), Id(9, S) };
const std::vector<int> quads = { Id(4, D), Id(4, H), Id(13, C), Id(4, S), Id(4, C) };
const std::vector<int> rubbish = { Id(2, C), Id(4, D), Id(7, H), Id(9, S), Id(3, D) };  // no jack, no draw to anything
// Four to the royal beside a made flush: the draw to the royal is worth more than the flush's pay.
const std::vector<int> flushOrRoyal = { Id(10, H), Id(11, H), Id(12, H), Id(13, H), Id(3, H) };

TEST_F(Trainer, HintSetsTheBestHoldsByPressingOnlyThePlacesThatChange)
{
    struct Case {
        const char* what;
        std::vector<int> ids;
        int stake, heldBefore, best;
    } cases[] = {
        { "the pair of jacks, from holds on the first and third", jacks, 1, 0b00101, 0b00011 },
        { "four of a kind without the kicker, which adds nothing", quads, 3, 0b11111, 0b11011 },
        { "nothing worth keeping", rubbish, 2, 0b00100, 0 },
        { "four to the royal, the flush broken", flushOrRoyal, 1, 0b10000, 0b01111 },
    };
    for (const Case& c : cases) {
        Deal(c.ids, c.heldBefore, c.stake);
        played.clear();
        HintHolds();
        EXPECT_EQ(Held(), c.best) << c.what;
        int changed = __builtin_popcount(c.heldBefore ^ c.best);
        EXPECT_EQ(played, std::vector<Sound>(changed, hold)) << c.what << ": one click's sound per changed place";
        EXPECT_EQ(gameSTATUS, PLAY_HOLDING) << c.what;
    }
}

TEST_F(Trainer, HAndTReachTheHintAndTheTrainerThroughTheKeyMap)
{
    applicationstatus = SCREEN_TABLE;
    SetSetting(&Settings::trainerON, 0);
    Deal(jacks, 0b10100, 1);
    input.keypressed = SDLK_h;
    TableKeys();
    EXPECT_EQ(Held(), 0b00011);
    EXPECT_EQ(played, std::vector<Sound>(4, hold));
    for (int state : { PLAY_STAKING, PLAY_HOLDING, PLAY_BACKS_FALL, PLAY_RESULT, PLAY_GAME_OVER }) {
        gameSTATUS = PlayState(state);
        input.keypressed = SDLK_t;
        TableKeys();
        EXPECT_EQ(settings.trainerON, 1) << "state " << state;
        TableKeys();
        EXPECT_EQ(settings.trainerON, 0) << "state " << state;
        EXPECT_EQ(gameSTATUS, state);
    }
    input.keypressed = 0;
}

TEST_F(Trainer, HintDoesNothingOutsideHolding)
{
    for (int state : { PLAY_STAKING, PLAY_CARDS_LAID, PLAY_RESULT, PLAY_GAME_OVER }) {
        Deal(jacks, 0, 1);
        gameSTATUS = PlayState(state);
        HintHolds();
        EXPECT_EQ(Held(), 0) << "state " << state;
        EXPECT_TRUE(played.empty()) << "state " << state;
    }
}

TEST_F(Trainer, VerdictNamesTheBestHoldAndItsCostAtTheStakePlayed)
{
    struct Case {
        const char* what;
        std::vector<int> ids;
        int stake, held;
        std::string text;
    } cases[] = {
        { "best played", jacks, 1, 0b00011, "best hold played" },
        { "a hold worth exactly as much is best too", quads, 1, 0b11111, "best hold played" },
        { "the jacks thrown away", jacks, 1, 0, "best: hold j\u2665 j\u2660 - cost 1.22" },
        { "the cost in credits of the stake played", jacks, 5, 0, "best: hold j\u2665 j\u2660 - cost 6.08" },
        { "a card kept from nothing", rubbish, 1, 0b01000, "best: draw five - cost 0.04" },
        { "the flush kept at a stake of 5", flushOrRoyal, 5, 0b11111, "best: hold 10\u2665 j\u2665 q\u2665 k\u2665 - cost 61.81" },
    };
    for (const Case& c : cases) {
        Deal(c.ids, c.held, c.stake);
        TrainerDraw();
        gameSTATUS = PLAY_RESULT;
        EXPECT_EQ(std::string(TrainerLine()), c.text) << c.what;
    }
}

TEST_F(Trainer, LineOnlyWhileOnAndOnlyOnTheResultAndAtGameOver)
{
    Deal(jacks, 0, 1);
    TrainerDraw();
    for (int state = 0; state < PLAY_STATE_COUNT; state++) {
        gameSTATUS = PlayState(state);
        SetSetting(&Settings::trainerON, 0);
        EXPECT_STREQ(TrainerLine(), "") << "off, state " << state;
        SetSetting(&Settings::trainerON, 1);
        bool shown = state == PLAY_RESULT || state == PLAY_GAME_OVER;
        EXPECT_EQ(TrainerLine()[0] != 0, shown) << "on, state " << state;
    }
    ToggleTrainer();
    EXPECT_EQ(settings.trainerON, 0);
    ToggleTrainer();
    EXPECT_EQ(settings.trainerON, 1);
}

TEST_F(Trainer, SessionAddsTheJudgedHandsAndStartsAgainWithTheGame)
{
    gameSTATUS = PLAY_GAME_OVER;
    EXPECT_STREQ(TrainerLine(), "no hands drawn");

    // the jacks held at a stake of 1, then thrown away at 5
    Deal(jacks, 0b00011, 1);
    TrainerDraw();
    TrainerPaid(1);
    Deal(jacks, 0, 5);
    TrainerDraw();
    TrainerPaid(0);
    HoldWorth held = HoldWorthAt(jacks.data(), 1, 0b00011), none = HoldWorthAt(jacks.data(), 5, 0);
    HoldWorth best5 = HoldWorthAt(jacks.data(), 5, 0b00011);
    EXPECT_EQ(trainer.hands, 2);
    EXPECT_EQ(trainer.staked, 6);
    EXPECT_EQ(trainer.paid, 1);
    EXPECT_DOUBLE_EQ(trainer.played, held.ev + none.ev);
    EXPECT_DOUBLE_EQ(trainer.best, held.ev + best5.ev);
    gameSTATUS = PLAY_GAME_OVER;
    EXPECT_STREQ(TrainerLine(), "2 hands: paid 16.7% - your holds 52.4% - best 153.7%");

    // a hand drawn with the trainer off counts nowhere, its pay neither
    SetSetting(&Settings::trainerON, 0);
    Deal(jacks, 0, 3);
    TrainerDraw();
    TrainerPaid(3);
    SetSetting(&Settings::trainerON, 1);
    TrainerPaid(9);  // the trainer turned on between that draw and its pay
    EXPECT_EQ(trainer.hands, 2);
    EXPECT_EQ(trainer.staked, 6);
    EXPECT_EQ(trainer.paid, 1);

    InitGAME();
    EXPECT_EQ(trainer.hands, 0);
    EXPECT_EQ(trainer.staked, 0);
    gameSTATUS = PLAY_GAME_OVER;
    EXPECT_STREQ(TrainerLine(), "no hands drawn");
}

// One table frame without the draw pass and without a pointer.
void Frame()
{
    Mousex = Mousey = -100;
    mouseclick = 0;
    PlayStateHandlers();
    PlayControls();
}

TEST_F(Trainer, APlayedHandIsJudgedByTheHoldsOfItsDrawAndTalliedWithItsPay)
{
    realfps = 64;
    applicationstatus = SCREEN_TABLE;
    // the deal takes positions 2..6 of the deck, the jacks' hand; position 1 is never taken, the draw takes 7 on
    std::vector<int> order(jacks);
    for (int id = 1; id <= 52; id++)
        if (std::find(jacks.begin(), jacks.end(), id) == jacks.end())
            order.push_back(id);
    std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());  // the last id to position 1
    for (int p = 1; p <= 52; p++)
        ShuffledCARDS_ID[p] = order[p - 1];
    takeposition = 1;
    bet = 2;
    credits -= 2;
    gameSTATUS = PLAY_DEAL_BEGINS;
    for (int n = 0; n < 100000 && gameSTATUS != PLAY_HOLDING; n++)
        Frame();
    ASSERT_EQ(gameSTATUS, PLAY_HOLDING);
    HintHolds();
    PlacePress(1);  // the player lets one jack go after all
    ASSERT_EQ(HOLDcard[2], 1);
    gameSTATUS = PLAY_UNHELD_LIFTED;
    for (int n = 0; n < 100000 && gameSTATUS != PLAY_RESULT; n++)
        Frame();
    ASSERT_EQ(gameSTATUS, PLAY_RESULT);
    EXPECT_EQ(std::string(TrainerLine()).rfind("best: hold j\u2665 j\u2660 - cost ", 0), 0u) << TrainerLine();
    EXPECT_EQ(trainer.hands, 1);
    EXPECT_EQ(trainer.staked, 2);
    EXPECT_EQ(trainer.paid, creditwon);
}

}  // namespace
