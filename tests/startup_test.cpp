// The real binary's start and end: its window and icon, a close request, the sound device closed at the end,
// and the two video failures.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "desktop.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// Drives the game binary from outside and judges it by its X window, exit code, error output and
// the sound file it leaves. The window tests keep one order: start the program, find its window,
// inspect it, close it, then wait for the exit code. The video failure cases only start and wait,
// and the display test starts no program. Le32 joins four bytes stored low byte first, so 24 08 00
// 00 gives 0x824.
uint32_t Le32(const std::string& b, size_t at)
{
    // The uint8_t casts keep bytes above 127 from sign-extending, and the uint32_t cast keeps the
    // top byte from being shifted into an int's sign bit.
    return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
}

}  // namespace

TEST(Startup, WindowTitledAndClosedWithExitCodeZero)
{
    Game g = Start(GAME_BINARY, ".");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(Open(), w, &a));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 512);
    Sleep(0.5);
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
}

TEST(Startup, WindowIconFromTheDataFolderAndNoneWithoutTheFile)
{
    // A data folder like the real one but without the icon picture.
    const fs::path bare = fs::absolute("no-icon");
    fs::create_directories(bare / "data");
    // Only these folders are linked, so the icon stays out; links left by an earlier run are kept,
    // since creating one again would throw.
    for (const char* part : { "cards", "lettre", "main", "sounds" })
        if (!fs::exists(bare / "data" / part))
            fs::create_directory_symlink(fs::absolute("data") / part, bare / "data" / part);

    struct { std::string dir; bool icon; } cases[] = { { ".", true }, { bare.string(), false } };
    for (auto& c : cases) {
        SCOPED_TRACE(c.dir);
        Game g = Start(GAME_BINARY, c.dir);
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        std::vector<unsigned long> icon = WindowIcon(w);
        if (c.icon) {
            ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
            EXPECT_EQ(icon[0], 64u);
            EXPECT_EQ(icon[1], 64u);
            // Width and height come first, then one ARGB value per pixel: 2 + 4096 = 4098 entries.
            ASSERT_EQ(icon.size(), 2 + 64 * 64u);
            int opaque = 0;
            for (size_t i = 2; i < icon.size(); i++)
                opaque += (icon[i] >> 24 & 0xFF) == 0xFF;
            EXPECT_GT(opaque, 64 * 64 / 4) << "the picture's own pixels, not a blank";
        } else {
            EXPECT_TRUE(icon.empty());
        }
        Close(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(g.Stderr().find("icon"), std::string::npos) << g.Stderr();
    }
}

TEST(Startup, EndClosesTheSoundDeviceSoAWaveRecordingIsComplete)
{
    const fs::path wav = fs::absolute("startup-heard.wav"), conf = fs::absolute("startup-alsoft.conf");
    // An old recording could satisfy the checks below even if this run wrote nothing.
    fs::remove(wav);
    // The unnamed stream closes at the end of this statement, so the settings are written out
    // before the game starts.
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                        << "[wave]\nfile = " << wav.string() << "\n";
    Game g = Start(GAME_BINARY, ".", { "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf.string() });
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    Sleep(1);
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stderr().find("device not closed"), std::string::npos) << g.Stderr();
    const std::string b = ReadFile(wav.string());
    ASSERT_GE(b.size(), 44u) << "no recording";
    EXPECT_EQ(b.compare(0, 4, "RIFF"), 0);
    // RIFF's size field leaves out the first 8 bytes, so a file of 176444 bytes must hold 176436.
    EXPECT_EQ(Le32(b, 4), b.size() - 8) << "the RIFF size is not the file's";
    EXPECT_GT(b.size(), 44100u * 4 / 2) << "half a second of 16-bit stereo at least";
}

TEST(Startup, VideoFailuresEndWithTheirMessageAndCode)
{
    struct { const char* driver; const char* message; int code; } cases[] = {
        { "SDL_VIDEODRIVER=no-such-driver", "Couldn't initialize SDL: ", 1 },
        { "SDL_VIDEODRIVER=dummy", "Couldn't set 640x512 OpenGL video mode: ", 2 },
    };
    for (auto& c : cases) {
        Game g = Start(GAME_BINARY, ".", { c.driver });
        EXPECT_EQ(Wait(g), c.code) << c.driver;
        std::string err = g.Stderr();
        // Searching back from position 0 can match only at the very start.
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << c.driver << ": " << err;
        EXPECT_GT(err.size(), strlen(c.message) + 1) << "SDL's error text follows";
    }
}

// A display that cannot be opened is a test failure that names it, never a null connection used further on.
TEST(Startup, UnreachableDisplayFailsTheTestByName)
{
    // Copied, because setenv may invalidate the pointer getenv returned.
    std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    setenv("DISPLAY", ":65000", 1);
    static Window found = 1;  // the failure check takes no local variables
    EXPECT_NONFATAL_FAILURE(found = FindWindow("Poker Marvolet", 0.1), "cannot open X display :65000");
    EXPECT_EQ(found, 0u);
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}
