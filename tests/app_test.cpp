// Frame loop input, the colour phase, the frame-rate estimate, helpers and the message table, without a window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/loop.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/random.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

namespace {

// SDL_Event is a union in which type overlays button.type, so both assignments write the same
// byte. The position stays at 0, 0, which lies inside the window, so such a press doesn't count as
// one beyond it.
SDL_Event Button(Uint8 type, Uint8 button)
{
    SDL_Event e;
    // The event is a local with no initial value; without the clearing, fields a test doesn't set
    // would hold stack leftovers.
    memset(&e, 0, sizeof(e));
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    return e;
}

// The casts to Uint16 match SDL's unsigned button coordinates, so a position left of or above the
// window can't be passed as a negative number; -1 would arrive as 65535, a value the window-edge
// cases below use.
SDL_Event ButtonAt(Uint8 type, Uint8 button, int x, int y)
{
    SDL_Event e = Button(type, button);
    e.button.x = (Uint16)x;
    e.button.y = (Uint16)y;
    return e;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event e;
    memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = (Uint16)x;
    e.motion.y = (Uint16)y;
    return e;
}

// Sets the key symbol alone; modifiers, scancode and unicode stay 0. A KEYDOWN built here with no
// KEYUP before the next one of the same symbol is how the tests imitate auto-repeat.
SDL_Event Key(Uint8 type, int sym)
{
    SDL_Event e;
    memset(&e, 0, sizeof(e));
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = (SDLKey)sym;
    return e;
}

// One frame's input: the events, then the click derivation and the key press as the loop does them.
void Frame(std::initializer_list<SDL_Event> events)
{
    // All events go in before the click is derived, so a press and its release in one list are
    // seen by a single DeriveFrameClick. NextKeyPress then hands out at most one waiting key
    // press, so several presses in one list need several frames to come out.
    for (const SDL_Event& e : events)
        HandleEvent(e);
    DeriveFrameClick();
    NextKeyPress();
}

// A table frame at rest in play state `state` (gameSTATUS), with the enable flags its handlers give.
KeyContext Table(int state, int bet = 1, int credits = 50)
{
    // Everything not set below stays false or 0, including choose and fullscreen, so no case built
    // from this helper can choose a game unless it sets choose itself. State 0 is staking, 7
    // holding and 15 the result, as the flags below give them.
    KeyContext c = {};
    c.screen = SCREEN_TABLE;
    c.holding = state == 7;
    c.result = state == 15;
    c.betone = state == 0;
    // A maximum bet needs five credits here: with 5 the flag is set, with 4 it is not, whatever
    // the stake already is.
    c.maxbet = state == 0 && credits > 4;
    // Deal is open in two states: while staking with at least one credit bet, and while holding.
    // Table(0, 0) therefore has bet one enabled but deal disabled.
    c.deal = (state == 0 && bet > 0) || state == 7;
    c.next = state == 15;
    // Bit i - 1 stands for place i, as TableNow fills it, so 0x1f means all five places have a
    // card.
    c.cards = state >= 6 && state <= 15 ? 0x1f : 0;
    return c;
}

// Built on the holding state on purpose of the check: hold, deal and hint would all be open at the
// table, so a case that yields KEY_TABLE shows that the screen decides before the play flags do.
KeyContext Info(bool full = false)
{
    KeyContext c = Table(7);
    c.screen = SCREEN_INFO;
    c.fullscreen = full;
    return c;
}

// The input state is global and outlives each test, so it is put back here. Tests with several
// cases also call SetUp by hand between them. The pointer position is not reset; a test that
// depends on it has to set it.
struct InputTest : ::testing::Test {
    void SetUp() override
    {
        // MouseClick is the button now down, 2 for the right one; mouseclick is what the frame
        // makes of it: 1 in the frame of a click, -1 while that press lasts on, 0 at rest.
        MouseClick = 0;
        input.MousePressed = 0;
        mouseclick = 0;
        done = 0;
        input.keyqueued = 0;
        // A key still marked as held from an earlier case would make its next press count as an
        // auto-repeat.
        memset(input.keyheld, 0, sizeof(input.keyheld));
    }
};

}  // namespace

// DeriveClick takes the button now down, the previous mouseclick and whether a left press was
// latched in this frame's events. Without a latch a click lasts one frame: from 1 it goes to -1
// whatever the button, and from -1 back to 0 once no button is down.
TEST(Click, TransitionTable)
{
    struct { int before, button, after; } cases[] = {
        {0, 0, 0}, {0, 2, 0}, {0, 1, 1},
        {1, 0, -1}, {1, 1, -1}, {1, 2, -1},
        {-1, 0, 0}, {-1, 1, -1}, {-1, 2, -1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(DeriveClick(c.button, c.before, 0), c.after) << "before " << c.before << " button " << c.button;
        // a press latched in the frame's events is a click whatever came before and whatever the button is now
        EXPECT_EQ(DeriveClick(c.button, c.before, 1), 1) << "before " << c.before << " button " << c.button;
    }
}

// Guards against a held button repeating its action: 1 in the first frame, -1 for as long as it
// stays down, and straight to 0 on release.
TEST_F(InputTest, HeldLeftButtonGivesOneClick)
{
    Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
    EXPECT_EQ(mouseclick, 1);
    for (int i = 0; i < 20; i++) {
        Frame({});
        EXPECT_EQ(mouseclick, -1);
    }
    Frame({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)});
    EXPECT_EQ(mouseclick, 0);
}

// Sequences of frames, each with the events that came before it, and mouseclick after each frame.
TEST_F(InputTest, EventSequencesWithinAndAcrossFrames)
{
    // Capitals are presses and small letters the matching releases. SDL 1.2 reports a wheel notch
    // as a button press and release, which is why the wheel can disturb a held left button.
    const SDL_Event L = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), l = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    const SDL_Event R = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), r = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    const SDL_Event W = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP), w = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP);
    // Clicks needs one entry for each inner list of frames, since the vector collected below has
    // one value a frame and the two are compared whole.
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<int> clicks;
    } cases[] = {
        {"press and release in one frame", {{L, l}, {}, {}}, {1, -1, 0}},
        {"press only, held, released", {{L}, {}, {}, {l}, {}}, {1, -1, -1, 0, 0}},
        {"release only", {{l}, {}}, {0, 0}},
        {"right press and release in one frame", {{R, r}, {}}, {0, 0}},
        {"right held", {{R}, {}, {r}}, {0, 0, 0}},
        {"wheel in one frame during a held left", {{L}, {}, {W, w}, {}, {l}, {L}}, {1, -1, 0, 0, 0, 1}},
        {"wheel in the batch of a tap", {{L, W, w, l}, {}}, {1, -1}},
        {"right in the batch of a tap", {{L, R, r, l}, {}}, {1, -1}},
        {"held, released and pressed again in one frame", {{L}, {}, {l, L}, {}}, {1, -1, 1, -1}},
        {"taps in two frames running", {{L, l}, {L, l}, {}}, {1, 1, -1}},
        {"two taps in one frame are one click", {{L, l, L, l}, {}}, {1, -1}},
    };
    // Two rows depend on the latch. In "held, released and pressed again" the button is down at
    // the end of both frames, so without it the value would stay -1; with it the third frame gives
    // 1. In "taps in two frames running" the second tap would otherwise be swallowed as the -1
    // that follows a click.
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> seen;
        for (const auto& events : c.frames) {
            // Done by hand because Frame takes an initializer list and the events here are in a
            // vector. The key step is left out, as no case has keys.
            for (const SDL_Event& e : events)
                HandleEvent(e);
            DeriveFrameClick();
            seen.push_back(mouseclick);
        }
        EXPECT_EQ(seen, c.clicks) << c.name;
    }
}

// A click acts where its press was: motion after the press, in its batch or in later frames, never moves it.
TEST_F(InputTest, AClickActsWhereItsPressWasHoweverThePointerSlides)
{
    InitGAME();
    // Felt is a point over no control, the other two lie on bet one and quit. The expected hover
    // values below depend on that, so moving a control on the screen can mean moving these points.
    const int felt[2] = { 320, 300 }, bet[2] = { (int)BETONE_X, (int)BETONE_Y }, quit[2] = { 459, 490 };
    auto M = [](const int* p) { return Motion(p[0], p[1]); };
    auto L = [](const int* p) { return ButtonAt(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, p[0], p[1]); };
    auto l = [](const int* p) { return ButtonAt(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, p[0], p[1]); };
    struct Step { int click, x, y, control; };  // after each frame; control hovered, -1 none
    // Each case needs as many steps in after as it has frames, because the loop indexes after by
    // the frame number.
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<Step> after;
    } cases[] = {
        {"felt slid to bet one in one batch", {{M(felt), L(felt), M(bet), l(bet)}, {}},
         {{1, felt[0], felt[1], -1}, {-1, bet[0], bet[1], CTL_BETONE}}},
        {"felt slid to quit in one batch", {{M(felt), L(felt), M(quit), l(quit)}},
         {{1, felt[0], felt[1], -1}}},
        {"bet one slid off in one batch", {{M(bet), L(bet), M(felt), l(felt)}},
         {{1, bet[0], bet[1], CTL_BETONE}}},
        {"bet one slid off across frames", {{M(bet), L(bet)}, {M(felt)}, {l(felt)}},
         {{1, bet[0], bet[1], CTL_BETONE}, {-1, felt[0], felt[1], -1}, {0, felt[0], felt[1], -1}}},
        {"felt slid to quit across frames", {{M(felt), L(felt)}, {M(quit)}, {l(quit)}},
         {{1, felt[0], felt[1], -1}, {-1, quit[0], quit[1], CTL_QUIT}, {0, quit[0], quit[1], CTL_QUIT}}},
        {"of two taps in a batch the first press counts", {{M(bet), L(bet), l(bet), M(quit), L(quit), l(quit)}},
         {{1, bet[0], bet[1], CTL_BETONE}}},
        {"a press with no motion before it", {{L(quit), l(quit)}}, {{1, quit[0], quit[1], CTL_QUIT}}},
        {"a press beyond the window", {{M(bet), ButtonAt(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 100)}},
         {{1, -100, -100, -1}}},
    };
    // In the first case the batch ends with the raw pointer on bet one, yet the click frame
    // reports felt's 320, 300 and no control. The next, empty frame has mouseclick -1 and the
    // pointer caught up on bet one, so bet one is hovered but not clicked.
    for (const Case& c : cases) {
        SetUp();
        // SetUp leaves the pointer alone. Starting outside the window makes sure that in "a press
        // with no motion before it" the hover on quit comes from the press's own position, not
        // from an earlier case.
        MouseX = MouseY = -100;
        for (size_t f = 0; f < c.frames.size(); f++) {
            for (const SDL_Event& e : c.frames[f])
                HandleEvent(e);
            DeriveFrameClick();
            const Step& s = c.after[f];
            EXPECT_EQ(mouseclick, s.click) << c.name << ", frame " << f;
            EXPECT_EQ(Mousex, s.x) << c.name << ", frame " << f;
            EXPECT_EQ(Mousey, s.y) << c.name << ", frame " << f;
            // Checks every control, not just the expected one, so two controls hovered at once
            // also fail. With s.control at -1 no index matches and all must be unhovered.
            for (int k = 0; k < CTL_COUNT; k++)
                EXPECT_EQ(ControlHovered(k), k == s.control) << c.name << ", frame " << f << ", control " << k;
        }
    }
}

// The right button is recorded in MouseClick as 2, but mouseclick stays 0 in the press frame and
// while it is held.
TEST_F(InputTest, RightButtonNeverClicks)
{
    Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(MouseClick, 2);
    EXPECT_EQ(mouseclick, 0);
    Frame({});
    EXPECT_EQ(mouseclick, 0);
}

// One button value is kept for the whole mouse, so pressing another button replaces the left one
// and its release leaves nothing down, even with the left finger still on its button. A new click
// then needs a fresh left press.
TEST_F(InputTest, OtherButtonEndsHeldLeftUntilReleasedAndPressedAgain)
{
    for (Uint8 other : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP}) {
        SetUp();
        Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
        Frame({});
        ASSERT_EQ(mouseclick, -1);
        Frame({Button(SDL_MOUSEBUTTONDOWN, other)});
        // The right button keeps mouseclick at -1, because DeriveClick leaves -1 in place while
        // button 2 is down; the middle button and the wheel end the hold at once.
        EXPECT_EQ(mouseclick, other == SDL_BUTTON_RIGHT ? -1 : 0) << "button " << (int)other;
        Frame({Button(SDL_MOUSEBUTTONUP, other)});
        EXPECT_EQ(mouseclick, 0);
        Frame({});  // left still physically down: no new click
        EXPECT_EQ(mouseclick, 0);
        Frame({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)});
        Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
        EXPECT_EQ(mouseclick, 1) << "button " << (int)other;
    }
}

TEST_F(InputTest, OnlyMotionMovesThePointerAndQuitSetsDone)
{
    // The fixture doesn't set the pointer, so these two lines expect the value the program starts
    // with or an earlier test left. A test placed before this one must leave the pointer at -100,
    // -100.
    EXPECT_EQ(MouseX, -100);
    EXPECT_EQ(MouseY, -100);
    HandleEvent(Motion(123, 45));
    SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    // The press is put far from the last motion, so if HandleEvent copied a button event's
    // position into MouseX and MouseY, 500 and 400 would show up instead of 123 and 45.
    down.button.x = 500;
    down.button.y = 400;
    HandleEvent(down);
    EXPECT_EQ(MouseX, 123);
    EXPECT_EQ(MouseY, 45);

    // A zeroed key press, with no key symbol, must not end the program; the quit event after it
    // must.
    SDL_Event key;
    memset(&key, 0, sizeof(key));
    key.type = SDL_KEYDOWN;
    HandleEvent(key);
    EXPECT_EQ(done, 0);
    SDL_Event quit;
    memset(&quit, 0, sizeof(quit));
    quit.type = SDL_QUIT;
    HandleEvent(quit);
    EXPECT_EQ(done, 1);
}

TEST_F(InputTest, BeyondTheWindowThePointerIsOverNoControl)
{
    // While the right button is held the pointer is reported below the window, where the bottom row's
    // rectangles still reach: a left click there at new game, quit or web page.
    InitGAME();
    for (int x : {339, 459, 579}) {
        SCOPED_TRACE(x);
        SetUp();
        Frame({Motion(x, 300), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)});
        // Row 512 is the first one below the window, whose last row is 511.
        Frame({Motion(x, 512), ButtonAt(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, 512)});
        // The press still counts as a click. What keeps it from acting is the pointer's place, so
        // the test has to make sure there is a click to be ignored.
        ASSERT_EQ(mouseclick, 1);
        // Hover is tested against the raw pointer as HandleEvent left it, -100, -100, instead of
        // relying on the position DeriveFrameClick chose for the click.
        Mousex = (float)MouseX;
        Mousey = (float)MouseY;
        for (int c = 0; c < CTL_COUNT; c++)
            EXPECT_FALSE(ControlHovered(c)) << "control " << c;
        PlayControls();
        EXPECT_EQ(done, 0);
    }

    // Window pixels are 0..639 by 0..511; motion, presses and releases beyond them all take the pointer out.
    struct { int x, y; bool inside; } cases[] = {
        {0, 0, true}, {639, 511, true}, {459, 480, true},
        {640, 480, false}, {459, 512, false}, {65535, 480, false}, {459, 65535, false},
    };
    // 640 and 512 are the first values past each edge. 65535 is -1 seen as an unsigned 16-bit
    // number, so it stands for a pointer just left of or above the window.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        HandleEvent(Motion(c.x, c.y));
        EXPECT_EQ(MouseX, c.inside ? c.x : -100);
        EXPECT_EQ(MouseY, c.inside ? c.y : -100);
        for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            // Brings the pointer back inside before each button event. An event inside then leaves
            // it at 459 even when its own x is 0 or 639, since buttons don't move it, while one
            // outside must send it to -100.
            HandleEvent(Motion(459, 480));
            HandleEvent(ButtonAt(type, SDL_BUTTON_LEFT, c.x, c.y));
            EXPECT_EQ(MouseX, c.inside ? 459 : -100);
        }
    }
}

// A press counts as a repeat when the key has had no release since its last press. The release in
// the last frame clears that mark, so the press behind it in the same batch is new.
TEST_F(InputTest, AKeyHeldAcrossFramesIsOnePressAndItsAutoRepeatIsMarked)
{
    Frame({Key(SDL_KEYDOWN, SDLK_1)});
    EXPECT_EQ(input.keypressed, SDLK_1);
    EXPECT_EQ(input.keyrepeat, 0);
    for (int i = 0; i < 5; i++) {
        Frame({});
        EXPECT_EQ(input.keypressed, 0) << "still held, frame " << i;
    }
    // The window system's auto-repeat: presses of a key that never went up.
    Frame({Key(SDL_KEYDOWN, SDLK_1)});
    EXPECT_EQ(input.keypressed, SDLK_1);
    EXPECT_EQ(input.keyrepeat, 1);
    Frame({Key(SDL_KEYUP, SDLK_1), Key(SDL_KEYDOWN, SDLK_1)});
    EXPECT_EQ(input.keypressed, SDLK_1);
    EXPECT_EQ(input.keyrepeat, 0) << "up and down again is a new press";
}

TEST_F(InputTest, PressesOfOneFrameComeOneAFrameInOrderAndAFloodIsCut)
{
    // The release of 1 comes before 1 would be handled a second time and must neither take a
    // waiting press out of the queue nor appear as a press.
    Frame({Key(SDL_KEYDOWN, SDLK_1), Key(SDL_KEYDOWN, SDLK_3), Key(SDL_KEYUP, SDLK_1), Key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_EQ(input.keypressed, SDLK_1);
    Frame({});
    EXPECT_EQ(input.keypressed, SDLK_3);
    Frame({});
    EXPECT_EQ(input.keypressed, SDLK_SPACE);
    Frame({});
    EXPECT_EQ(input.keypressed, 0);

    // Up to 64 presses within one frame are all kept, in order; beyond that a flood is cut.
    for (int burst : { 40, 64, 100 }) {
        SetUp();
        for (int n = 0; n < burst; n++) {
            // Letters repeat after 26, and each is released at once so that the second a is not an
            // auto-repeat of the first.
            HandleEvent(Key(SDL_KEYDOWN, SDLK_a + n % 26));
            HandleEvent(Key(SDL_KEYUP, SDLK_a + n % 26));
        }
        std::vector<int> got, expected;
        // Five frames more than there were presses: a press handed out twice, or one left over,
        // would lengthen the list and fail the comparison.
        for (int n = 0; n < burst + 5; n++) {
            Frame({});
            if (input.keypressed != 0)
                got.push_back(input.keypressed);
        }
        // For a burst of 100 the first 64 must come out and the last 36 be lost, so the last key
        // expected is n = 63, 63 % 26 = 11, the letter l. The oldest presses are the ones kept.
        for (int n = 0; n < std::min(burst, 64); n++)
            expected.push_back(SDLK_a + n % 26);
        EXPECT_EQ(got, expected) << "a burst of " << burst << " presses";
    }
}

TEST(KeyMap, EachKeyInEachState)
{
    KeyContext holdingFourCards = Table(7);
    holdingFourCards.cards = 0x1b;  // place 3 empty
    KeyContext full = Table(7);
    full.fullscreen = true;
    KeyContext loading = {};
    struct { int key; bool repeat; KeyContext now; int action; } cases[] = {
        { SDLK_1, false, Table(7), KEY_HOLD1 },
        { SDLK_5, false, Table(7), KEY_HOLD5 },
        { SDLK_KP2, false, Table(7), KEY_HOLD2 },
        { SDLK_KP5, false, Table(7), KEY_HOLD5 },
        { SDLK_1, true, Table(7), KEY_NONE },
        { SDLK_3, false, holdingFourCards, KEY_NONE },
        { SDLK_4, false, holdingFourCards, KEY_HOLD4 },
        { SDLK_6, false, Table(7), KEY_NONE },
        { SDLK_KP6, false, Table(7), KEY_NONE },
        { SDLK_1, false, Table(0), KEY_NONE },
        { SDLK_1, false, Table(5), KEY_NONE },
        { SDLK_2, false, Table(15), KEY_NONE },
        { SDLK_SPACE, false, Table(0, 1), KEY_DEAL },
        { SDLK_SPACE, false, Table(0, 0), KEY_NONE },
        { SDLK_RETURN, false, Table(7), KEY_DEAL },
        { SDLK_KP_ENTER, false, Table(7), KEY_DEAL },
        { SDLK_SPACE, true, Table(7), KEY_NONE },
        { SDLK_SPACE, false, Table(3), KEY_NONE },
        { SDLK_SPACE, false, Table(12), KEY_NONE },
        { SDLK_SPACE, false, Table(15), KEY_REPEAT },
        { SDLK_RETURN, false, Table(15), KEY_REPEAT },
        { SDLK_b, false, Table(0), KEY_BETONE },
        { SDLK_b, false, Table(7), KEY_NONE },
        { SDLK_m, false, Table(0, 0, 5), KEY_MAXBET },
        { SDLK_m, false, Table(0, 0, 4), KEY_NONE },
        { SDLK_n, false, Table(15), KEY_NEXT },
        { SDLK_n, false, Table(0), KEY_NONE },
        { SDLK_i, false, Table(3), KEY_INFO },
        { SDLK_F1, false, Table(0), KEY_INFO },
        { SDLK_q, false, Table(0), KEY_NONE },
        { SDLK_h, false, Table(7), KEY_HINT },
        { SDLK_h, true, Table(7), KEY_NONE },
        { SDLK_h, false, Table(0), KEY_NONE },
        { SDLK_h, false, Table(5), KEY_NONE },
        { SDLK_h, false, Table(15), KEY_NONE },
        { SDLK_t, false, Table(0), KEY_TRAINER },
        { SDLK_t, false, Table(9), KEY_TRAINER },
        { SDLK_t, false, Table(15), KEY_TRAINER },
        { SDLK_t, true, Table(7), KEY_NONE },
        { SDLK_s, false, Table(7), KEY_SOUND },
        { SDLK_s, true, Table(7), KEY_NONE },
        { SDLK_F11, false, Table(9), KEY_FULLSCREEN },
        { SDLK_F11, false, full, KEY_FULLSCREEN },
        { SDLK_ESCAPE, false, Table(7), KEY_MENU },
        { SDLK_F10, false, Table(7), KEY_MENU },
        { SDLK_ESCAPE, false, full, KEY_WINDOW },
        // the info screen: any key goes back to the table, but the setting keys keep their meaning
        { SDLK_x, false, Info(), KEY_TABLE },
        { SDLK_SPACE, false, Info(), KEY_TABLE },
        { SDLK_i, false, Info(), KEY_TABLE },
        { SDLK_1, false, Info(), KEY_TABLE },
        { SDLK_x, true, Info(), KEY_NONE },
        { SDLK_LSHIFT, false, Info(), KEY_NONE },
        { SDLK_RALT, false, Info(), KEY_NONE },
        { SDLK_CAPSLOCK, false, Info(), KEY_NONE },
        { SDLK_s, false, Info(), KEY_SOUND },
        { SDLK_t, false, Info(), KEY_TABLE },
        { SDLK_h, false, Info(), KEY_TABLE },
        { SDLK_F11, false, Info(), KEY_FULLSCREEN },
        { SDLK_ESCAPE, false, Info(), KEY_NONE },
        { SDLK_ESCAPE, false, Info(true), KEY_WINDOW },
        // before the pictures are loaded nothing plays
        { SDLK_SPACE, false, loading, KEY_NONE },
        { SDLK_x, false, loading, KEY_NONE },
        { SDLK_s, false, loading, KEY_SOUND },
        { 0, false, Table(7), KEY_NONE },
    };
    for (auto& c : cases)
        EXPECT_EQ(KeyMap(c.key, c.repeat, c.now), c.action)
            << "key " << c.key << (c.repeat ? " repeated" : "") << " screen " << c.now.screen
            << (c.now.holding ? " holding" : "") << (c.now.result ? " result" : "");
}

TEST(KeyMap, GameOverAnswersOnlyTheInfoSoundTrainerAndScreenKeys)
{
    KeyContext over = Table(17);
    over.cards = 0x1f;
    for (bool full : { false, true }) {
        over.fullscreen = full;
        for (int key = 1; key < 512; key++) {
            int action = KeyMap(key, false, over);
            int expected = KEY_NONE;
            if (key == SDLK_i || key == SDLK_F1)
                expected = KEY_INFO;
            else if (key == SDLK_s)
                expected = KEY_SOUND;
            else if (key == SDLK_t)
                expected = KEY_TRAINER;
            else if (key == SDLK_F11)
                expected = KEY_FULLSCREEN;
            else if (key == SDLK_F2)
                expected = KEY_NEWGAME;
            else if (key == SDLK_f)
                expected = KEY_SPEED;
            else if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS)
                expected = KEY_VOLUME_UP;
            else if (key == SDLK_MINUS || key == SDLK_KP_MINUS)
                expected = KEY_VOLUME_DOWN;
            else if (key == SDLK_ESCAPE && full)
                expected = KEY_WINDOW;
            else if (key == SDLK_ESCAPE || key == SDLK_F10)
                expected = KEY_MENU;
            EXPECT_EQ(action, expected) << "key " << key << (full ? " at full screen" : "");
        }
    }
}

// The chart's key is the loop's, at the table in any play state, out of the key map; on the chart's screen the
// arrows and the page keys turn pages, the setting keys act as everywhere and any other key goes back.
TEST(KeyMap, TheChartsKeyAndItsScreensKeys)
{
    for (int state : { 0, 7, 9, 15, 17 })
        EXPECT_EQ(KeyMap(SDLK_c, false, Table(state)), KEY_NONE) << "state " << state;
    EXPECT_TRUE(ChartKey(SDLK_c, false, SCREEN_TABLE));
    EXPECT_FALSE(ChartKey(SDLK_c, true, SCREEN_TABLE)) << "its auto-repeat";
    for (int screen : { SCREEN_INFO, SCREEN_STATS, SCREEN_MENU, SCREEN_STRATEGY })
        EXPECT_FALSE(ChartKey(SDLK_c, false, screen)) << "screen " << screen;

    KeyContext chart = {};
    chart.screen = SCREEN_STRATEGY;
    const struct {
        int key;
        KeyAction action;
    } keys[] = {
        { SDLK_LEFT, KEY_PAGE_BACK }, { SDLK_PAGEUP, KEY_PAGE_BACK }, { SDLK_UP, KEY_PAGE_BACK },
        { SDLK_RIGHT, KEY_PAGE_ON },  { SDLK_PAGEDOWN, KEY_PAGE_ON }, { SDLK_DOWN, KEY_PAGE_ON },
        { SDLK_ESCAPE, KEY_TABLE },   { SDLK_c, KEY_TABLE },          { SDLK_SPACE, KEY_TABLE },
        { SDLK_s, KEY_SOUND },        { SDLK_f, KEY_SPEED },          { SDLK_LSHIFT, KEY_NONE },
    };
    for (const auto& k : keys)
        EXPECT_EQ(KeyMap(k.key, false, chart), k.action) << "key " << k.key;
    EXPECT_EQ(KeyMap(SDLK_RIGHT, true, chart), KEY_NONE) << "an auto-repeat";
}

// Steps 0, 1 and 2 are 1, 1.5 and 2 times the window's own 640 x 512. The next step is taken if
// its width and height both fit the screen; otherwise it goes back to 0.
TEST(WindowScale, TheKeyStepsThroughTheSizesThatFitTheScreen)
{
    // The key: a first press of W, on any screen, outside full screen.
    EXPECT_TRUE(WindowScaleKey(SDLK_w, false, false));
    EXPECT_FALSE(WindowScaleKey(SDLK_w, true, false)) << "its auto-repeat";
    EXPECT_FALSE(WindowScaleKey(SDLK_w, false, true)) << "at full screen";
    EXPECT_FALSE(WindowScaleKey(SDLK_f, false, false));
    // It is no play key: the table and the info screen take it for nothing of theirs.
    EXPECT_EQ(KeyMap(SDLK_w, false, Table(7)), KEY_NONE);

    const struct {
        int scale, screenW, screenH, next;
    } cases[] = {
        { 0, 1920, 1080, 1 },  // 960 x 768
        { 1, 1920, 1080, 2 },  // 1280 x 1024
        { 2, 1920, 1080, 0 },  // after the last, the window's own size
        { 0, 1024, 768, 1 },   // 960 x 768 fits exactly
        { 1, 1024, 768, 0 },   // 1280 x 1024 would not
        { 0, 1280, 1000, 1 },  // the larger one too short: 1.5 times still fits
        { 1, 1280, 1000, 0 },
        { 0, 959, 1200, 0 },   // nothing larger fits: stays 1
        { 0, 800, 600, 0 },
        { 5, 1920, 1080, 0 },  // a step out of range starts again
        { -1, 1920, 1080, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextWindowScale(c.scale, 640, 512, c.screenW, c.screenH), c.next)
            << "from " << c.scale << " on " << c.screenW << " x " << c.screenH;
    // Compares the proportions by cross-multiplying, which avoids division: at step 1, 960 * 512
    // and 768 * 640 are both 491520.
    for (int scale : { 0, 1, 2 })
        EXPECT_EQ(ScaledSide(640, scale) * 512, ScaledSide(512, scale) * 640) << "the shape kept at " << scale;
    EXPECT_EQ(ScaledSide(640, 1), 960);
    EXPECT_EQ(ScaledSide(512, 2), 1024);
}

// Each of the three states is tried alone, since losing any one of them must let go of the button.
// Without that, MouseClick would stay at the left button with no release to clear it.
TEST_F(InputTest, LosingTheWindowLetsGoOfTheButtons)
{
    // The release of a press held while the window goes away never arrives.
    for (Uint8 state : {SDL_APPACTIVE, SDL_APPINPUTFOCUS, SDL_APPMOUSEFOCUS}) {
        SCOPED_TRACE((int)state);
        SetUp();
        SDL_Event lost;
        memset(&lost, 0, sizeof(lost));
        lost.type = SDL_ACTIVEEVENT;
        lost.active.type = SDL_ACTIVEEVENT;
        lost.active.state = state;
        // The same event with gain 1 comes first, to show that it is the loss and not the event
        // itself that releases the button.
        lost.active.gain = 1;
        Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
        Frame({lost});
        EXPECT_EQ(mouseclick, -1) << "gaining the window changes nothing";
        lost.active.gain = 0;
        Frame({lost});
        EXPECT_EQ(MouseClick, 0);
        Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
        EXPECT_EQ(mouseclick, 1) << "the next press is a click";
    }
}

// At 20 frames per second the step is one degree. 359 goes to exactly 360, which is kept; the next
// step reaches 361 and wraps to 1, so 0 does not appear in between.
TEST(CycleFader, ExactlyThreeSixtyStaysOneStepPastWraps)
{
    realfps = 20;  // one degree a frame
    cyclefader = 359;
    AdvanceCycleFader();
    EXPECT_FLOAT_EQ(cyclefader, 360);
    AdvanceCycleFader();
    EXPECT_FLOAT_EQ(cyclefader, 1);
    // The rate is global, so it is put back for the tests that follow.
    realfps = 1000;
}

// Each frame moves the estimate a fifth of the way to 1000 divided by the frame's whole
// milliseconds, and the result is kept between 15 and 500. The steps build on one another, so
// inserting a frame changes all expectations after it.
TEST(FrameRate, SequencesOfFrameTimes)
{
    fps = realfps = 1000;
    thenTicks = 0;
    double now = 0;
    auto frame = [&](double ms) { now += ms; UpdateFPS(now); EXPECT_EQ(fps, realfps); return fps; };

    // 1000 / 2000 is 0 in whole numbers, so the estimate goes from 1000 to 800 and is then cut to
    // 500.
    EXPECT_FLOAT_EQ(frame(2000), 500);  // start-up longer than a second: rate 0, falls to the ceiling
    // 500 - 438 / 5 gives 412.4. Each further 16 ms frame leaves four fifths of the distance to
    // 62, so after 40 of them almost nothing is left.
    EXPECT_FLOAT_EQ(frame(16), 500 - (500 - 62) / 5.0f);  // 16 ms is 62 frames per second
    for (int i = 0; i < 40; i++)
        frame(16);
    EXPECT_NEAR(fps, 62, 1);

    // Frames of two seconds take a fifth off each time until the floor.
    float expect = fps;
    // From about 62 the values run 49.6, 39.7, 31.8, 25.4, 20.3, 16.3; the seventh would be 13 and
    // is raised to 15, where the rest stay.
    for (int i = 0; i < 10; i++) {
        expect -= expect / 5;
        if (expect < 15)
            expect = 15;
        EXPECT_FLOAT_EQ(frame(2000), expect);
    }
    EXPECT_FLOAT_EQ(fps, 15);

    // Two frames within the same millisecond would mean a division by zero; the estimate jumps to
    // 500 instead.
    EXPECT_FLOAT_EQ(frame(0), 500);  // a 0 ms frame sets the ceiling
    // 1000 / 40 is 25, which takes the estimate from 500 to 405, so the 1 ms frames have something
    // to climb from. The first of them would give 524 and is cut to 500.
    frame(40);
    for (int i = 0; i < 100; i++)
        frame(1);  // 1 ms frames pull toward 1000 and stop at the ceiling
    EXPECT_FLOAT_EQ(fps, 500);
    EXPECT_EQ(thenTicks, now);
    // A speed of 20 a second becomes 20 / 500 = 0.04 for one frame.
    EXPECT_DOUBLE_EQ(vitessfps(20), 20.0 / 500);
}

TEST(FrameRate, AFrameAcrossTheTickCounterWrapIsItsFewMilliseconds)
{
    // SDL's 32-bit millisecond counter wraps after 49.7 days.
    fps = realfps = 62;
    // Ten milliseconds before the counter passes 2 to the 32nd; a reading of 6 is then 10 + 6 = 16
    // ms later. Taken as a plain difference it would be a huge negative time. At 16 ms the rate is
    // 62, the starting value, so the estimate must not move.
    thenTicks = 4294967296.0 - 10;
    UpdateFPS(6);  // 16 ms later
    EXPECT_FLOAT_EQ(fps, 62);
    EXPECT_EQ(thenTicks, 6);
    fps = realfps = 1000;
    thenTicks = 0;
}

TEST(Helpers, RandomDegreecos)
{
    srand(7);
    // One element more than there are values, so a result of 52 can be used as an index directly;
    // element 0 is unused.
    bool seen[53] = {};
    // About 385 draws for each of the 52 values, so a value that never turns up means a wrong
    // range and not bad luck.
    for (int i = 0; i < 20000; i++) {
        float r = Random(52);
        ASSERT_EQ(r, (int)r);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 52);
        seen[(int)r] = true;
        ASSERT_EQ(Random(1), 1);
    }
    for (int n = 1; n <= 52; n++)
        EXPECT_TRUE(seen[n]) << n;
    EXPECT_FLOAT_EQ(degreecos(0), 1);
    // The cosine of a rounded right angle is a tiny number rather than exactly 0, hence the
    // tolerance.
    EXPECT_NEAR(degreecos(90), 0, 1e-6);
    EXPECT_FLOAT_EQ(degreecos(180), -1);
}

TEST(Messages, TableIsExact)
{
    InitLanguage();
    const char* expect[15] = {
        "", "click on the cards you want to hold", "give your deal", "nothing. better luck next time!",
        "you have a pair", "two pairs", "three of a kind !", "full house !!", "four of kind !!!", "straight",
        "!! straight flush !!", "! ! !  r o y a l    f l u s h  ! ! !", "flush!",
        "click new game again to give up this hand", "click quit again to give up this hand",
    };
    // The position is what the game refers to a message by, so the order matters as much as the
    // spelling and spacing. The entries after these 15 must be empty strings.
    for (int i = 0; i < 15; i++)
        EXPECT_STREQ(IngameTEXT[i], expect[i]) << i;
    for (int i = 15; i < 100; i++)
        EXPECT_STREQ(IngameTEXT[i], "") << i;
}

TEST(Pacing, PeriodFromTheSetting)
{
    // Periods are in microseconds, rounded to the nearest: 1000000 / 60 gives 16667 and 1000000 /
    // 144 gives 6944. Unset or empty means 60, 0 means no pacing, and -1 marks text that is not a
    // number, such as 6O with a letter O or a lone space.
    struct { const char* setting; long long period; } cases[] = {
        {nullptr, 16667}, {"", 16667}, {"60", 16667}, {"30", 33333}, {"144", 6944}, {"0", 0},
        {"500", 2000}, {"1000", 2000}, {"99999999999999999999", 2000},  // never past the estimate's ceiling
        {"fast", -1}, {"-5", -1}, {"6O", -1}, {" ", -1}, {"6 0", -1},
        // spaces on either side are read alike
        {" 60", 16667}, {"60 ", 16667}, {" 30\t", 33333},
    };
    for (auto& c : cases) {
        // Starts as true so that the check fails if FramePeriodFor leaves the flag untouched; it
        // has to clear it even for a setting it refuses.
        bool raised = true;
        EXPECT_EQ(FramePeriodFor(c.setting, &raised), c.period) << (c.setting ? c.setting : "unset");
        EXPECT_FALSE(raised) << (c.setting ? c.setting : "unset");
    }
    // Below the estimate's floor of 15 every movement would run slow: the rate is raised to it, and says so.
    for (const char* slow : {"1", "5", "14", " 3 "}) {
        bool raised = false;
        EXPECT_EQ(FramePeriodFor(slow, &raised), 66667) << slow;
        EXPECT_TRUE(raised) << slow;
    }
    // 15 is the floor itself: the same period as the raised settings, but nothing was raised.
    bool raised = true;
    EXPECT_EQ(FramePeriodFor("15", &raised), 66667);
    EXPECT_FALSE(raised);
}

// The limiter over a fake clock: frames of a given work time, and a sleep that oversleeps.
struct PacedRun {
    explicit PacedRun(long long period) : period(period) {}
    // A deadline of -1 means no frame has been paced yet. PaceDelay updates it on each call, so it
    // must be kept from one frame to the next.
    long long period, now = 1000, deadline = -1;
    std::vector<long long> sleeps, ends;
    void Frame(long long work, long long oversleep)
    {
        now += work;
        long long delay = PaceDelay(now, period, deadline);
        sleeps.push_back(delay);
        // The oversleep is added only when there was a sleep; a frame that runs late has none to
        // overshoot.
        if (delay > 0)
            now += delay + oversleep;
        ends.push_back(now);
    }
};

TEST(Pacing, SleepsToThePeriodAndOvershootDoesNotDrift)
{
    // With a period of 33333 and an oversleep of 80 the first frame ends at 2500. The second
    // sleeps 31833 and wakes at 35913, 80 late; the third is due at 69166, so it sleeps 31753,
    // which is 33333 - 1500 - 80. Work and oversleep stay below the shortest period, so no frame
    // here is late.
    for (long long period : {33333LL, 16667LL, 6944LL}) {
        for (long long oversleep : {0LL, 80LL, 900LL}) {
            PacedRun run(period);
            for (int i = 0; i < 1000; i++)
                run.Frame(1500, oversleep);
            EXPECT_EQ(run.sleeps[0], 0) << "the first frame is not held back";
            // Frame ends stay on the grid the first frame set, an oversleep past it at most: no drift over 1000 frames.
            for (int i = 1; i < 1000; i++) {
                long long grid = run.ends[0] + i * period;
                ASSERT_GE(run.ends[i], grid) << period << " " << oversleep << " frame " << i;
                ASSERT_LE(run.ends[i], grid + oversleep) << period << " " << oversleep << " frame " << i;
            }
            // The sleep gives back what the last one overslept.
            EXPECT_EQ(run.sleeps[2], period - 1500 - oversleep) << period << " " << oversleep;
        }
    }
}

// The first frame ends at 2000, so the grid is 12000, 22000, 32000. The third frame ends its work
// at 27000 and the fourth at 28000, which leaves 4000 to reach 32000. The fifth ends at 67000,
// 25000 past its 42000, so the grid restarts there instead of letting several frames run unpaced
// to catch up.
TEST(Pacing, LateFramesCatchUpOnceAndUnpacedNeverSleeps)
{
    PacedRun run(10000);
    run.Frame(1000, 0);
    run.Frame(1000, 0);
    EXPECT_EQ(run.sleeps[1], 9000);
    run.Frame(15000, 0);  // half a period late: no sleep, and the next frame ends on the grid again
    run.Frame(1000, 0);
    EXPECT_EQ(run.sleeps[2], 0);
    EXPECT_EQ(run.sleeps[3], 4000);
    EXPECT_EQ(run.ends[3], run.ends[0] + 3 * 10000);
    run.Frame(35000, 0);  // more than a period late: the count starts again from this frame's end
    run.Frame(1000, 0);
    EXPECT_EQ(run.sleeps[4], 0);
    EXPECT_EQ(run.sleeps[5], 9000);
    EXPECT_EQ(run.ends[5], run.ends[4] + 10000);

    // A period of 0, the setting that turns pacing off, gives no delay whatever the time is.
    long long deadline = -1;
    for (long long now : {0LL, 5LL, 100000LL})
        EXPECT_EQ(PaceDelay(now, 0, deadline), 0);
}
