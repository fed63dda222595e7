// The real game's menu and the window's close, as a player uses them: each row of the menu by a click, and the
// close button during a hand asking as quit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/menu.h"
#include "desktop.h"
#include "scratch.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// A home of the game's own, its settings file read back after each click.
struct Home {
    fs::path dir = MakeScratchDir("marvolet-menu");
    ~Home() { fs::remove_all(dir); }
    std::string Settings() const { return ReadFile((dir / "config/poker-marvolet/settings").string()); }
    std::vector<std::string> Env() const
    {
        return { "XDG_CONFIG_HOME=" + (dir / "config").string(), "XDG_STATE_HOME=" + (dir / "state").string() };
    }
};

const int MenuPlate[2] = { 529, 278 };

// The menu over the dimmed table: its selected row's blue band, the felt dark around it.
bool MenuScreen(const Shot& s) { return s.Mean(100, 92, 540, 114, 2) - s.Mean(100, 92, 540, 114, 0) > 60 && s.Mean(2, 300, 30, 450) < 45; }
bool StatsScreen(const Shot& s) { return !MenuScreen(s) && s.Mean(2, 300, 30, 450) < 45 && !InfoScreen(s); }
// The strategy chart's screen, its chart ready or still being derived: dimmed as the statistics are, with no info
// picture where the info screen's lies beside its pay table.
bool ChartScreen(const Shot& s) { return !MenuScreen(s) && s.Mean(2, 300, 30, 450) < 45 && s.Mean(560, 150, 600, 200) < 20; }

// The centre of the menu's row, counted from the top, in the window's pixels at its scale now.
void ClickRow(Window w, int row, int x = 500)
{
    XWindowAttributes a;
    Fit fit = XGetWindowAttributes(Open(), w, &a) ? FitOf(a.width, a.height) : Fit{ 1, 0, 0 };
    // every row shows on the desktop; they share the menu's room, at most MENU_PITCH each
    const float pitch = std::min(MENU_PITCH, (MENU_BOTTOM - MENU_TOP) / MENU_ROWS);
    Click(w, (int)(fit.left + x * fit.scale), (int)(fit.top + (MENU_TOP + pitch * (row + 0.5f)) * fit.scale));
}

// The game at the table with its menu open.
void OpenMenu(Window w)
{
    Click(w, MenuPlate);
    ASSERT_TRUE(WaitFor(w, MenuScreen, 5)) << "the menu";
}

// The game's window once its table shows, past the info screen; 0, with the failure said, where it did not come.
Window AtTheTable(const Game& g)
{
    Window w = FindWindow();
    EXPECT_NE(w, 0u) << g.Stderr();
    if (w == 0 || !WaitFor(w, InfoScreen, 20))
        return 0;
    Click(w, 320, 256);
    return WaitFor(w, TableScreen, 5) ? w : 0;
}

bool WaitForLine(const Home& home, const std::string& line)
{
    for (int n = 0; n < 60; n++) {
        if (home.Settings().find(line + "\n") != std::string::npos)
            return true;
        Sleep(0.05);
    }
    return false;
}

}  // namespace

// Each row of the menu by a click, its value in the settings file or its screen on the window.
TEST(E2EMenu, EachRowActsOnAClick)
{
    ASSERT_TRUE(WindowManager()) << "no window manager (openbox) on the test's display";
    Home home;
    Game g = Start(GAME_BINARY, ".", home.Env(), "menu-rows");
    Window w = AtTheTable(g);
    ASSERT_NE(w, 0u) << "the table";
    OpenMenu(w);

    // the settings' rows: a click right of the arrows' split steps on, left of it back
    const struct {
        int row, x;
        const char* line;
    } settingRows[] = {
        { MENU_GAME, 500, "game = jacks-9-6" },     { MENU_TABLE, 500, "game = jacks-9-5" },
        { MENU_TABLE, 300, "game = jacks-9-6" },    { MENU_GAME, 300, "game = marvolet" },
        { MENU_HANDS, 500, "hands = 3" },           { MENU_HANDS, 300, "hands = 1" },
        { MENU_DOUBLE, 500, "double-up = on" },     { MENU_DOUBLE, 500, "double-up = off" },
        { MENU_SPEED, 500, "speed = 2" },           { MENU_SOUND, 500, "sound = off" },
        { MENU_VOLUME, 300, "volume = 7" },         { MENU_TRAINER, 500, "trainer = on" },
        { MENU_WARNING, 500, "warn-before-draw = on" }, { MENU_WARNING, 300, "warn-before-draw = off" },
        { MENU_FULLSCREEN, 500, "fullscreen = on" }, { MENU_FULLSCREEN, 500, "fullscreen = off" },
    };
    for (const auto& r : settingRows) {
        ClickRow(w, r.row, r.x);
        EXPECT_TRUE(WaitForLine(home, r.line)) << r.line << " after a click on row " << r.row << "\n"
                                               << home.Settings();
    }
    // the screens' rows: each opens its screen, and a click there comes back to the table
    const struct {
        int row;
        bool (*shown)(const Shot&);
        const char* what;
    } screenRows[] = { { MENU_STATS, StatsScreen, "statistics" },
                       { MENU_STRATEGY, ChartScreen, "strategy chart" },
                       { MENU_INFO, InfoScreen, "info" },
                       { MENU_BACK, TableScreen, "table" } };
    for (const auto& r : screenRows) {
        ClickRow(w, r.row);
        EXPECT_TRUE(WaitFor(w, [&](const Shot& s) { return r.shown(Unscaled(s)); }, 5)) << r.what;
        if (r.shown != TableScreen) {
            Click(w, 480, 384);
            EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return TableScreen(Unscaled(s)); }, 5));
            OpenMenu(w);
        }
    }
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

// The window's size by its row: with no window manager the 1.5 times window fits the 1024 x 768 screen exactly,
// and 2 times does not, so a second click comes back to 1.
TEST(E2EMenu, TheWindowSizeRowStepsTheWindowThatFits)
{
    ASSERT_EQ(xserver::Start(), "");
    Home home;
    Game g = Start(GAME_BINARY, ".", home.Env(), "menu-window");
    Window w = AtTheTable(g);
    ASSERT_NE(w, 0u) << "the table";
    OpenMenu(w);
    for (const char* line : { "window-scale = 1.5", "window-scale = 1" }) {
        ClickRow(w, MENU_WINDOW);
        EXPECT_TRUE(WaitForLine(home, line)) << line << "\n" << home.Settings();
    }
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
}

// The close button during a hand asks as quit does: the run goes on until a second close within the time; one
// after it has run out asks again. Outside a hand it closes at once.
TEST(E2EMenu, CloseDuringAHandAsksAndASecondCloseEndsTheRun)
{
    Game g = Start(GAME_BINARY, ".", {}, "menu-close");
    Window w = AtTheTable(g);
    ASSERT_NE(w, 0u) << "the table";
    Click(w, BetOne);
    ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return ChipAt(s, 1); }, 3));
    Shot before = Grab(w);

    Close(w);
    Shot asked;
    EXPECT_TRUE(WaitFor(w, [&](const Shot& s) { return Diff(s, before, 180, 24, 460, 42) > 2; }, 3, &asked))
        << "the message line asks";
    EXPECT_TRUE(ChipAt(asked, 1)) << "the hand as it was";
    Sleep(4.5);
    EXPECT_TRUE(WaitFor(w, [&](const Shot& s) { return Diff(s, before, 180, 24, 460, 42) < 1; }, 3))
        << "the time run out, the message line as before";
    EXPECT_EQ(waitpid(g.pid, nullptr, WNOHANG), 0) << "still running";

    CloseDuringHand(w);
    EXPECT_EQ(Wait(g, 5), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");

    // at staking with nothing staked, one close ends it
    Game idle = Start(GAME_BINARY, ".", {}, "menu-close-idle");
    w = AtTheTable(idle);
    ASSERT_NE(w, 0u) << "the table";
    Close(w);
    EXPECT_EQ(Wait(idle, 5), 0) << idle.Stderr();
}
