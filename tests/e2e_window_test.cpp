// The real game's window when the window system does not do as asked: full screen refused (no window manager, or
// one killed half-way), a release lost while the window was hidden, and a window read before it has its size.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <signal.h>

#include <string>

#include "desktop.h"

using namespace desktop;

namespace {

void Key(Window w, const char* key)
{
    Xdotool({ "key", "--window", std::to_string(w), key });
    Sleep(0.3);
}

void Size(Window w, int* width, int* height)
{
    XWindowAttributes a;
    *width = *height = 0;
    if (XGetWindowAttributes(Open(), w, &a))
        *width = a.width, *height = a.height;
}

// The window at 640 x 512 for a second on end, within `seconds`.
bool StaysAWindow(Window w, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int good = 0;
    while (std::chrono::steady_clock::now() < until && good < 10) {
        int width, height;
        Size(w, &width, &height);
        good = width == 640 && height == 512 ? good + 1 : 0;
        Sleep(0.1);
    }
    return good >= 10;
}

bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }

// At the table in a 640 x 512 window whose picture and pointer are the window's own: bet one stakes its chip and
// quit ends the game with exit 0.
void PlaysInTheWindowAndQuits(Game& g, Window w)
{
    EXPECT_TRUE(StaysAWindow(w, 5)) << "a 640 x 512 window";
    EXPECT_TRUE(WaitFor(w, Staking, 5)) << "the whole table, not a crop of it";
    Click(w, BetOne[0], BetOne[1]);
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return ChipAt(s, 1); }, 3)) << "bet one where it is drawn";
    // With a credit staked, quit asks once and the second click gives the hand up.
    Click(w, Quit[0], Quit[1]);
    Click(w, Quit[0], Quit[1]);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

Window ToTheTable(Game& g)
{
    Window w = FindWindow();
    EXPECT_NE(w, 0u) << g.Stderr();
    if (w == 0)
        return 0;
    EXPECT_TRUE(WaitFor(w, InfoScreen, 20)) << "the info screen";
    Click(w, 320, 256);
    EXPECT_TRUE(WaitFor(w, Staking, 5)) << "the table";
    return w;
}

}  // namespace

// A bare X server grants no full screen: the game stays in its window, says so once, and plays on there.
TEST(E2EWindow, FullScreenNotGrantedLeavesAWorkingWindow)
{
    ASSERT_EQ(xserver::Start(), "");
    Game g = Start(GAME_BINARY, ".");
    Window w = ToTheTable(g);
    ASSERT_NE(w, 0u);
    Key(w, "F11");
    EXPECT_TRUE(StaysAWindow(w, 5));
    Key(w, "F11");
    // in the window Escape opens the menu, and a second one closes it
    Key(w, "Escape");
    Key(w, "Escape");
    PlaysInTheWindowAndQuits(g, w);
    EXPECT_EQ(g.Stdout(), "full screen was not granted by the window manager: staying in the window\n");
}

// Full screen granted, then the window manager killed: Escape still brings back a working 640 x 512 window.
TEST(E2EWindow, EscapeAfterTheWindowManagerDiedGivesAWorkingWindow)
{
    ASSERT_EQ(xserver::Start(), "");
    pid_t manager = StartWindowManager();
    ASSERT_GT(manager, 0) << "no window manager (openbox) on the test's display";
    Game g = Start(GAME_BINARY, ".");
    Window w = ToTheTable(g);
    ASSERT_NE(w, 0u);
    Display* d = Open();
    int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
    Key(w, "F11");
    int width = 0, height = 0;
    for (int n = 0; n < 100 && (width != screenW || height != screenH); n++) {
        Sleep(0.05);
        Size(w, &width, &height);
    }
    ASSERT_EQ(width, screenW) << "full screen granted";
    kill(manager, SIGKILL);
    waitpid(manager, nullptr, 0);
    Sleep(0.5);
    Key(w, "Escape");
    PlaysInTheWindowAndQuits(g, w);
    EXPECT_EQ(g.Stdout(), "");
}

// A press made before the window was hidden and released while it was: the next click counts.
TEST(E2EWindow, AReleaseLostWhileHiddenSwallowsNoClick)
{
    ASSERT_EQ(xserver::Start(), "");
    Game g = Start(GAME_BINARY, ".");
    Window w = ToTheTable(g);
    ASSERT_NE(w, 0u);
    std::string id = std::to_string(w);
    Xdotool({ "mousemove", "--window", id, "320", "300", "mousedown", "1" });
    Sleep(0.3);
    Xdotool({ "windowunmap", "--sync", id });
    Sleep(0.3);
    Xdotool({ "mouseup", "1" });
    Sleep(0.3);
    Xdotool({ "windowmap", "--sync", id });
    Sleep(0.5);
    Click(w, BetOne[0], BetOne[1]);
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return ChipAt(s, 1); }, 3)) << "the first click after showing again";
    // With a credit staked, quit asks once and the second click gives the hand up.
    Click(w, Quit[0], Quit[1]);
    Click(w, Quit[0], Quit[1]);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

// A window found by its name before the game gave it its size, as one just made is: the screens are waited for
// until it has that size rather than read past a smaller picture, and a check handed such a picture anyway fails
// saying the sizes.
TEST(E2EWindow, APictureSmallerThanTheGameIsWaitedOutNeverReadPast)
{
    Display* d = Open();
    ASSERT_NE(d, nullptr);
    Window small = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 100, 0, 0, 0xffffff);
    XMapRaised(d, small);
    XSync(d, False);
    XWindowAttributes a{};
    for (int n = 0; n < 100 && (!XGetWindowAttributes(d, small, &a) || a.map_state != IsViewable); n++)
        Sleep(0.02);
    ASSERT_EQ(a.map_state, IsViewable);

    Shot s;
    EXPECT_FALSE(WaitFor(small, InfoScreen, 0.5, &s));
    EXPECT_FALSE(WaitFor(small, TableScreen, 0.2, &s));
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 100);
    EXPECT_NONFATAL_FAILURE(TableScreen(s), "a picture of 200 x 100 read at [2, 30) x [60, 450)");
    EXPECT_NONFATAL_FAILURE(s.At(200, 0), "a picture of 200 x 100 read at [200, 201) x [0, 1)");
    XDestroyWindow(d, small);
    XSync(d, False);
}

namespace {

// The window's outer rectangle (its frame included) on the root, and the screen's size.
struct Outer {
    int x, y, w, h, screenW, screenH;
};
Outer OuterOf(Window w)
{
    Display* d = Open();
    Outer o = { 0, 0, 0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)) };
    Window top = TopLevel(w), child;
    XWindowAttributes a;
    if (XGetWindowAttributes(d, top, &a))
        XTranslateCoordinates(d, top, DefaultRootWindow(d), 0, 0, &o.x, &o.y, &child);
    o.w = a.width;
    o.h = a.height;
    return o;
}

// W on a 1024 x 768 screen: the window's steps that fit it with its frame, each wholly on the screen.
void StepsThatFit(bool manager, int width, int height)
{
    ASSERT_EQ(xserver::Start(), "");
    if (manager) {
        ASSERT_GT(StartWindowManager(), 0) << "no window manager (openbox) on the test's display";
    }
    Game g = Start(GAME_BINARY, ".");
    Window w = ToTheTable(g);
    ASSERT_NE(w, 0u);
    Key(w, "w");
    int now = 0, nowH = 0;
    for (int n = 0; n < 40 && (now != width || nowH != height); n++) {
        Sleep(0.05);
        Size(w, &now, &nowH);
    }
    EXPECT_EQ(now, width);
    EXPECT_EQ(nowH, height);
    Sleep(0.3);
    Outer o = OuterOf(w);
    EXPECT_GE(o.x, 0);
    EXPECT_GE(o.y, 0);
    EXPECT_LE(o.x + o.w, o.screenW) << "the window at " << o.x << "," << o.y << ", " << o.w << " x " << o.h;
    EXPECT_LE(o.y + o.h, o.screenH) << "the window at " << o.x << "," << o.y << ", " << o.w << " x " << o.h;
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
}

}  // namespace

// Without a window manager the 1.5 times window fits the screen's height exactly: it grows, moved up to stay on it.
TEST(E2EWindow, AGrowingWindowWithoutAWindowManagerStaysOnTheScreen)
{
    StepsThatFit(false, 960, 768);
}

// Under a window manager its title bar leaves no room for 768 rows: W skips the steps that would not fit.
TEST(E2EWindow, AStepThatWouldNotFitWithItsFrameIsSkipped)
{
    StepsThatFit(true, 640, 512);
}
