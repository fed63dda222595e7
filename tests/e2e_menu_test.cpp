// The real game's menu and the window's close, as a player uses them: each row of the menu by a click, and the
// close button during a hand asking as quit does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
bool MenuScreen(const Shot& s) { return s.Mean(100, 100, 540, 126, 2) - s.Mean(100, 100, 540, 126, 0) > 60 && s.Mean(2, 300, 30, 450) < 45; }
bool StatsScreen(const Shot& s) { return !MenuScreen(s) && s.Mean(2, 300, 30, 450) < 45 && !InfoScreen(s); }
// The strategy chart's screen, its chart ready or still being derived: dimmed as the statistics are, with no info
// picture where the info screen's lies beside its pay table.
bool ChartScreen(const Shot& s) { return !MenuScreen(s) && s.Mean(2, 300, 30, 450) < 45 && s.Mean(560, 150, 600, 200) < 20; }

// The centre of the menu's row, counted from the top, in the window's pixels at its scale now.
void ClickRow(Window w, int row, int x = 500)
{
    XWindowAttributes a;
    Fit fit = XGetWindowAttributes(Open(), w, &a) ? FitOf(a.width, a.height) : Fit{ 1, 0, 0 };
    // the twelve rows shown share the menu's room from 96 to 440
    const float pitch = (440 - 96) / 12.0f;
    Click(w, (int)(fit.left + x * fit.scale), (int)(fit.top + (96 + pitch * row + pitch / 2) * fit.scale));
}

// The game at the table with its menu open.
void OpenMenu(Window w)
{
    Click(w, MenuPlate);
    ASSERT_TRUE(WaitFor(w, MenuScreen, 5)) << "the menu";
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
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Click(w, 320, 256);
    ASSERT_TRUE(WaitFor(w, TableScreen, 5));
    OpenMenu(w);

    // the settings' rows: a click right of the arrows' split steps on, left of it back
    const struct {
        int row, x;
        const char* line;
    } settingRows[] = {
        { 0, 500, "game = jacks-9-6" }, { 0, 300, "game = marvolet" }, { 1, 500, "speed = 2" },
        { 2, 500, "sound = off" },      { 3, 300, "volume = 7" },      { 4, 500, "trainer = on" },
        { 5, 500, "warn-before-draw = on" }, { 5, 300, "warn-before-draw = off" },
        { 6, 500, "window-scale = 1.5" }, { 6, 500, "window-scale = 1" },  // 2 times does not fit the screen
        { 7, 500, "fullscreen = on" },    { 7, 500, "fullscreen = off" },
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
    } screenRows[] = { { 8, StatsScreen, "statistics" },
                       { 9, ChartScreen, "strategy chart" },
                       { 10, InfoScreen, "info" },
                       { 11, TableScreen, "table" } };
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

// The close button during a hand asks as quit does: the run goes on until a second close within the time; one
// after it has run out asks again. Outside a hand it closes at once.
TEST(E2EMenu, CloseDuringAHandAsksAndASecondCloseEndsTheRun)
{
    Game g = Start(GAME_BINARY, ".", {}, "menu-close");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Click(w, 320, 256);
    ASSERT_TRUE(WaitFor(w, TableScreen, 5));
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
    w = FindWindow();
    ASSERT_NE(w, 0u) << idle.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Click(w, 320, 256);
    ASSERT_TRUE(WaitFor(w, TableScreen, 5));
    Close(w);
    EXPECT_EQ(Wait(idle, 5), 0) << idle.Stderr();
}
