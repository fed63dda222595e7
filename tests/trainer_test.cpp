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
#include "rules/savedtext.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "tablescreen/tablekeys.h"
#include "sound_record.h"

namespace {

enum { D = 1, H, S, C };  // the suits of the card encoding
// Ids run from 1 to 52, thirteen to a suit: the jack of hearts is (2 - 1) * 13 + 11 = 24.
int Id(int rank, int suit) { return (suit - 1) * 13 + rank; }

// The record one click on a hold leaves in played. The tests compare whole vectors of it, so the
// number of clicks is checked along with the sound.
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
        // The table's arrays count places from 1, ids from 0. The shift binds tighter than the &,
        // so a mask of 0b00101 holds places 1 and 3.
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = SLOT_BACK + ids[i - 1];
            HOLDcard[i] = held >> (i - 1) & 1;
        }
        bet = stake;
        gameSTATUS = PLAY_HOLDING;
    }
    // Reads the holds back as the mask Deal takes. It relies on HOLDcard being 0 or 1: another
    // value would spill into the bits of other places.
    int Held()
    {
        int mask = 0;
        for (int i = 1; i <= 5; i++)
            mask |= HOLDcard[i] << (i - 1);
        return mask;
    }
};

// The pair lies on places 1 and 2, so the best hold is 0b00011.
const std::vector<int> jacks = { Id(11, H), Id(11, S), Id(2, C), Id(7, D), Id(9, S) };
// The king on place 3 is the kicker, which makes the best hold 0b11011.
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
        // The set bits of the XOR are the places that must change: 0b00101 ^ 0b00011 is 0b00110,
        // two clicks. A hint that cleared the old holds and pressed the best ones anew would click
        // four times there.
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
        // Nothing is held and the jacks are worth holding, so a hint that acted would show both in
        // the holds and in the sounds.
        Deal(jacks, 0, 1);
        gameSTATUS = PlayState(state);
        HintHolds();
        EXPECT_EQ(Held(), 0) << "state " << state;
        EXPECT_TRUE(played.empty()) << "state " << state;
    }
}

// The cost is what the best hold is worth beyond the one played. Five times the rounded 1.22 would
// be 6.10, but the text at a stake of 5 says 6.08: a rounded cost can't simply be multiplied by
// the stake.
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
        // The holds are judged here, at the draw; the state moves on afterwards because
        // TrainerLine stays empty while holding.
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
    // The 47 other ids follow in rising order, so the deck is complete and without duplicates.
    for (int id = 1; id <= 52; id++)
        if (std::find(jacks.begin(), jacks.end(), id) == jacks.end())
            order.push_back(id);
    // Rotating the reversed range by one brings the last element to the front: id 52 goes to
    // position 1 and the jacks' hand moves to 2 to 6.
    std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());  // the last id to position 1
    for (int p = 1; p <= 52; p++)
        ShuffledCARDS_ID[p] = order[p - 1];
    takeposition = 1;
    bet = 2;
    // The staking state is skipped, so the stake is taken from the credits by hand.
    credits -= 2;
    gameSTATUS = PLAY_DEAL_BEGINS;
    // The bound turns a state that is never reached into a failed assertion instead of an endless
    // loop.
    for (int n = 0; n < 100000 && gameSTATUS != PLAY_HOLDING; n++)
        Frame();
    ASSERT_EQ(gameSTATUS, PLAY_HOLDING);
    HintHolds();
    PlacePress(1);  // the player lets one jack go after all
    // The hint held 0b00011 and the press released place 1, so only the jack of spades stays and
    // the verdict has to name a cost.
    ASSERT_EQ(HOLDcard[2], 1);
    gameSTATUS = PLAY_UNHELD_LIFTED;
    for (int n = 0; n < 100000 && gameSTATUS != PLAY_RESULT; n++)
        Frame();
    ASSERT_EQ(gameSTATUS, PLAY_RESULT);
    // rfind at position 0 tests for a prefix; the amount that follows is left open.
    EXPECT_EQ(std::string(TrainerLine()).rfind("best: hold j\u2665 j\u2660 - cost ", 0), 0u) << TrainerLine();
    EXPECT_EQ(trainer.hands, 1);
    EXPECT_EQ(trainer.staked, 2);
    EXPECT_EQ(trainer.paid, creditwon);
}

// The whole table's state a press could change.
struct TableState {
    int status, credits, bet, takeposition, cards[6], held[6], deck[53];
    bool operator==(const TableState& o) const
    {
        return status == o.status && credits == o.credits && bet == o.bet && takeposition == o.takeposition
            && std::equal(cards, cards + 6, o.cards) && std::equal(held, held + 6, o.held)
            && std::equal(deck, deck + 53, o.deck);
    }
};
TableState Now()
{
    TableState t = { gameSTATUS, credits, bet, takeposition, {}, {}, {} };
    std::copy(cardonTABLE, cardonTABLE + 6, t.cards);
    std::copy(HOLDcard, HOLDcard + 6, t.held);
    std::copy(ShuffledCARDS_ID, ShuffledCARDS_ID + 53, t.deck);
    return t;
}

// The jacks' hand dealt from a fixed deck at a stake of 5 by the state machine, holding by mask once it lies.
void DealJacks(int held)
{
    std::vector<int> order(jacks);
    for (int id = 1; id <= 52; id++)
        if (std::find(jacks.begin(), jacks.end(), id) == jacks.end())
            order.push_back(id);
    std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    for (int p = 1; p <= 52; p++)
        ShuffledCARDS_ID[p] = order[p - 1];
    takeposition = 1;
    credits = 95;
    bet = 5;
    gameSTATUS = PLAY_DEAL_BEGINS;
    for (int n = 0; n < 100000 && gameSTATUS != PLAY_HOLDING; n++)
        Frame();
    for (int i = 1; i <= 5; i++)
        if (HOLDcard[i] != (held >> (i - 1) & 1))
            PlacePress(i);
}

// The draw key, as the player presses it at the table.
void PressDraw()
{
    input.keypressed = SDLK_SPACE;
    TableKeys();
    input.keypressed = 0;
}

// Frames from now until the hand is paid.
int FramesToResult()
{
    int n = 0;
    for (; n < 100000 && gameSTATUS != PLAY_RESULT; n++)
        Frame();
    return n;
}

// With the warning on, the first draw press on a hold worth less than the best shows the best hold and what the
// player's costs, and changes nothing on the table; the second draws the player's hold, with the same frames and
// the same pay as a draw without the warning.
TEST_F(Trainer, WarningBeforeADrawHoldsBackTheFirstPressOnly)
{
    realfps = 64;
    applicationstatus = SCREEN_TABLE;
    SetSetting(&Settings::trainerON, 0);  // the warning needs no trainer
    const int nine = 0b10000;             // the 9 of spades kept, the jacks thrown away

    DealJacks(nine);
    PressDraw();
    ASSERT_EQ(gameSTATUS, PLAY_UNHELD_LIFTED) << "with the setting off the first press draws";
    int plainFrames = FramesToResult();
    TableState plain = Now();

    SetSetting(&Settings::drawwarning, 1);
    DealJacks(nine);
    TableState before = Now();
    PressDraw();
    EXPECT_TRUE(Now() == before) << "the first press leaves the table as it was";
    EXPECT_TRUE(drawwarning.shown);
    EXPECT_EQ(drawwarning.best, 0b00011) << "the jacks";
    EXPECT_STREQ(TrainerLine(), "best: hold j\u2665 j\u2660");
    EXPECT_EQ(std::string(drawwarning.again).rfind("draw again: yours costs ", 0), 0u) << drawwarning.again;
    for (int n = 0; n < 10; n++)
        Frame();
    EXPECT_TRUE(Now() == before) << "nor do the frames after it";
    PressDraw();
    EXPECT_EQ(gameSTATUS, PLAY_UNHELD_LIFTED) << "the second press draws";
    EXPECT_EQ(FramesToResult(), plainFrames);
    EXPECT_EQ(cardonTABLE[5], SLOT_BACK + jacks[4]) << "the card held stays";
    EXPECT_FALSE(drawwarning.shown);
    EXPECT_TRUE(Now() == plain) << "the same cards, pay and balance as the draw without the warning";
    EXPECT_STREQ(TrainerLine(), "");

    // the best hold, held, draws at the first press
    DealJacks(0b00011);
    PressDraw();
    EXPECT_EQ(gameSTATUS, PLAY_UNHELD_LIFTED);
    EXPECT_FALSE(drawwarning.shown);
    FramesToResult();
    SetSetting(&Settings::drawwarning, 0);
}

// The warning's setting is kept as "warn-before-draw": a file joins it only once it is on, so that the file stays as
// earlier versions wrote it until then, and a file without it (an earlier version's) reads as off.
TEST(WarningSetting, KeptOnceOnAndReadFromEveryFile)
{
    Settings off = {};
    off.speed = 1;
    std::string fresh = PrintSettings("", off);
    EXPECT_EQ(fresh.find("warn-before-draw"), std::string::npos) << fresh;
    Settings on = off;
    on.drawwarning = 1;
    std::string kept = PrintSettings(fresh, on);
    EXPECT_NE(kept.find("warn-before-draw = on\n"), std::string::npos) << kept;
    EXPECT_TRUE(SettingsWhole(kept));
    const struct {
        std::string text;
        int before, after;
    } files[] = { { kept, 0, 1 }, { PrintSettings(kept, off), 1, 0 }, { fresh, 0, 0 } };
    for (const auto& f : files) {
        Settings read = {};
        read.drawwarning = f.before;
        std::vector<std::string> said;
        ASSERT_TRUE(ParseSettings(f.text, "settings", read, said));
        EXPECT_EQ(read.drawwarning, f.after) << f.text;
        EXPECT_TRUE(said.empty());
    }
    Settings read = {};
    std::vector<std::string> said;
    ASSERT_TRUE(ParseSettings("warn-before-draw = maybe\n", "settings", read, said));
    EXPECT_EQ(read.drawwarning, 0);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "settings:1: bad value 'maybe' for warn-before-draw (on or off), ignored");
}

}  // namespace
