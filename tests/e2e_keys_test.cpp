// The real game played with the keys as a player types them (xdotool), heard through OpenAL Soft's wave writer,
// and taken to full screen under a real window manager, as on a desktop.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// ---- what the game plays, from the file the wave writer fills as it mixes in real time ----

struct Heard {
    std::string path;
    // Bytes written so far: where "now" is in the file.
    long Size() const
    {
        std::error_code e;
        auto n = fs::file_size(path, e);
        return e ? 0 : (long)n;
    }
    // The loudest sample written since byte `from`, 0 to 1.
    double PeakSince(long from) const
    {
        std::string bytes = ReadFile(path);
        size_t data = bytes.find("data");
        if (data == std::string::npos)
            return -1;
        size_t start = std::max<size_t>(data + 8, (size_t)from);
        start += (start - data - 8) % 2;
        int peak = 0;
        for (size_t i = start; i + 1 < bytes.size(); i += 2)
            peak = std::max(peak, std::abs((int)(int16_t)((unsigned char)bytes[i] | (unsigned char)bytes[i + 1] << 8)));
        return peak / 32768.0;
    }
};

void WindowSize(Window w, int* width, int* height)
{
    XWindowAttributes a;
    *width = *height = 0;
    if (XGetWindowAttributes(Open(), w, &a))
        *width = a.width, *height = a.height;
}

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }
// The sound-off mark under the stake: a white loudspeaker crossed in red where the panel is dark blue.
bool SoundOffMark(const Shot& s) { return s.Red(590, 82, 610, 102) > 0 && s.Mean(594, 86, 606, 98) > 60; }

}  // namespace

TEST(E2EKeys, AHandAndTheNextWithKeysAloneTheSoundOffAndOnAndFullScreenAndBack)
{
    ASSERT_TRUE(WindowManager()) << "no window manager (openbox) on the test's display";
    const std::string base = StreamsDir() + "/keys";
    Heard heard{ base + ".wav" };
    std::ofstream(base + ".conf") << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                                  << "dither = false\n[wave]\nfile = " << heard.path << "\n";
    Game g = Start(GAME_BINARY, ".", { "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + base + ".conf" }, "keys");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();

    // Any key leaves the info screen, as a click does.
    Type(w, "x");
    Shot table;
    ASSERT_TRUE(WaitFor(w, Staking, 5, &table)) << "a key leads to the table";
    EXPECT_FALSE(SoundOffMark(table)) << "the sound is on at the start";

    // Bet one is heard.
    long at = heard.Size();
    Type(w, "b");
    ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return ChipAt(s, 1); }, 3)) << "B stakes one";
    Sleep(0.5);
    EXPECT_GT(heard.PeakSince(at), 0.05) << "the bet-one click is heard";

    // Sound off: the mark shows, and the next stake, the deal and the holds are silent.
    Type(w, "s");
    Shot quiet;
    EXPECT_TRUE(WaitFor(w, SoundOffMark, 3, &quiet)) << "S shows the sound-off mark";
    at = heard.Size();
    Type(w, "b");
    ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return ChipAt(s, 2); }, 3)) << "a second B";
    Type(w, "space");
    Shot holding;
    ASSERT_TRUE(WaitFor(w, Holding, 8, &holding)) << "Space deals";
    EXPECT_TRUE(SoundOffMark(holding));
    Type(w, "1 KP_2");
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return HeldAt(s, 1) && HeldAt(s, 2) && !HeldAt(s, 3); }, 3))
        << "1 and keypad 2 hold their cards";
    Sleep(0.5);
    EXPECT_LT(heard.PeakSince(at), 0.001) << "nothing is heard while the sound is off";

    // The draw, then one key from the result to the next deal at the same stake, heard again.
    Type(w, "Return");
    ASSERT_TRUE(WaitFor(w, Result, 8)) << "Return draws";
    Type(w, "s");
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return !SoundOffMark(s); }, 3)) << "S again: the mark goes";
    at = heard.Size();
    Type(w, "space");
    Shot again;
    ASSERT_TRUE(WaitFor(w, Holding, 8, &again)) << "Space from the result deals the next hand";
    EXPECT_TRUE(ChipAt(again, 2) && !ChipAt(again, 3)) << "at the stake of the hand before";
    for (int i = 1; i <= 5; i++)
        EXPECT_FALSE(HeldAt(again, i)) << "a fresh hand, place " << i;
    Sleep(0.3);
    EXPECT_GT(heard.PeakSince(at), 0.05) << "the stake and the deal are heard";

    // F11: the whole screen, the table scaled between black bars; a click where card 4 is drawn holds it.
    Display* d = Open();
    int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
    Type(w, "F11");
    int width = 0, height = 0;
    for (int n = 0; n < 100 && (width != screenW || height != screenH); n++) {
        Sleep(0.05);
        WindowSize(w, &width, &height);
    }
    EXPECT_EQ(width, screenW);
    EXPECT_EQ(height, screenH);
    Sleep(0.5);
    Shot big = Grab(w);
    ASSERT_EQ(big.width, screenW);
    Fit fit = FitOf(big.width, big.height);
    EXPECT_TRUE(Holding(Unscaled(big))) << "the table, scaled";
    if (fit.left >= 4) {
        EXPECT_LT(big.Mean(0, 0, (int)fit.left - 1, big.height), 2) << "black bars at the sides";
    }
    Click(w, (int)(fit.left + PlaceX[4] * fit.scale), (int)(fit.top + PlaceY * fit.scale));
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return HeldAt(Unscaled(s), 4); }, 3)) << "the scaled card 4 holds";
    EXPECT_FALSE(HeldAt(Unscaled(Grab(w)), 3));

    // Escape: the 640 x 512 window again, the hand as it was.
    Type(w, "Escape");
    for (int n = 0; n < 100 && (width != 640 || height != 512); n++) {
        Sleep(0.05);
        WindowSize(w, &width, &height);
    }
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 512);
    Shot back;
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return s.width == 640 && Holding(s) && HeldAt(s, 4); }, 3, &back));

    CloseDuringHand(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
    EXPECT_EQ(g.Stdout().find("not available"), std::string::npos) << g.Stdout();
    fs::remove(base + ".conf");
    fs::remove(heard.path);
}
