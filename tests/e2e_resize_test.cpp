// The real game's window made larger under a real window manager: by the window-size key, whose step outlasts the
// run, and by the window manager to a shape of its own. The table fills the window keeping its shape, between black
// bars, and a click acts where the control is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

void SizeOf(Window w, int* width, int* height)
{
    XWindowAttributes a;
    *width = *height = 0;
    if (XGetWindowAttributes(Open(), w, &a))
        *width = a.width, *height = a.height;
}

// The window width x height within a few seconds.
bool BecomesSize(Window w, int width, int height)
{
    int now = 0, nowH = 0;
    for (int n = 0; n < 100 && (now != width || nowH != height); n++) {
        SizeOf(w, &now, &nowH);
        if (now != width || nowH != height)
            Sleep(0.05);
    }
    return now == width && nowH == height;
}

bool Staking(const Shot& s)
{
    return TableScreen(s) && NoCards(s) && Lit(s, BetOne);
}

// The whole window shows the table scaled to fit, with black bars where the shape differs: none of the table left
// unscaled in a corner, no picture of an earlier size in the bars.
bool FillsKeepingItsShape(const Shot& s)
{
    if (s.rgb.empty() || !Staking(Unscaled(s)))
        return false;
    Fit f = FitOf(s.width, s.height);
    bool barsBlack = true;
    if (f.left >= 4)
        barsBlack = s.Mean(0, 0, (int)f.left - 1, s.height) < 2
            && s.Mean(s.width - (int)f.left + 1, 0, s.width, s.height) < 2;
    if (f.top >= 4)
        barsBlack = barsBlack && s.Mean(0, 0, s.width, (int)f.top - 1) < 2
            && s.Mean(0, s.height - (int)f.top + 1, s.width, s.height) < 2;
    return barsBlack;
}

// A click on bet one where the scaled window draws it stakes chip `chip`.
void BetOneAtItsScaledPlace(Window w, int chip)
{
    int width, height;
    SizeOf(w, &width, &height);
    Fit f = FitOf(width, height);
    Click(w, (int)(f.left + BetOne[0] * f.scale), (int)(f.top + BetOne[1] * f.scale));
    EXPECT_TRUE(WaitFor(
        w, [chip](const Shot& s) { return !s.rgb.empty() && ChipAt(Unscaled(s), chip); }, 3))
        << "bet one in a " << width << " x " << height << " window stakes chip " << chip;
}

}  // namespace

TEST(E2EResize, TheKeysStepsAndTheWindowManagersShapeScaleThePictureAndTheClicks)
{
    // A screen with room for the 2 times step and its frame: a window reaching beyond the screen cannot be read back.
    ASSERT_EQ(xserver::Start("1600x1200x24"), "");
    ASSERT_TRUE(WindowManager()) << "no window manager (openbox) on the test's display";
    fs::path home = MakeScratchDir("marvolet-resize");
    std::vector<std::string> env = { "XDG_CONFIG_HOME=" + (home / "config").string(),
                                     "XDG_STATE_HOME=" + (home / "state").string() };
    const fs::path settings = home / "config/poker-marvolet/settings";

    // W: 1.5 times as large, 960 x 768, the info screen still up and then the table filling it; the step is saved.
    {
        Game g = Start(GAME_BINARY, ".", env, "resize");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
        Type(w, "w");
        EXPECT_TRUE(BecomesSize(w, 960, 768));
        Shot s;
        EXPECT_TRUE(WaitFor(
            w, [](const Shot& s) { return !s.rgb.empty() && InfoScreen(Unscaled(s)); }, 3, &s))
            << "the key leaves the info screen up";
        Type(w, "x");
        EXPECT_TRUE(WaitFor(w, FillsKeepingItsShape, 5, &s)) << "the table at 1.5 times";
        if (HasFailure())
            Save(s, (home / "at-1.5.ppm").string());
        BetOneAtItsScaledPlace(w, 1);
        CloseDuringHand(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(SanitizerReport(g.Stderr()), "");
        EXPECT_NE(ReadFile(settings.string()).find("\nwindow-scale = 1.5\n"), std::string::npos)
            << ReadFile(settings.string());
    }

    // The next run opens at the saved step. The window manager gives it shapes of its own, wide and square; W then
    // steps on from 1.5 to 2 times, and from there to the 640 x 512 window, whose clicks are unscaled again.
    {
        Game g = Start(GAME_BINARY, ".", env, "resize");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(
            w, [](const Shot& s) { return !s.rgb.empty() && InfoScreen(Unscaled(s)); }, 20))
            << g.Stderr();
        int width, height;
        SizeOf(w, &width, &height);
        EXPECT_EQ(width, 960);
        EXPECT_EQ(height, 768);
        Type(w, "x");
        ASSERT_TRUE(WaitFor(w, FillsKeepingItsShape, 5));

        for (auto [wide, high] : { std::pair{ 1000, 600 }, std::pair{ 700, 700 } }) {
            Xdotool({ "windowsize", std::to_string(w), std::to_string(wide), std::to_string(high) });
            EXPECT_TRUE(BecomesSize(w, wide, high));
            Shot s;
            EXPECT_TRUE(WaitFor(w, FillsKeepingItsShape, 5, &s)) << wide << " x " << high;
            if (HasFailure())
                Save(s, (home / ("at-" + std::to_string(wide) + ".ppm")).string());
        }
        BetOneAtItsScaledPlace(w, 1);

        Type(w, "w");
        EXPECT_TRUE(BecomesSize(w, 1280, 1024));
        EXPECT_TRUE(WaitFor(w, FillsKeepingItsShape, 5)) << "the table at 2 times";
        BetOneAtItsScaledPlace(w, 2);

        Type(w, "w");
        EXPECT_TRUE(BecomesSize(w, 640, 512));
        EXPECT_TRUE(WaitFor(
            w, [](const Shot& s) { return s.width == 640 && ChipAt(s, 2); }, 3));
        Click(w, BetOne);
        EXPECT_TRUE(WaitFor(
            w, [](const Shot& s) { return s.width == 640 && ChipAt(s, 3); }, 3))
            << "unscaled clicks again";
        CloseDuringHand(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(SanitizerReport(g.Stderr()), "");
        EXPECT_NE(ReadFile(settings.string()).find("\nwindow-scale = 1\n"), std::string::npos)
            << ReadFile(settings.string());
    }
    if (!HasFailure())
        fs::remove_all(home);
}
