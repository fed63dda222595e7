// The real game facing faults from outside: no sound device, damaged files in its data folder, a closed standard
// output, no data folder where it is started, no display.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"
#include "scratch.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// A scratch working folder whose data/ links every file of the real one, so single files can be replaced.
struct ScratchData {
    fs::path dir;
    ScratchData()
    {
        dir = MakeScratchDir("marvolet-e2e-data");
        fs::path from = fs::path(SOURCE_DIR) / "data";
        fs::create_directories(dir / "data");
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            fs::path to = dir / "data" / fs::relative(e.path(), from);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(e.path(), to);
        }
    }
    ~ScratchData() { fs::remove_all(dir); }
    fs::path operator/(const char* file) const { return dir / "data" / file; }
    void Write(const char* file, const std::string& bytes)
    {
        fs::remove(*this / file);
        std::ofstream(*this / file, std::ios::binary) << bytes;
    }
};

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }

// From the info screen through one whole hand back to staking, then the quit control; the exit code.
int PlayAHandAndQuit(Game& g, Window w, bool betOneByOne)
{
    EXPECT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
    Click(w, 320, 256);
    EXPECT_TRUE(WaitFor(w, Staking, 5)) << "the table";
    for (int n = 0; n < (betOneByOne ? 5 : 1); n++)
        Click(w, betOneByOne ? BetOne : MaxBet);
    EXPECT_TRUE(WaitFor(w, Holding, 6)) << "the deal";
    Click(w, PlaceX[1], PlaceY);
    Click(w, DealDraw);
    EXPECT_TRUE(WaitFor(w, Result, 6)) << "the draw";
    Click(w, NextHand);
    EXPECT_TRUE(WaitFor(w, Staking, 3)) << "the next hand";
    Click(w, Quit);
    return Wait(g);
}

// From the info screen to the table, then a close request; the exit code.
int ToTheTableAndClose(Game& g)
{
    Window w = FindWindow();
    EXPECT_NE(w, 0u) << g.Stderr();
    if (w != 0) {
        EXPECT_TRUE(WaitFor(w, InfoScreen, 20)) << "the info screen";
        Click(w, 320, 256);
        EXPECT_TRUE(WaitFor(w, Staking, 5)) << "the table";
        Close(w);
    }
    return Wait(g);
}

}  // namespace

TEST(E2EFaults, NoSoundDeviceGivesItsMessagesThenASilentPlayableGame)
{
    Game g = Start(GAME_BINARY, ".", { "ALSOFT_DRIVERS=no-such-driver" });
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    EXPECT_EQ(PlayAHandAndQuit(g, w, true), 0) << g.Stderr();
    // Both initialisations fail, each with its two lines; nothing else is printed.
    EXPECT_EQ(g.Stdout(), "Error!\nError initializing output device.\nError!\nError initializing output device.\n");
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

TEST(E2EFaults, DamagedDataFilesAreSurvived)
{
    ScratchData data;
    fs::remove(data / "main/titre.png");                          // a picture missing
    data.Write("main/chips.png", "this is not a picture\n");      // a picture that is not an image
    std::string back = ReadFile(data / "cards/carteback.png");
    data.Write("cards/carteback.png", back.substr(0, back.size() / 2));  // a truncated PNG
    fs::remove(data / "main/help.png");
    fs::create_directory(data / "main/help.png");                 // a folder in a picture's place
    data.Write("sounds/clic.wav", "RIFF and nothing after\n");    // a WAV that is not audio

    Game g = Start(GAME_BINARY, data.dir.string());
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
    Click(w, 320, 256);
    Shot table;
    ASSERT_TRUE(WaitFor(w, Staking, 5, &table));
    EXPECT_FALSE(Title(table)) << "the missing title";
    Click(w, MaxBet);
    Shot holding;
    ASSERT_TRUE(WaitFor(w, Holding, 6, &holding)) << "the faces show";
    EXPECT_FALSE(ChipAt(holding, 1)) << "the chip that is not an image draws nothing";
    Click(w, DealDraw);
    ASSERT_TRUE(WaitFor(w, Result, 6));
    Click(w, Quit);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();

    // Each picture is named once, in the order the game loads them: the missing one, and the ones that are
    // there but do not decode, with their reasons.
    std::istringstream out(g.Stdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    const std::string expected[4] = {
        "texture not found: ./data/main/titre.png",
        "texture not decoded: ./data/main/help.png (a folder, not a picture)",
        "texture not decoded: ./data/main/chips.png (",
        "texture not decoded: ./data/cards/carteback.png (",
    };
    ASSERT_EQ(lines.size(), 4u) << g.Stdout();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << g.Stdout();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");

    // The same steps with the full data folder show the title and the chips.
    Game full = Start(GAME_BINARY, ".");
    w = FindWindow();
    ASSERT_NE(w, 0u) << full.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Click(w, 320, 256);
    ASSERT_TRUE(WaitFor(w, Staking, 5, &table));
    EXPECT_TRUE(Title(table));
    Click(w, MaxBet);
    ASSERT_TRUE(WaitFor(w, Holding, 6, &holding));
    EXPECT_TRUE(ChipAt(holding, 1));
    CloseDuringHand(w);
    EXPECT_EQ(Wait(full), 0);
}

// A FIFO or a device in a data file's place is refused unread and named: the game starts, plays and ends as asked
// (a close, or a terminate, interrupt or hang-up signal, each exit 0), where reading it had blocked start-up for
// good, deaf to all of them.
TEST(E2EFaults, ASpecialFileInADataFilesPlaceIsNamedAndNeverBlocks)
{
    struct Case { const char* file; bool fifo; int signal; } cases[] = {
        { "main/chips.png", true, 0 },         // a picture, decoded ahead on its own thread
        { "icon.png", true, SIGTERM },         // the window's icon, before the window opens
        { "sounds/clic.wav", true, SIGINT },   // a sound, loaded on the sound's thread
        { "main/titre.png", false, SIGHUP },   // a device that reads without end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchData data;
        fs::remove(data / c.file);
        if (c.fifo)
            ASSERT_EQ(mkfifo((data / c.file).c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/zero", data / c.file);
        Game g = Start(GAME_BINARY, data.dir.string());
        Window w = FindWindow("Poker Marvolet", 20);
        EXPECT_NE(w, 0u) << "no window";
        EXPECT_TRUE(w != 0 && WaitFor(w, InfoScreen, 20)) << "the info screen";
        if (w != 0) {
            Click(w, 320, 256);
            EXPECT_TRUE(WaitFor(w, Staking, 5)) << "the table";
        }
        if (c.signal != 0)
            kill(g.pid, c.signal);
        else if (w != 0)
            Close(w);
        EXPECT_EQ(Wait(g, 10), 0) << g.Stderr();
        EXPECT_NE(g.Stdout().find(std::string("./data/") + c.file + " (not a regular file)"), std::string::npos)
            << g.Stdout();
        EXPECT_EQ(SanitizerReport(g.Stderr()), "");
    }
}

// SDL's allocations are suppressed by library in lsan.supp (its code has no frame pointers, so a leak's stack ends
// in it and never names the game's frame). What the game forgets of SDL's memory (a surface, a WAV buffer) shows
// without that suppression: beside the library's own few hundred bytes kept to the end, the leak grows by the
// forgotten block.
TEST(E2EFaults, WhatTheGameForgetsOfSDLsMemoryIsSeen)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "leak checking is the sanitized build's";
#else
    fs::path dir = MakeScratchDir("marvolet-e2e-leaks");
    ASSERT_FALSE(dir.empty());
    std::ifstream all(SOURCE_DIR "/tests/lsan.supp");
    std::ofstream without(dir / "lsan.supp");
    for (std::string line; std::getline(all, line);)
        if (line.find("libSDL2") == std::string::npos)
            without << line << "\n";
    without.close();
    Game g = Start(GAME_BINARY, ".",
                   { "LSAN_OPTIONS=exitcode=" SANITIZER_EXIT_CODE ":suppressions=" + (dir / "lsan.supp").string()
                     + ":print_suppressions=0" });
    int code = ToTheTableAndClose(g);
    EXPECT_TRUE(code == 0 || code == std::stoi(SANITIZER_EXIT_CODE)) << code;
    std::string err = g.Stderr();
    long leaked = 0;
    size_t at = err.find("SUMMARY: AddressSanitizer: ");
    if (at != std::string::npos)
        leaked = std::stol(err.substr(at + strlen("SUMMARY: AddressSanitizer: ")));
    // The library's own: 520 bytes in 7 blocks here. A forgotten icon surface is 17 kB, the seven WAV buffers 331 kB.
    EXPECT_LT(leaked, 2048) << err.substr(0, 4000);
    EXPECT_EQ(err.find("AddressSanitizer: heap"), std::string::npos) << err.substr(0, 4000);
    fs::remove_all(dir);
#endif
}

// Closed, its standard output would give number 1 to the display's connection, and the first diagnostic (the
// missing title) would go into the X protocol stream: the game froze for good, deaf to a close request.
TEST(E2EFaults, ClosedStandardOutputLeavesTheGamePlayable)
{
    ScratchData data;
    fs::remove(data / "main/titre.png");
    Game g = Start(GAME_BINARY, data.dir.string(), {}, "closed-stdout", true);
    EXPECT_EQ(ToTheTableAndClose(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

// Started from a folder without data/: the game uses the one next to its executable; with none anywhere it
// says so in one line naming every folder it tried, and goes on.
TEST(E2EFaults, TheDataFolderIsLookedForNextToTheGame)
{
    fs::path dir = MakeScratchDir("marvolet-e2e-exe");
    ASSERT_FALSE(dir.empty());
    dir = fs::canonical(dir);
    fs::copy_file(GAME_BINARY, dir / "poker-marvolet");
    fs::create_directory_symlink(fs::path(SOURCE_DIR) / "data", dir / "data");
    fs::create_directory(dir / "elsewhere");
    std::string binary = (dir / "poker-marvolet").string(), elsewhere = (dir / "elsewhere").string();

    Game g = Start(binary, elsewhere);
    EXPECT_EQ(ToTheTableAndClose(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stdout(), "");

    fs::remove(dir / "data");
    if (fs::exists(MARVOLET_INSTALLED_DATA))
        GTEST_SKIP() << "the game is installed on this machine: " MARVOLET_INSTALLED_DATA;
    Game bare = Start(binary, elsewhere);
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << bare.Stderr();
    Sleep(2);
    Close(w);
    EXPECT_EQ(Wait(bare), 0) << bare.Stderr();
    EXPECT_EQ(bare.Stdout(), "data folder not found: tried " + elsewhere + "/data, " + dir.string() + "/data, "
                                 MARVOLET_INSTALLED_DATA "\n");
    EXPECT_EQ(SanitizerReport(bare.Stderr()), "");
    fs::remove_all(dir);
}

// The build tree's binary started from a folder without data/ finds the source tree's, last of all.
TEST(E2EFaults, TheBuildTreesBinaryFindsTheSourceTreesDataFromAnyFolder)
{
    fs::path elsewhere = MakeScratchDir("marvolet-e2e-elsewhere");
    ASSERT_FALSE(elsewhere.empty());
    Game g = Start(GAME_BINARY, elsewhere.string());
    EXPECT_EQ(ToTheTableAndClose(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stdout(), "");
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
    fs::remove_all(elsewhere);
}

TEST(E2EFaults, NoDisplayEndsWithExitCodeOneAndItsMessage)
{
    Game g = Start(GAME_BINARY, ".", { "DISPLAY=", "SDL_VIDEODRIVER=", "WAYLAND_DISPLAY=" });
    EXPECT_EQ(Wait(g), 1);
    std::string err = g.Stderr();
    EXPECT_EQ(err.rfind("Couldn't initialize SDL: ", 0), 0u) << err;
    EXPECT_EQ(SanitizerReport(err), "");
}
