// The play state machine driven frame by frame at a fixed frame rate, with clicks on the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <SDL_keysym.h>

#include "app/loop.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/frame.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "tablescreen/tablekeys.h"
#include "sound_record.h"

namespace {

// These are the exact sounds the tests expect, compared with the recorded ones by equality. Some
// differ in a single value: click and newGame share sample, 150 and 127 and differ only in the
// last number, so a comparison that left that number out would take a bet-one click for a new
// game.
const Sound click = { SAMPLE_CLICK, 150, 127, 30000 };
const Sound clickLow = { SAMPLE_CLICK, 50, 127, 10000 };
const Sound newGame = { SAMPLE_CLICK, 150, 127, 10000 };
const Sound shuffle = { SAMPLE_SHUFFLE, 150, 127, 30000 };
const Sound whooshRight = { SAMPLE_FLIGHT, 10, 255, 20000 };
const Sound whooshLeft = { SAMPLE_FLIGHT, 10, 0, 18000 };
const Sound hold = { SAMPLE_HOLD, 150, 127, 40000 };
const Sound nextHand = { SAMPLE_CLICK, 100, 127, 20000 };

// A point inside each control, in Control order, and the centres of the places.
const float controlX[CTL_COUNT] = { 339, 459, 579, DEAL_X, BETONE_X, MAXBET_X, NEXT_X, INFO_X };
// The first three entries are the midpoints of the menu rectangles tested further down: 283 to 395
// gives 339 across and 467 to 513 gives 490 down. If a control moves, this point must still lie
// strictly inside it, or Click silently hits nothing.
const float controlY[CTL_COUNT] = { 490, 490, 490, DEAL_Y, BETONE_Y, MAXBET_Y, NEXT_Y, INFO_Y };
// Slot 0 is filler so that the index is the place number, 1 to 5, the same numbering as
// cardonTABLE, cardFLYING and HOLDcard.
const float placeX[6] = { 0, PLACE_X[1], PLACE_X[2], PLACE_X[3], PLACE_X[4], PLACE_X[5] };
const float B = BUTTON_HALF, I = INFO_HALF;

// One table frame as the loop runs it, the draw pass replaced by its control tests, and the requests carried out;
// key is this frame's press.
void Frame(float x = -100, float y = -100, int clicked = 0, int key = 0, bool repeat = false)
{
    // The default position of -100, -100 is the idle pointer, meant to lie outside the controls
    // and places, so that Frame() without arguments only lets time pass.
    Mousex = x;
    Mousey = y;
    mouseclick = clicked;
    input.keypressed = key;
    input.keyrepeat = repeat;
    TableFrame(TABLE_DRAW_NONE);
    // Requests raised by the controls are carried out within the same frame, so a test can check
    // the effect of a new game or quit click as soon as Click returns.
    ActOnRequests();
    // The key is taken back so that one Press lasts exactly one frame. The mouse needs no such
    // step, because the next Frame overwrites position and click.
    input.keypressed = 0;
    input.keyrepeat = 0;
}

void Press(int key, bool repeat = false) { Frame(-100, -100, 0, key, repeat); }

void Click(int control) { Frame(controlX[control], controlY[control], 1); }
void ClickPlace(int place) { Frame(placeX[place], PLACE_Y, 1); }

// Idle frames until the play reaches state, at most limit of them; the count of frames run.
int RunTo(int state, int limit = 100000)
{
    // The state is tested before a frame is run, so a play already in the wanted state returns 0
    // and does not advance. A state that is never seen at the end of a frame, such as 4 or 6, or
    // one behind a wait for the player, runs to the limit; callers detect that by asserting a
    // result below 100000.
    int frames = 0;
    while (gameSTATUS != state && frames < limit) {
        Frame();
        frames++;
    }
    return frames;
}

class Play : public ::testing::Test {
protected:
    // The play lives in globals that outlast a test, so each test starts by rebuilding them.
    // Recording stays off until the end, which keeps the sounds of the setup itself out of played.
    void SetUp() override
    {
        srand(4242);
        realfps = 64;
        SoundObserver = nullptr;
        InitGAME();
        done = 0;
        applicationstatus = 1;
        // With -1 no repeat stake is under way; a value left from an earlier test could otherwise
        // go on staking in the frames of this one.
        keystake = -1;
        // The flags behind ControlEnabled are set by the state's handler during a frame. Without
        // this first frame a test's opening click would meet flags left from before InitGAME.
        Frame();
        played.clear();
        SoundObserver = Record;
    }
    void TearDown() override
    {
        SoundObserver = nullptr;
        realfps = 1000;
    }

    // Stakes 5 with maximum stake and plays on to holding.
    void DealToHolding()
    {
        // Five credits are staked in one click and the deal follows without a deal click. The
        // assertion below ends only this helper when it fails; the calling test carries on, so a
        // failure here can bring further ones after it.
        Click(CTL_MAXBET);
        ASSERT_LT(RunTo(7), 100000);
    }
};

TEST_F(Play, FiveBetOneClicksDealWithoutADealClick)
{
    for (int n = 1; n <= 4; n++)
        Click(CTL_BETONE);
    for (int n = 0; n < 10; n++)
        Frame();
    EXPECT_EQ(gameSTATUS, 0) << "a stake under 5 waits for the deal control";
    EXPECT_EQ(bet, 4);

    // The fifth credit changes the stake after the frame's handler has already looked at it, so
    // the state is still 0 when this click returns. The handler sees 5 only in the next frame and
    // then passes through 0 and 1 into 2.
    Click(CTL_BETONE);
    EXPECT_EQ(bet, 5);
    EXPECT_EQ(credits, 95);
    EXPECT_EQ(gameSTATUS, 0);
    EXPECT_EQ(played, std::vector<Sound>(5, click));

    Frame();
    EXPECT_EQ(gameSTATUS, 2) << "the stake of 5 deals in the next frame, states 0, 1 and 2 in one";
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(cardFLYING[i], 200);
    EXPECT_EQ(showtextID, 0);
}

TEST_F(Play, MaximumStake)
{
    // The stake is filled up to 5, so 10 + 2 takes 3 credits and leaves 7. The refusal goes by the
    // balance alone: 4 + 3 would need just 2 more credits and is still refused, as is 4 + 0, while
    // 5 + 0 plays.
    struct { int credits, bet, creditsAfter, betAfter; bool plays; } cases[] = {
        { 10, 2, 7, 5, true },
        { 5, 0, 0, 5, true },
        { 4, 0, 4, 0, false },
        { 4, 3, 4, 3, false },
        { 100, 4, 99, 5, true },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.credits) + " + " + std::to_string(c.bet));
        credits = c.credits;
        bet = c.bet;
        played.clear();
        Click(CTL_MAXBET);
        // The flag read here was set at the start of the click's frame, from the balance before
        // the stake was taken. That is why 5 + 0 expects an enabled control although the balance
        // is 0 by now.
        EXPECT_EQ(ControlEnabled(CTL_MAXBET), c.plays);
        EXPECT_EQ(credits, c.creditsAfter);
        EXPECT_EQ(bet, c.betAfter);
        EXPECT_EQ(played, c.plays ? (std::vector<Sound>{ click, clickLow }) : std::vector<Sound>());
        // An accepted click has left staking, so the state is put back by hand; balance and stake
        // are set anew at the top of the next case.
        gameSTATUS = PLAY_STAKING;
    }
}

TEST_F(Play, BalanceOfOneStakesOnceAndStillDeals)
{
    credits = 1;
    // The balance was changed behind the play's back, so a frame has to pass before the control
    // flags reflect it.
    Frame();
    EXPECT_FALSE(ControlEnabled(CTL_DEAL)) << "no deal at a stake of 0";
    Click(CTL_DEAL);
    EXPECT_EQ(gameSTATUS, 0);

    Click(CTL_BETONE);
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(bet, 1);
    // With the balance at 0 a further bet-one must change nothing and stay silent, which is why
    // one click sound is expected after two presses.
    Click(CTL_BETONE);
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(played, std::vector<Sound>{ click });

    Click(CTL_DEAL);
    EXPECT_EQ(gameSTATUS, 1) << "the deal control acts at once";
    Frame();
    EXPECT_EQ(gameSTATUS, 2);
}

TEST_F(Play, ControlsRespondOnlyStrictlyInsideTheirRectangles)
{
    // The outermost points that must respond lie half a pixel inside each edge, and the edge
    // itself must not. For new game, x = 283.5 hits and x = 283 misses.
    struct { int control; float left, right, top, bottom; } rects[] = {
        { CTL_NEWGAME, 283, 395, 467, 513 }, { CTL_QUIT, 403, 515, 467, 513 }, { CTL_WEB, 523, 635, 467, 513 },
        { CTL_DEAL, DEAL_X - B, DEAL_X + B, DEAL_Y - B, DEAL_Y + B },
        { CTL_BETONE, BETONE_X - B, BETONE_X + B, BETONE_Y - B, BETONE_Y + B },
        { CTL_MAXBET, MAXBET_X - B, MAXBET_X + B, MAXBET_Y - B, MAXBET_Y + B },
        { CTL_NEXT, NEXT_X - B, NEXT_X + B, NEXT_Y - B, NEXT_Y + B },
        { CTL_INFO, INFO_X - I, INFO_X + I, INFO_Y - I, INFO_Y + I },
    };
    for (auto& r : rects) {
        float midx = (r.left + r.right) / 2, midy = (r.top + r.bottom) / 2;
        struct { float x, y; bool inside; } points[] = {
            { midx, midy, true },          { r.left + 0.5f, midy, true }, { r.right - 0.5f, midy, true },
            { midx, r.top + 0.5f, true },  { midx, r.bottom - 0.5f, true },
            { r.left, midy, false },       { r.right, midy, false },      { midx, r.top, false },
            { midx, r.bottom, false },
        };
        // Hovering is a function of the pointer globals and the rectangle, so no frame has to run
        // between the points.
        for (auto& p : points) {
            Mousex = p.x;
            Mousey = p.y;
            EXPECT_EQ(ControlHovered(r.control), p.inside) << "control " << r.control << " at " << p.x << "," << p.y;
        }
    }
    // Place 1 reaches from 96 to 176 across and from 306 to 426 down, edges excluded. Place 2
    // begins beyond 188, so x = 182 falls in the gap and belongs to neither.
    struct { int place; float x, y; bool inside; } places[] = {
        { 1, 136, 366, true }, { 1, 96.5f, 306.5f, true }, { 1, 175.5f, 425.5f, true }, { 1, 96, 366, false },
        { 1, 176, 366, false }, { 1, 136, 306, false }, { 1, 136, 426, false }, { 2, 182, 366, false },
        { 2, 188.5f, 366, true }, { 5, 543.5f, 366, true }, { 5, 544, 366, false },
    };
    for (auto& p : places) {
        Mousex = p.x;
        Mousey = p.y;
        EXPECT_EQ(PlaceHovered(p.place), p.inside) << "place " << p.place << " at " << p.x << "," << p.y;
    }
}

// The frames each stretch of the hand stays on show: a limit is tested after the step, strictly.
TEST_F(Play, FlightsTakeTheirTimeAtAnyFrameRate)
{
    // Maps a state to the seconds it stays on show. The expected count is rounded down: 0.75 s is
    // 48 frames at 64 frames per second and 27 at 37, where the product is 27.75. With exactly 48
    // steps the limit is reached but not passed, so the state still ends that frame and the 49th
    // step leaves it.
    const std::map<int, double> seconds = {
        { 2, 0.75 }, { 3, 0.2 }, { 5, 0.2 }, { 9, 0.375 }, { 10, 0.75 }, { 11, 0.2 }, { 13, 0.2 },
    };
    for (float rate : { 64.0f, 128.0f, 37.0f, 333.0f }) {
        SCOPED_TRACE("at " + std::to_string(rate) + " frames per second");
        realfps = rate;
        InitGAME();
        Frame();
        std::map<int, int> frames;
        Click(CTL_MAXBET);
        while (gameSTATUS != 7) {
            Frame();
            // A frame is booked under the state it ends in. States passed through inside one frame
            // therefore get no entry, and reading them later through the map's index yields 0.
            frames[gameSTATUS]++;
            ASSERT_LT(frames[gameSTATUS], 10000);
        }
        // State 8 does end this click's frame, but outside the counting loops; the next frame
        // moves on from it, which is why 8 is listed among the passing states below.
        Click(CTL_DEAL);
        ASSERT_EQ(gameSTATUS, 8);
        while (gameSTATUS != 15 && gameSTATUS != 17) {
            int before = gameSTATUS;
            Frame();
            frames[gameSTATUS]++;
            ASSERT_LT(frames[gameSTATUS], 10000);
            // Once the last flight lands, the same frame must have paid the hand and emptied the
            // air: the stake is back to 0 and no place has a card still flying.
            if (before == 13 && gameSTATUS != 13) {
                EXPECT_EQ(bet, 0) << "the landing frame evaluates the hand";
                for (int i = 1; i <= 5; i++)
                    EXPECT_EQ(cardFLYING[i], -1);
            }
        }
        for (auto& s : seconds)
            EXPECT_EQ(frames[s.first], (int)std::floor(s.second * rate)) << "state " << s.first;
        for (int passing : { 0, 1, 4, 6, 8, 12, 14 })
            EXPECT_EQ(frames[passing], 0) << "state " << passing << " passes within a frame";
    }
}

TEST_F(Play, HoldingNoneReplacesFromDeckPositionsSevenToEleven)
{
    DealToHolding();
    // Place i is dealt from deck position 1 + i, so places 1 to 5 take positions 2 to 6 and
    // position 1 is left out. A replacement for all five goes on from there with 7 to 11, and
    // takeposition ends at the last position taken.
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(cardonTABLE[i], 200 + ShuffledCARDS_ID[1 + i]) << "the deal takes positions 2 to 6";
        EXPECT_EQ(HOLDcard[i], 0);
    }
    Click(CTL_DEAL);
    RunTo(15);
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(cardonTABLE[i], 200 + ShuffledCARDS_ID[6 + i]) << "place " << i;
    EXPECT_EQ(takeposition, 11);
}

TEST_F(Play, HoldingAllReplacesNoneAndStillWhooshes)
{
    DealToHolding();
    played.clear();
    int dealt[6];
    for (int i = 1; i <= 5; i++) {
        dealt[i] = cardonTABLE[i];
        ClickPlace(i);
    }
    ClickPlace(3);
    EXPECT_EQ(HOLDcard[3], 0) << "a second click lets go";
    ClickPlace(3);
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(HOLDcard[i], 1);
    // Seven sounds are five holds plus the two extra clicks on place 3, one letting go and one
    // holding again.
    EXPECT_EQ(played, std::vector<Sound>(7, hold));

    // The point halfway between the right edge of place 1 and the left edge of place 2: (176 +
    // 188) / 2 = 182. Both places are held already, so a sum of 2 shows that neither was toggled.
    Frame((placeX[1] + PLACE_HALF_W + placeX[2] - PLACE_HALF_W) / 2, PLACE_Y, 1);
    EXPECT_EQ(HOLDcard[1] + HOLDcard[2], 2) << "the gap between places toggles neither";

    played.clear();
    Click(CTL_DEAL);
    RunTo(15);
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(cardonTABLE[i], dealt[i]);
        EXPECT_EQ(HOLDcard[i], 0);
    }
    // The deal left the deck at position 6; had a held card been replaced, the position would have
    // moved on.
    EXPECT_EQ(takeposition, 6);
    // Stops the test before the two index reads below if too few sounds were recorded.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], whooshRight);
    EXPECT_EQ(played[1], whooshLeft);

    int heldBefore = HOLDcard[2];
    ClickPlace(2);
    EXPECT_EQ(HOLDcard[2], heldBefore) << "places respond only while holding";
}

TEST_F(Play, LosingTheLastCreditEndsInGameOverOnTheLandingFrame)
{
    // A single credit, staked at once, leaves a balance of 0 behind a stake of 1, so a hand that
    // pays nothing cannot be followed by another.
    credits = 1;
    Click(CTL_BETONE);
    // A deck that deals and replaces no paying hand.
    const int losing[12] = { 0, 1, 2, 17, 32, 47, 10, 42, 5, 22, 37, 52 };
    // The deck is overwritten after InitGAME has set it up and before the deal reads it. Places 1
    // to 5 get the entries at 2 to 6, and with nothing held the entries at 7 to 11 replace them.
    for (int p = 1; p <= 11; p++)
        ShuffledCARDS_ID[p] = losing[p];
    Click(CTL_DEAL);
    RunTo(7);
    Click(CTL_DEAL);
    RunTo(13);
    while (gameSTATUS == 13)
        Frame();
    EXPECT_EQ(gameSTATUS, 17) << "landing, evaluation and game over in one frame";
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(bet, 0);
    EXPECT_EQ(showtextID, 3);

    // State 17 was reached late in the last frame, so its control flags come from its own handler
    // one frame later.
    Frame();
    for (int control = 0; control < CTL_COUNT; control++) {
        bool always = control == CTL_NEWGAME || control == CTL_QUIT || control == CTL_WEB || control == CTL_INFO
            || control == CTL_MENU;
        EXPECT_EQ(ControlEnabled(control), always) << "control " << control;
    }
    for (int control : { CTL_DEAL, CTL_BETONE, CTL_MAXBET, CTL_NEXT })
        Click(control);
    for (int i = 1; i <= 5; i++)
        ClickPlace(i);
    EXPECT_EQ(gameSTATUS, 17);
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(bet, 0);
    EXPECT_EQ(HOLDcard[1] + HOLDcard[2] + HOLDcard[3] + HOLDcard[4] + HOLDcard[5], 0);

    Click(CTL_INFO);
    EXPECT_EQ(applicationstatus, 2);
    // The info control has switched the application away from the table; without this reset the
    // clicks that follow would not be made from the table's status.
    applicationstatus = 1;
    Click(CTL_QUIT);
    EXPECT_EQ(done, 1);
    done = 0;

    played.clear();
    Click(CTL_NEWGAME);
    EXPECT_EQ(gameSTATUS, 0);
    EXPECT_EQ(credits, 100);
    EXPECT_EQ(played, (std::vector<Sound>{ shuffle, newGame }));
}

TEST_F(Play, NewGameInMidFlightEmptiesThePlacesAndTheAir)
{
    // These are states in which a frame can end, so RunTo can stop in them. Those above 7 belong
    // to the draw and the result, which need a held place and a second deal click first; holding
    // place 2 means the draw mixes a kept card with replaced ones.
    for (int state : { 2, 3, 5, 9, 10, 11, 13, 15 }) {
        SCOPED_TRACE("state " + std::to_string(state));
        InitGAME();
        Frame();
        Click(CTL_MAXBET);
        if (state > 7) {
            RunTo(7);
            ClickPlace(2);
            Click(CTL_DEAL);
        }
        RunTo(state);
        ASSERT_EQ(gameSTATUS, state);
        Click(CTL_NEWGAME);
        // with cards in play the first click only asks
        if (state < 15)
            Click(CTL_NEWGAME);
        EXPECT_EQ(gameSTATUS, 0);
        EXPECT_EQ(credits, 100);
        EXPECT_EQ(bet, 0);
        for (int i = 1; i <= 5; i++) {
            EXPECT_EQ(cardonTABLE[i], -1);
            EXPECT_EQ(cardFLYING[i], -1);
        }
        Frame();
        EXPECT_EQ(gameSTATUS, 0);
        EXPECT_EQ(showtextID, 2);
    }
}

TEST_F(Play, NextHandClearsTheTableAndReshuffles)
{
    DealToHolding();
    Click(CTL_DEAL);
    RunTo(15);
    // From 100 credits a stake of 5 leaves at least 95, so the hand ends in the result and not in
    // game over, where the next hand is not offered.
    ASSERT_GT(credits, 0);
    EXPECT_TRUE(ControlEnabled(CTL_NEXT));
    Click(CTL_NEXT);
    EXPECT_EQ(gameSTATUS, 16);
    // The click only set state 16, because controls act after the handlers. This frame runs the
    // handler that clears the table and resets the deck position.
    Frame();
    EXPECT_EQ(gameSTATUS, 0) << "16 leads to staking, whose handler runs from the next frame";
    EXPECT_EQ(takeposition, 1);
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(cardonTABLE[i], -1);
        EXPECT_EQ(cardFLYING[i], -1);
    }
    EXPECT_FALSE(ControlEnabled(CTL_BETONE)) << "flags of this frame came from state 16";
    Frame();
    EXPECT_TRUE(ControlEnabled(CTL_BETONE));
}

// What the play leaves behind after a frame, to compare a key's frame with its click's.
struct Table {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<Sound> sounds;
    // Floats are compared exactly on purpose: both sides come from the same start by the same
    // steps, so even the smallest difference means the two paths diverged.
    bool operator==(const Table& o) const { return ints == o.ints && floats == o.floats && sounds == o.sounds; }
};

// Now and Restore both walk this list, so a global added here is captured and put back together.
// The order matters at the front: failure messages read ints[0], [1] and [2] as balance, stake and
// state. Arrays are taken with their slot 0, hence 6 for five places and 53 for 52 cards. The cast
// needs gameSTATUS to have the size of an int.
const struct { int* at; int count; } tableInts[] = {
    { &credits, 1 }, { &bet, 1 }, { (int*)&gameSTATUS, 1 }, { &applicationstatus, 1 }, { &done, 1 }, { &takeposition, 1 },
    { &showtextID, 1 }, { &creditwon, 1 }, { &lastbet, 1 }, { cardonTABLE, 6 }, { HOLDcard, 6 },
    { cardFLYING, 6 }, { ShuffledCARDS_ID, 53 },
};
const struct { float* at; int count; } tableFloats[] = { { &Flyingposition, 1 }, { &cardflipX, 1 }, { flycardRotate, 10 } };

Table Now()
{
    Table t;
    for (auto& v : tableInts)
        t.ints.insert(t.ints.end(), v.at, v.at + v.count);
    for (auto& v : tableFloats)
        t.floats.insert(t.floats.end(), v.at, v.at + v.count);
    t.sounds = played;
    return t;
}

void Restore(const Table& t)
{
    // One running pointer goes through the flat vector, 80 ints in all, in the order Now wrote
    // them. A Table that was not filled by Now would be read past its end.
    const int* i = t.ints.data();
    for (auto& v : tableInts)
        for (int n = 0; n < v.count; n++)
            v.at[n] = *i++;
    const float* f = t.floats.data();
    for (auto& v : tableFloats)
        for (int n = 0; n < v.count; n++)
            v.at[n] = *f++;
    played = t.sounds;
}

TEST_F(Play, AHandWithKeysAloneIsTheSameHandClicked)
{
    Table clicked, keyed;
    for (bool keys : { false, true }) {
        // Seeding both rounds alike gives them the same deck, so any difference in the final
        // tables comes from the input and not from the cards.
        srand(77);
        InitGAME();
        Frame();
        played.clear();
        keys ? Press(SDLK_b) : Click(CTL_BETONE);
        keys ? Press(SDLK_b) : Click(CTL_BETONE);
        keys ? Press(SDLK_SPACE) : Click(CTL_DEAL);
        ASSERT_LT(RunTo(7), 100000);
        if (keys) {
            Press(SDLK_1);
            Press(SDLK_KP3);
            // Held down, place 3's key repeats: the hold stays.
            for (int n = 0; n < 3; n++) {
                // The press is marked as a repeat, as a key held down delivers it. Three toggles
                // would turn the hold off, so a hold of 1 afterwards shows that repeats are
                // ignored.
                Press(SDLK_KP3, true);
                Frame();
            }
            EXPECT_EQ(HOLDcard[3], 1) << "auto-repeat does not let go";
            Press(SDLK_RETURN);
        } else {
            ClickPlace(1);
            ClickPlace(3);
            Click(CTL_DEAL);
        }
        RunTo(15);
        (keys ? keyed : clicked) = Now();
    }
    // The globals still hold the second round here, the one played with keys; the comparison below
    // ties the clicked round to it. Two held cards out of five leave three to replace, so the deck
    // goes from 6 to 9.
    EXPECT_EQ(bet, 0);
    EXPECT_EQ(lastbet, 2);
    EXPECT_EQ(takeposition, 9) << "three cards replaced";
    EXPECT_TRUE(keyed == clicked) << "keys: " << Describe(keyed.sounds) << "\nclicks: " << Describe(clicked.sounds);
    EXPECT_EQ(played.front(), click);

    Press(SDLK_n);
    EXPECT_EQ(gameSTATUS, 16);
}

TEST_F(Play, RepeatStakeFromTheResultTakesWhatTheBalanceAllowsThenDeals)
{
    // (state, bet) after each frame from the key on: the table clears, one bet-one a frame, then the deal
    // by the key's last step (state 1) or, at a stake of 5, by itself (state 2).
    struct { int stake, balance; std::vector<std::pair<int, int>> frames; } cases[] = {
        { 5, 3, { { 16, 0 }, { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 3 }, { 2, 3 } } },
        { 5, 100, { { 16, 0 }, { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 0, 5 }, { 2, 5 }, { 2, 5 } } },
        { 2, 100, { { 16, 0 }, { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } } },
        { 1, 1, { { 16, 0 }, { 0, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE("stake " + std::to_string(c.stake) + ", balance " + std::to_string(c.balance));
        InitGAME();
        Frame();
        // The stake is built with single clicks so that the hand is played at exactly this stake,
        // which the repeat then takes up. At 5 the deal starts by itself in the frame of the deal
        // click, and RunTo ends in holding either way.
        for (int n = 0; n < c.stake; n++)
            Click(CTL_BETONE);
        Click(CTL_DEAL);
        RunTo(7);
        Click(CTL_DEAL);
        ASSERT_LT(RunTo(15), 100000);
        // The balance is set after the hand has been paid, so whatever the random cards won does
        // not affect the case.
        credits = c.balance;
        played.clear();

        Press(SDLK_SPACE);
        // The frame of the key press is the first entry, so the lists start with state 16. For
        // stake 2 the key's frame gives 16, the next clears to 0 with nothing staked, two frames
        // raise the stake to 1 and 2, and then the deal runs through 1 and 2.
        std::vector<std::pair<int, int>> seen = { { gameSTATUS, bet } };
        while (seen.size() < c.frames.size()) {
            Frame();
            seen.push_back({ gameSTATUS, bet });
        }
        EXPECT_EQ(seen, c.frames);
        // A stake of 5 against a balance of 3 takes 3, leaves 0 and is dealt at 3. The expected
        // sounds follow from the same number: one nextHand, then three clicks.
        int taken = std::min(c.stake, c.balance);
        EXPECT_EQ(credits, c.balance - taken);
        std::vector<Sound> expected(taken, click);
        expected.insert(expected.begin(), nextHand);
        EXPECT_EQ(played, expected) << "the next hand's sound, then as many bet-one clicks";
        EXPECT_EQ(keystake, -1);
    }
}

TEST_F(Play, AClickOrAKeyTakesOverFromARepeatStake)
{
    for (bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "a key" : "a click");
        InitGAME();
        Frame();
        Click(CTL_MAXBET);
        RunTo(7);
        Click(CTL_DEAL);
        RunTo(15);
        Press(SDLK_RETURN);
        Frame();
        // Two frames after the key the table is cleared and the first credit staked, with four
        // more and the deal still to come: the moment to interrupt.
        Frame();
        ASSERT_EQ(bet, 1);
        byKey ? Press(SDLK_q) : Frame(320, 300, 1);
        // Twenty frames are far more than the remaining steps need, so a repeat stake that was
        // still running would show up as a higher stake or a deal.
        for (int n = 0; n < 20; n++)
            Frame();
        EXPECT_EQ(bet, 1);
        EXPECT_EQ(gameSTATUS, 0) << "no deal without the player";
    }
}

// Random play where, now and then, a key's frame is played twice from the same table: once with the key, once
// with the click it stands for. Both leave the same table behind: a key can do nothing its click could not.
TEST_F(Play, KeysDoWhatTheirClicksDo)
{
    SoundObserver = Record;
    std::mt19937 gen(31337);
    std::uniform_real_distribution<float> unit(0, 1);
    struct { int key; float x, y; } pairs[] = {
        { SDLK_1, placeX[1], PLACE_Y }, { SDLK_2, placeX[2], PLACE_Y }, { SDLK_3, placeX[3], PLACE_Y },
        { SDLK_KP4, placeX[4], PLACE_Y }, { SDLK_5, placeX[5], PLACE_Y },
        { SDLK_b, controlX[CTL_BETONE], controlY[CTL_BETONE] }, { SDLK_m, controlX[CTL_MAXBET], controlY[CTL_MAXBET] },
        { SDLK_n, controlX[CTL_NEXT], controlY[CTL_NEXT] }, { SDLK_SPACE, controlX[CTL_DEAL], controlY[CTL_DEAL] },
        { SDLK_RETURN, controlX[CTL_DEAL], controlY[CTL_DEAL] }, { SDLK_i, controlX[CTL_INFO], controlY[CTL_INFO] },
    };
    std::set<std::pair<int, int>> compared;  // (key, state) pairs met
    int differed = 0;
    for (int frame = 0; frame < 60000; frame++) {
        realfps = 15 + unit(gen) * 485;
        // Game over, and now and then an empty staking table, starts again with 1 to 12 credits.
        // Such small balances bring up refused maximum stakes and last credits, which 100 credits
        // would rarely reach.
        if (gameSTATUS == 17 || (gameSTATUS == 0 && bet == 0 && unit(gen) < 0.02f)) {
            InitGAME();
            credits = 1 + (int)(unit(gen) * 12);
        }
        if (unit(gen) > 0.2f) {
            Frame();
            continue;
        }
        auto& p = pairs[(int)(unit(gen) * (sizeof(pairs) / sizeof(pairs[0])))];
        // Emptied before the snapshot, so that the two runs compare only the sounds of this one
        // frame.
        played.clear();
        Table before = Now();
        unsigned seed = gen();
        // Space and Return in the result, as the frame's handlers leave it, are the repeat stake, whose first
        // step is the next hand.
        srand(seed);
        // A trial run of the handlers alone, undone by Restore. It is needed because a hand can
        // reach the result inside this very frame, before the key is looked at; the state before
        // the frame would then name the wrong click as the key's equivalent.
        PlayStateHandlers();
        bool result = gameSTATUS == 15;
        Restore(before);
        float x = p.x, y = p.y;
        if (result && (p.key == SDLK_SPACE || p.key == SDLK_RETURN))
            x = controlX[CTL_NEXT], y = controlY[CTL_NEXT];
        srand(seed);
        Frame(x, y, 1);
        Table byClick = Now();
        Restore(before);
        // The same seed is set before each of the runs, so a shuffle that falls in this frame
        // gives both the same deck.
        srand(seed);
        compared.insert({ p.key, gameSTATUS });
        int state = gameSTATUS;
        Press(p.key);
        Table byKey = Now();
        if (!(byKey == byClick)) {
            differed++;
            ADD_FAILURE() << "key " << p.key << " in state " << state << ": balance, stake, state " << byKey.ints[0]
                          << " " << byKey.ints[1] << " " << byKey.ints[2] << " by key, " << byClick.ints[0] << " "
                          << byClick.ints[1] << " " << byClick.ints[2] << " by click";
            if (differed > 5)
                break;
        }
        // The info control leaves the table's status, and Space or Return in the result starts a
        // repeat stake that would go on over the following frames. The snapshot does not include
        // keystake, so it is dropped by hand.
        applicationstatus = 1;
        keystake = -1;
    }
    // Guards against an empty success: the comparison proves little unless the main keys were
    // really pressed in staking, flight, holding, draw and result.
    for (int state : { 0, 2, 7, 9, 15 })
        for (int key : { SDLK_1, SDLK_b, SDLK_SPACE, SDLK_n })
            EXPECT_EQ(compared.count({ key, state }), 1u) << "key " << key << " never met state " << state;
}

// Many hands at random frame rates with random clicks, holding the table's invariants after every frame.
TEST_F(Play, RandomPlayKeepsTheInvariants)
{
    SoundObserver = nullptr;
    std::mt19937 gen(20240607);
    std::uniform_real_distribution<float> rate(15, 500), anyX(-10, 650), anyY(-10, 520), unit(0, 1);
    std::uniform_int_distribution<int> pick(0, 12);
    float left[CTL_COUNT], right[CTL_COUNT], top[CTL_COUNT], bottom[CTL_COUNT];
    const float menuLeft[3] = { 283, 403, 523 };
    // Rebuilds the rectangles so that random points can be spread over a whole control and not
    // just its centre. The three menu controls are 112 wide and 46 high; the others are squares
    // around their centre, with a smaller or larger half for info.
    for (int c = 0; c < CTL_COUNT; c++) {
        float half = c == CTL_INFO ? I : B;
        left[c] = c < 3 ? menuLeft[c] : controlX[c] - half;
        right[c] = c < 3 ? menuLeft[c] + 112 : controlX[c] + half;
        top[c] = c < 3 ? 467 : controlY[c] - half;
        bottom[c] = c < 3 ? 513 : controlY[c] + half;
    }

    auto inside = [&](int control, float x, float y) {
        return x > left[control] && x < right[control] && y > top[control] && y < bottom[control];
    };

    int evaluations = 0, newGames = 0, gameOvers = 0;
    std::set<int> statesSeen;
    for (int frame = 0; frame < 300000; frame++) {
        realfps = rate(gen);
        float x, y;
        int target = pick(gen);  // 0..7 a control, 8..12 a place
        // A quarter of the points fall anywhere on the screen or slightly beyond its edges; the
        // others aim at a control or place, so that hits are frequent enough to play whole hands.
        if (unit(gen) < 0.25f) {
            x = anyX(gen);
            y = anyY(gen);
        } else if (target < CTL_COUNT) {
            x = left[target] + unit(gen) * (right[target] - left[target]);
            y = top[target] + unit(gen) * (bottom[target] - top[target]);
        } else {
            x = placeX[target - 7] - PLACE_HALF_W + unit(gen) * 2 * PLACE_HALF_W;
            y = PLACE_Y - PLACE_HALF_H + unit(gen) * 2 * PLACE_HALF_H;
        }
        // The web page is tested on its own: here it would only spawn thousands of openers. A new game now
        // and then, and always soon after a game over, lets hands run to their end.
        bool rareNewGame = gameSTATUS == 17 ? unit(gen) < 0.05f : unit(gen) < 0.0002f;
        // Unwanted targets are moved off the table, also when the point came from the free
        // quarter; a rare new game then sets its own point after this.
        if (inside(CTL_WEB, x, y) || (inside(CTL_NEWGAME, x, y) && !rareNewGame))
            x = -100;
        if (rareNewGame) {
            x = controlX[CTL_NEWGAME];
            y = controlY[CTL_NEWGAME];
        }
        // A click while the cards move completes them: rare there, so that every state is seen at a frame's end.
        float clicks = PlayStates[gameSTATUS].waits ? 0.3f : 0.002f;
        int clicked = unit(gen) < clicks ? 1 : (unit(gen) < 0.5f ? -1 : 0);
        // A short balance now and then, so that game over comes round too.
        if (gameSTATUS == 0 && bet == 0 && unit(gen) < 0.0005f)
            credits = 1 + (int)(unit(gen) * 12);

        // Taken after the balance may have been changed above, so that the totals compared below
        // contain only what the play itself did.
        int stateBefore = gameSTATUS, betBefore = bet, totalBefore = credits + bet;
        Mousex = x;
        Mousey = y;
        mouseclick = clicked;
        // Handlers and controls are called apart, in the order of a frame, so that the money can
        // be checked between them. Staking only moves credits from balance to stake and keeps
        // their sum; the evaluation alone may change it.
        PlayStateHandlers();
        // a click while the draw's cards move completes it, to the pay
        bool evaluated = stateBefore >= 8 && stateBefore <= 13 && (gameSTATUS == 15 || gameSTATUS == 17);
        int totalAfterHandlers = credits + bet;
        if (evaluated) {
            evaluations++;
            EXPECT_GE(creditwon, 0);
            // The stake is spent and the win added. With 95 credits and a stake of 5, a win of 10
            // must give 100 + 10 - 5 = 105.
            ASSERT_EQ(totalAfterHandlers, totalBefore + creditwon - betBefore) << "frame " << frame;
        } else {
            ASSERT_EQ(totalAfterHandlers, totalBefore) << "frame " << frame << " state " << stateBefore;
        }
        PlayControls();
        // during a hand only a second click asks for the new game
        bool newGame = (gamerequest & REQUEST_NEW_GAME) != 0;
        ActOnRequests();
        if (newGame) {
            newGames++;
            ASSERT_EQ(credits + bet, 100);
        } else {
            ASSERT_EQ(credits + bet, totalAfterHandlers) << "frame " << frame;
        }
        if (gameSTATUS == 17 && stateBefore != 17)
            gameOvers++;
        // Random clicks also hit quit and info, and their effects are undone so that the play goes
        // on at the table.
        done = 0;
        applicationstatus = 1;
        statesSeen.insert(gameSTATUS);

        ASSERT_GE(credits, 0) << "frame " << frame;
        ASSERT_GE(bet, 0);
        ASSERT_LE(bet, 5);
        ASSERT_GE(gameSTATUS, 0);
        ASSERT_LE(gameSTATUS, 17);
        ASSERT_GE(takeposition, 1);
        ASSERT_LE(takeposition, 11) << "frame " << frame;
        // One set spans the cards lying and flying at all five places, so a card dealt twice is
        // caught even when one copy is still in the air. Two values may repeat: -1 for no card and
        // 200, which names no particular one, since faces are 201 to 252.
        std::set<int> cards;
        for (int i = 1; i <= 5; i++) {
            for (int card : { cardonTABLE[i], cardFLYING[i] }) {
                if (card == -1 || card == 200)
                    continue;
                ASSERT_GE(card, 201);
                ASSERT_LE(card, 252);
                ASSERT_TRUE(cards.insert(card).second) << "card " << card << " twice, frame " << frame;
            }
            ASSERT_TRUE(cardonTABLE[i] == -1 || cardonTABLE[i] >= 201) << "place " << i;
        }
    }
    // Without these minimums the loop could pass while hardly playing: too few hands paid or games
    // restarted would leave the rules above untested.
    EXPECT_GT(evaluations, 100);
    EXPECT_GT(newGames, 10);
    EXPECT_GT(gameOvers, 0);
    for (int passing : { 4, 6, 12, 14 })
        EXPECT_EQ(statesSeen.count(passing), 0u) << "state " << passing << " never ends a frame";
    // States run from 0 to 17, which is 18, and the four passing ones are left out.
    EXPECT_EQ(statesSeen.size(), 14u) << "every other state is seen at the end of some frame";
    printf("%d evaluations, %d new games, %d game overs\n", evaluations, newGames, gameOvers);
}

TEST_F(Play, APressWhileTheCardsMoveEndsWhereWaitingWouldHaveEnded)
{
    // Each phase of the deal (from 1) and of the draw (from 8) that ends a frame, at its start and part-way, at
    // each speed; pressed with a click on the felt, on a card's place, on deal / draw, and with two keys.
    struct { int state, frames, speed; } phases[] = {
        { 1, 0, 1 }, { 2, 0, 1 }, { 2, 20, 1 }, { 3, 0, 1 }, { 3, 4, 1 }, { 5, 0, 1 }, { 5, 6, 1 },
        { 8, 0, 1 }, { 9, 0, 1 }, { 9, 10, 1 }, { 10, 0, 1 }, { 11, 0, 1 }, { 13, 0, 1 }, { 13, 5, 1 },
        { 2, 5, 2 }, { 9, 3, 2 }, { 2, 3, 3 }, { 5, 1, 3 }, { 10, 2, 3 }, { 13, 1, 3 },
    };
    struct { const char* what; float x, y; int key; } presses[] = {
        { "a click on the felt", 20, 300, 0 },
        { "a click on place 2", placeX[2], PLACE_Y, 0 },
        { "a click on deal / draw", DEAL_X, DEAL_Y, 0 },
        { "space", -100, -100, SDLK_SPACE },
        { "the hold key of place 1", -100, -100, SDLK_1 },
    };
    // Replays the same hand from the same seed up to a given point, so that waiting and each kind
    // of press start from equal tables. Recording begins only at that point, which limits the
    // comparison to the sounds of the stretch that is cut short.
    auto reach = [&](int state, int frames) {
        srand(99);
        SoundObserver = nullptr;
        InitGAME();
        Frame();
        credits = 40;  // a balance that a paid hand changes, and no stake of 5 that deals by itself
        Click(CTL_BETONE);
        Click(CTL_BETONE);
        Click(CTL_DEAL);
        if (state >= 8) {
            RunTo(PLAY_HOLDING);
            ClickPlace(2);
            ClickPlace(4);
            Click(CTL_DEAL);
        }
        // For states 1 and 8 this runs no frame, as the deal click has just set them.
        RunTo(state);
        for (int n = 0; n < frames; n++)
            Frame();
        played.clear();
        SoundObserver = Record;
    };
    for (auto& ph : phases) {
        SetSetting(&Settings::speed, ph.speed);
        // Cards set moving by the deal come to rest in holding, those of the draw in the result.
        int rest = ph.state < PLAY_HOLDING ? PLAY_HOLDING : PLAY_RESULT;
        reach(ph.state, ph.frames);
        ASSERT_EQ(gameSTATUS, ph.state) << "state " << ph.state << " ends a frame";
        RunTo(rest);
        // Both sides get one more frame after coming to rest, so that the resting state's own
        // handler has run before the tables are compared.
        Frame();
        Table waited = Now();
        for (auto& p : presses) {
            SCOPED_TRACE(std::string(p.what) + " in state " + std::to_string(ph.state) + ", " +
                         std::to_string(ph.frames) + " frames in, speed " + std::to_string(ph.speed));
            reach(ph.state, ph.frames);
            // Exactly one kind of input is given: a key with no mouse click, or a click with no
            // key. The click on place 2 and the key of place 1 must also leave the holds alone,
            // although the play reaches holding in that frame; HOLDcard is part of the comparison.
            Frame(p.x, p.y, p.key ? 0 : 1, p.key);
            EXPECT_EQ(gameSTATUS, rest) << "completed in the frame of the press";
            Frame();
            EXPECT_TRUE(Now() == waited) << "the cards, the deck, the pay and the sounds of waiting";
        }
    }
    // Settings outlast the test, so the speed the other tests count on is put back.
    SetSetting(&Settings::speed, 1);
}

TEST_F(Play, NewGameAndQuitDuringAHandAskOnce)
{
    enum Step { NEW_GAME, QUIT, ELSEWHERE, F2, OTHER_KEY, WAIT_2S, WAIT_5S };
    enum Where { HOLDING, STAKED, DEALING, NOTHING_STAKED, RESULT, GAME_OVER };
    // After the steps come the expected outcome: whether a new game started, whether quit was
    // asked for, and which control is still waiting for its second press, or -1. A second press
    // confirms only its own control: quit followed by new game turns the question into one about
    // the new game. F2 and the new game control count as the same.
    struct { Where where; std::vector<Step> steps; bool newGame, quit; int asking; } cases[] = {
        { HOLDING, { NEW_GAME }, false, false, CTL_NEWGAME },
        { HOLDING, { NEW_GAME, NEW_GAME }, true, false, -1 },
        { HOLDING, { NEW_GAME, WAIT_2S, NEW_GAME }, true, false, -1 },
        { HOLDING, { NEW_GAME, WAIT_5S }, false, false, -1 },
        { HOLDING, { NEW_GAME, WAIT_5S, NEW_GAME }, false, false, CTL_NEWGAME },
        { HOLDING, { NEW_GAME, ELSEWHERE, NEW_GAME }, false, false, CTL_NEWGAME },
        { HOLDING, { NEW_GAME, OTHER_KEY }, false, false, -1 },
        { HOLDING, { NEW_GAME, OTHER_KEY, NEW_GAME }, false, false, CTL_NEWGAME },
        { HOLDING, { F2 }, false, false, CTL_NEWGAME },
        { HOLDING, { F2, F2 }, true, false, -1 },
        { HOLDING, { NEW_GAME, F2 }, true, false, -1 },
        { HOLDING, { F2, NEW_GAME }, true, false, -1 },
        { HOLDING, { QUIT }, false, false, CTL_QUIT },
        { HOLDING, { QUIT, QUIT }, false, true, -1 },
        { HOLDING, { QUIT, NEW_GAME }, false, false, CTL_NEWGAME },
        { HOLDING, { NEW_GAME, QUIT }, false, false, CTL_QUIT },
        { HOLDING, { QUIT, F2 }, false, false, CTL_NEWGAME },
        { HOLDING, { QUIT, ELSEWHERE, QUIT }, false, false, CTL_QUIT },
        { STAKED, { NEW_GAME, NEW_GAME }, true, false, -1 },
        { STAKED, { QUIT }, false, false, CTL_QUIT },
        { DEALING, { NEW_GAME }, false, false, CTL_NEWGAME },
        { DEALING, { F2, F2 }, true, false, -1 },
        { NOTHING_STAKED, { NEW_GAME }, true, false, -1 },
        { NOTHING_STAKED, { F2 }, true, false, -1 },
        { NOTHING_STAKED, { QUIT }, false, true, -1 },
        { RESULT, { NEW_GAME }, true, false, -1 },
        { RESULT, { QUIT }, false, true, -1 },
        { GAME_OVER, { F2 }, true, false, -1 },
        { GAME_OVER, { QUIT }, false, true, -1 },
    };
    const char* whereName[] = { "holding", "staked", "dealing", "nothing staked", "the result", "game over" };
    for (size_t n = 0; n < sizeof(cases) / sizeof(cases[0]); n++) {
        auto& c = cases[n];
        SCOPED_TRACE("case " + std::to_string(n) + " at " + whereName[c.where]);
        InitGAME();
        Frame();
        done = 0;
        if (c.where == STAKED)
            Click(CTL_BETONE);
        if (c.where == HOLDING || c.where == DEALING || c.where == RESULT)
            Click(CTL_MAXBET);
        if (c.where == DEALING)
            RunTo(PLAY_BACKS_FALL);
        if (c.where == HOLDING || c.where == RESULT)
            RunTo(PLAY_HOLDING);
        if (c.where == RESULT) {
            Click(CTL_DEAL);
            RunTo(PLAY_RESULT);
        }
        // Game over is set directly instead of being played out; the frame after it lets its
        // handler set the control flags.
        if (c.where == GAME_OVER) {
            credits = 0;
            gameSTATUS = PLAY_GAME_OVER;
            Frame();
        }
        int status = gameSTATUS, balance = credits, stake = bet;
        played.clear();
        for (Step step : c.steps) {
            switch (step) {
            case NEW_GAME: Click(CTL_NEWGAME); break;
            case QUIT: Click(CTL_QUIT); break;
            case ELSEWHERE: Frame(20, 300, 1); break;
            case F2: Press(SDLK_F2); break;
            case OTHER_KEY: Press(SDLK_x); break;
            // The waits count frames at the 64 per second that SetUp chose. The question must
            // outlive 128 frames and be gone after 320.
            case WAIT_2S: for (int f = 0; f < 2 * 64; f++) Frame(); break;
            case WAIT_5S: for (int f = 0; f < 5 * 64; f++) Frame(); break;
            }
            // a frame between the presses, as a player's fastest double click leaves
            Frame();
        }
        // The sound is the evidence of a new game, because with nothing staked the balance, stake
        // and state look the same before and after.
        bool started = std::find(played.begin(), played.end(), newGame) != played.end();
        EXPECT_EQ(started, c.newGame) << "new game";
        EXPECT_EQ(done != 0, c.quit) << "quit";
        EXPECT_EQ(confirming, c.asking) << "still asking";
        // A hand being dealt is left out, as its cards move on during these frames whether or not
        // a question is asked.
        if (!c.newGame && c.where != DEALING) {
            EXPECT_EQ(gameSTATUS, status) << "the hand stands as it was";
            EXPECT_EQ(credits, balance);
            EXPECT_EQ(bet, stake);
        }
        if (c.newGame) {
            EXPECT_EQ(credits, 100);
            EXPECT_EQ(bet, 0);
            EXPECT_EQ(gameSTATUS, PLAY_STAKING);
        }
        // A question left open by this case would let the first press of the next one count as its
        // confirmation.
        confirming = -1;
        done = 0;
    }
}

// A hand's result keeps its row flashing until another game is chosen: that game did not pay it.
TEST_F(Play, ChoosingAnotherGameOnAResultStopsItsRowFlashing)
{
    // Starting from the first game gives the step to game 1 below a known starting point.
    SetSetting(&Settings::game, 0);
    DealToHolding();
    Click(CTL_DEAL);
    ASSERT_LT(RunTo(PLAY_RESULT), 100000);
    lastHand = HAND_FULL_HOUSE;  // whatever the cards made: a class every game's table pays
    ASSERT_GE(FlashingPayRow(settings.game, gameSTATUS, lastHand), 0);
    ChooseGame(0);
    EXPECT_GE(FlashingPayRow(settings.game, gameSTATUS, lastHand), 0) << "the same game: the row still flashes";
    ChooseGame(1);
    EXPECT_EQ(settings.game, 1);
    EXPECT_EQ(FlashingPayRow(settings.game, gameSTATUS, lastHand), -1) << "another game's table";
    // The argument is a step from the present game: 0 stays, 1 led from game 0 to game 1, and -1
    // returns to game 0 for the tests that follow.
    ChooseGame(-1);
}

}  // namespace

// The pay table's lit column follows the stake, and at the result the stake the hand was played at; the row that
// flashes is the class the hand made, in every game and only at the result.
TEST(PayTableInView, LitColumnAndFlashingRowFollowTheStakeAndTheHand)
{
    // The second argument is the present stake and the third the stake last played. While staking
    // the old stake of 3 must not show through; at the result the present stake is already 0, so
    // the column comes from the third.
    for (int stake = 0; stake <= MAX_BET; stake++) {
        EXPECT_EQ(LitPayColumn(PLAY_STAKING, stake, 3), stake) << "staking " << stake;
        EXPECT_EQ(LitPayColumn(PLAY_HOLDING, stake, stake), stake);
        EXPECT_EQ(LitPayColumn(PLAY_RESULT, 0, stake), stake) << "the result lights the stake played";
    }
    EXPECT_EQ(LitPayColumn(PLAY_STAKING, 0, 4), 0) << "nothing staked yet: no column";
    // A last stake beyond the table's columns lights none, the same answer as for no stake.
    EXPECT_EQ(LitPayColumn(PLAY_RESULT, 0, MAX_BET + 1), 0);
    for (int game = 0; game < GAME_COUNT; game++) {
        Hand rows[HAND_COUNT];
        int count = PayRows(game, rows);
        for (int h = 0; h < HAND_COUNT; h++) {
            // A class belongs to a game's table if it pays anything at a stake of 1. For the
            // others the row must be -1 even at the result, and for paying ones the row found must
            // lead back to the same class through PayRows.
            bool pays = GamePay(game, (Hand)h, 1) > 0;
            int row = FlashingPayRow(game, PLAY_RESULT, h);
            EXPECT_EQ(row >= 0, pays) << gameTABLE[game].key << " class " << h;
            if (row >= 0) {
                EXPECT_EQ(rows[row], h);
            }
            EXPECT_EQ(FlashingPayRow(game, PLAY_HOLDING, h), -1) << "flashes only at the result";
        }
        // Equal pays may stand next to each other in either order, so neighbours are only required
        // not to increase.
        for (int r = 1; r < count; r++)
            EXPECT_GE(GamePay(game, rows[r - 1], MAX_BET), GamePay(game, rows[r], MAX_BET))
                << "highest pay at the maximum stake first";
    }
}
