// The real game keeping its settings and statistics: the commands that print and end, the settings kept from one
// run to the next, the statistics screen, and a table of broken, odd and unwritable files that the game must
// survive, tell once, and never lose.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/persist.h"
#include "desktop.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// A command of the game run to its end, its output and exit code, with these settings added to the environment.
struct Printed {
    // Stays -1 when the spawn itself fails. A normal exit gives 0 to 255 and a signal gives 129 or
    // more, so -1 cannot be mistaken for either.
    int code = -1;
    std::string out, err;
};

Printed Command(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& stdoutTo = "")
{
    static int counter = 0;
    std::string base = StreamsDir() + "/command-" + std::to_string(counter++);
    std::vector<std::string> vars = { "LD_PRELOAD=" GAME_PRELOAD, "ASAN_OPTIONS=detect_leaks=1:exitcode=" SANITIZER_EXIT_CODE,
                                      "DISPLAY=" };  // the commands need no display
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        bool ours = v.compare(0, 8, "DISPLAY=") == 0 || v.compare(0, 11, "LD_PRELOAD=") == 0
                    || v.compare(0, 13, "ASAN_OPTIONS=") == 0;
        for (const std::string& n : env)
            ours |= v.compare(0, n.find('=') + 1, n, 0, n.find('=') + 1) == 0;
        if (!ours)
            vars.push_back(v);
    }
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp, argv = { const_cast<char*>(GAME_BINARY) };
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    std::vector<std::string> a = args;
    for (std::string& s : a)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (stdoutTo.empty() ? base + ".out" : stdoutTo).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    Printed p;
    if (posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        p.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    p.out = stdoutTo.empty() ? ReadFile(base + ".out") : "";
    p.err = ReadFile(base + ".err");
    return p;
}

// Lines of text that contain part.
int LinesWith(const std::string& text, const std::string& part)
{
    // An empty part is found in every line, which makes LinesWith(text, "") a plain line count.
    // The newline at the end opens no further line: "a\nb\n" counts 2.
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.find(part) != std::string::npos;
    return n;
}

// Five faces show both while holding and after the draw; the next-hand control tells the two
// apart, lit only for a result.
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Holding(const Shot& s) { return AllFaces(s) && !Lit(s, NextHand); }

// From the info screen, hands at a stake of 5 by keys, each waited for until it is paid.
void PlayHands(Window w, int hands)
{
    Type(w, "x");
    for (int n = 0; n < hands; n++) {
        Type(w, n == 0 ? "m" : "n m");
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // checks of the hand counts fail as well.
        ASSERT_TRUE(WaitFor(w, Holding, 10)) << "hand " << n << " dealt";
        Sleep(0.3);
        Type(w, "space");
        ASSERT_TRUE(WaitFor(w, Result, 10)) << "hand " << n << " paid";
    }
}

// The sound-off mark under the stake: a white loudspeaker crossed in red where the panel is dark blue.
bool SoundOffMark(const Shot& s) { return s.Red(590, 82, 610, 102) > 0 && s.Mean(594, 86, 606, 98) > 60; }

// Gives 0 when the attributes cannot be read, a width no caller waits for, so the polling loops
// simply try again.
int WindowWidth(Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(Open(), w, &a) ? a.width : 0;
}

// A home of the game's own: its settings and statistics folders, empty.
struct Home {
    fs::path dir;
    Home() : dir(MakeScratchDir("marvolet-home")) {}
    // remove_all deletes a symbolic link and not what it points to, so the link to /dev/full in
    // the table below is removed without touching the device.
    ~Home() { fs::remove_all(dir); }
    std::string Config() const { return (dir / "config").string(); }
    std::string State() const { return (dir / "state").string(); }
    fs::path Settings() const { return dir / "config/poker-marvolet/settings"; }
    fs::path Statistics() const { return dir / "state/poker-marvolet/statistics"; }
    // Only the two base folders are passed on; the game adds its own poker-marvolet folder under
    // each, which is why Settings() and Statistics() spell that part out.
    std::vector<std::string> Env() const { return { "XDG_CONFIG_HOME=" + Config(), "XDG_STATE_HOME=" + State() }; }
};

// Reads the file with the game's own parser, so the tests accept just what the game would accept.
// The caller looks at ok before relying on the result.
StatsFile Parsed(const fs::path& path, bool* ok)
{
    StatsFile f;
    *ok = ParseStatistics(ReadFile(path.string()), f);
    return f;
}

// Gives 0 for a missing or broken file as well as for one without hands. A check for a number
// above 0 therefore also proves that the file parses.
uint64_t HandsIn(const fs::path& path)
{
    bool ok = false;
    StatsFile f = Parsed(path, &ok);
    return ok ? GameSection(f, "marvolet").hands : 0;
}

}  // namespace

TEST(E2EPersist, HelpVersionAndTheStatisticsCommandsPrintAndExitWithoutADisplay)
{
    Home home;
    Printed help = Command({ "--help" }, home.Env());
    EXPECT_EQ(help.code, 0);
    for (const char* word : { "--stats", "--reset-stats", "--analyse", "--help", "--version", "XDG_CONFIG_HOME",
                              "XDG_STATE_HOME", "MARVOLET_MAX_FPS" })
        EXPECT_NE(help.out.find(word), std::string::npos) << word << " in\n" << help.out;
    Printed version = Command({ "--version" }, home.Env());
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "poker-marvolet 1.0\n");
    Printed wrong = Command({ "--bogus" }, home.Env());
    EXPECT_EQ(wrong.code, 64) << "a usage error, apart from the window's failures 1 and 2";
    EXPECT_NE(wrong.err.find("unknown option --bogus"), std::string::npos) << wrong.err;

    // A broken file is told of and left for the game to keep aside.
    fs::create_directories(home.Statistics().parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the command starts.
    std::ofstream(home.Statistics().string()) << "# poker-marvolet statistics 1\n[marvolet]\nhands = 3\n";
    Printed broken = Command({ "--stats" }, home.Env());
    EXPECT_EQ(broken.code, 0);
    EXPECT_NE(broken.out.find("does not parse: the game keeps it aside at its next start"), std::string::npos)
        << broken.out;
    // The command may only report: moving the file aside is left to the game's start, so the bytes
    // must still be in place.
    EXPECT_EQ(ReadFile(home.Statistics().string()), "# poker-marvolet statistics 1\n[marvolet]\nhands = 3\n");
    // The whole folder goes, not just the file, so that the check below can tell whether --stats
    // creates it.
    fs::remove_all(home.dir / "state");

    Printed fresh = Command({ "--stats" }, home.Env());
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("no hands played yet"), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("95.72% at a stake of 1 to 4, 96.86% at 5"), std::string::npos) << fresh.out;
    EXPECT_FALSE(fs::exists(home.dir / "state")) << "--stats writes nothing";
    Printed none = Command({ "--reset-stats" }, home.Env());
    EXPECT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("no statistics to reset"), std::string::npos) << none.out;
}

TEST(E2EPersist, SettingsChangedByKeyAreTheSameAtTheNextStartAndAnEmptyHomeStartsAsAlways)
{
    // The F11 steps need a window manager to resize the window; without one the width checks would
    // fail for a reason outside the game.
    ASSERT_TRUE(WindowManager()) << "no window manager (openbox) on the test's display";
    Display* d = Open();
    const int screenW = DisplayWidth(d, DefaultScreen(d));
    Home home;
    // First run: each setting changed by its key, then the game closed.
    {
        Game g = Start(GAME_BINARY, ".", home.Env(), "settings-1");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
        EXPECT_FALSE(fs::exists(home.dir / "config")) << "nothing is written before something changes";
        Type(w, "x s t F11");
        // The resize happens some time after the key, so the width is polled, for at most 100
        // times 0.05 s, or 5 seconds. The check after the loop decides.
        for (int n = 0; n < 100 && WindowWidth(w) != screenW; n++)
            Sleep(0.05);
        EXPECT_EQ(WindowWidth(w), screenW);
        Sleep(0.5);
        Close(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(g.Stdout(), "");
    }
    std::string text = ReadFile(home.Settings().string());
    EXPECT_NE(text.find("sound = off\n"), std::string::npos) << text;
    EXPECT_NE(text.find("trainer = on\n"), std::string::npos) << text;
    EXPECT_NE(text.find("fullscreen = on\n"), std::string::npos) << text;
    // A line of the player's own, and one for a later version, stay through the rewrites.
    text = "# kept\n" + text + "colour = 3\n";
    // The player's comment now stands before the game's lines and the unknown setting after them,
    // so the last check can show that both keep their places.
    std::ofstream(home.Settings()) << text;

    // Second run: it starts as the first one ended; the keys turn both back, and the file says so.
    {
        Game g = Start(GAME_BINARY, ".", home.Env(), "settings-2");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        // The window is as large as the screen here, while the screen checks use positions in the
        // 640-wide layout, so each shot is scaled back first.
        ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return InfoScreen(Unscaled(s)); }, 20));
        EXPECT_EQ(WindowWidth(w), screenW) << "full screen again";
        Type(w, "x");
        EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return TableScreen(Unscaled(s)) && SoundOffMark(Unscaled(s)); }, 5))
            << "the sound still off";
        EXPECT_EQ(ReadFile(home.Settings().string()), text) << "starting rewrites nothing";
        Type(w, "s t F11");
        for (int n = 0; n < 100 && WindowWidth(w) != 640; n++)
            Sleep(0.05);
        EXPECT_EQ(WindowWidth(w), 640);
        Sleep(0.5);
        Close(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(g.Stdout(), "");
    }
    text = ReadFile(home.Settings().string());
    // Compares the whole file, so a lost, doubled or moved line fails too. The game's own printer
    // supplies the middle part; the exact wording of the lines was checked after the first run.
    EXPECT_EQ(text, "# kept\n" + PrintSettings("", { 1, 0, 0, 1, VOLUME_STEPS, 0 }) + "colour = 3\n");
}

// The game chosen is a setting like the others: each way of choosing it is in the file when the run ends, and
// the next run plays it (its next step is the game after it).
TEST(E2EPersist, TheGameChosenByEachKeyIsPlayedAtTheNextStart)
{
    Home home;
    const struct {
        const char* keys;  // typed on the info screen ("x" goes to the table first)
        const char* kept;  // the game's line in the file after the run
    } runs[] = {
        { "Right", "game = jacks-9-6\n" },       // from this machine's own game
        { "Right", "game = bonus-8-5\n" },       // from the game kept by the run before
        { "x g", "game = ddb-9-6\n" },           // the game key at the table, between hands
        { "Left Left", "game = jacks-9-6\n" },   // back on the info screen
    };
    int n = 0;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.keys);
        Game g = Start(GAME_BINARY, ".", home.Env(), "game-" + std::to_string(n++));
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
        Type(w, run.keys);
        Sleep(0.5);
        Close(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        std::string text = ReadFile(home.Settings().string());
        EXPECT_NE(text.find(run.kept), std::string::npos) << text;
    }
}

// --stats prints every game the file holds hands of, the chosen one first; --stats KEY only that game, even with
// none played; a key of no game exits 64 with the games' keys.
TEST(E2EPersist, TheStatisticsCommandPrintsEveryGamePlayedOrTheOneNamed)
{
    Home home;
    StatsFile f;
    GameSection(f, "marvolet").hands = 7;
    GameSection(f, "marvolet").staked = 35;
    GameSection(f, "deuces-full").hands = 4;
    GameSection(f, "deuces-full").staked = 4;
    fs::create_directories(home.Statistics().parent_path());
    std::ofstream(home.Statistics()) << PrintStatistics(f);

    Printed all = Command({ "--stats" }, home.Env());
    EXPECT_EQ(all.code, 0) << all.err;
    size_t own = all.out.find("Statistics of marvolet\n"), deuces = all.out.find("Statistics of deuces-full\n");
    ASSERT_NE(own, std::string::npos) << all.out;
    ASSERT_NE(deuces, std::string::npos) << all.out;
    EXPECT_LT(own, deuces) << "the chosen game first";
    EXPECT_EQ(all.out.find("Statistics of jacks-9-6"), std::string::npos) << "no game without hands";
    EXPECT_EQ(LinesWith(all.out, "hands played"), 2) << all.out;

    Printed one = Command({ "--stats", "deuces-full" }, home.Env());
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_NE(one.out.find("hands played                 4\n"), std::string::npos) << one.out;
    EXPECT_EQ(one.out.find("Statistics of marvolet"), std::string::npos) << one.out;
    Printed unplayed = Command({ "--stats", "bonus-8-5" }, home.Env());
    EXPECT_EQ(unplayed.code, 0);
    EXPECT_NE(unplayed.out.find("no hands played yet"), std::string::npos) << unplayed.out;

    Printed unknown = Command({ "--stats", "poker-99" }, home.Env());
    EXPECT_EQ(unknown.code, 64);
    EXPECT_EQ(unknown.out, "");
    for (const char* key : { "marvolet", "jacks-9-6", "bonus-8-5", "ddb-9-6", "deuces-full" })
        EXPECT_NE(unknown.err.find(key), std::string::npos) << unknown.err;
}

TEST(E2EPersist, StatisticsAfterASessionOnTheScreenAndFromTheCommand)
{
    Home home;
    Game g = Start(GAME_BINARY, ".", home.Env(), "stats");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    Type(w, "t");  // on the info screen the trainer key leaves it; at the table it turns the trainer on
    Type(w, "t");
    PlayHands(w, 3);
    // Read while the game is still running, which shows that the saving does not wait for the
    // exit.
    EXPECT_EQ(HandsIn(home.Statistics()), 3u) << "saved after every paid hand";
    Shot table = Grab(w);
    Type(w, "F3");
    Shot stats;
    // Compares only the part below y = 100 with the table grabbed just before F3, so a change in
    // the panel above cannot pass for the statistics screen.
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return Diff(s, table, 0, 100, 640, 450) > 20; }, 5, &stats))
        << "F3 shows the statistics screen";
    Save(stats, StreamsDir() + "/statistics.ppm");
    EXPECT_LT(stats.Mean(0, 100, 640, 450), table.Mean(0, 100, 640, 450)) << "over the dimmed table";
    EXPECT_GT(stats.Bright(90, 150, 560, 460, 200), 0.01) << "with its figures";
    Type(w, "space");
    EXPECT_TRUE(WaitFor(w, Result, 5)) << "any key goes back to the table as it was";
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");

    bool ok = false;
    StatsFile f = Parsed(home.Statistics(), &ok);
    ASSERT_TRUE(ok);
    // A reference into f, which must stay alive as long as s is used.
    const GameStats& s = GameSection(f, "marvolet");
    EXPECT_EQ(s.staked, 15u);
    EXPECT_EQ(s.stakedTop, 15u);
    EXPECT_EQ(s.judged, 3u) << "the trainer judged every hand after the T at the table";
    // Each paid hand must be counted under exactly one ending, so the sum over all of them equals
    // the 3 hands, whatever the cards were.
    uint64_t ended = 0;
    for (uint64_t e : s.ends)
        ended += e;
    EXPECT_EQ(ended, 3u);

    Printed table3 = Command({ "--stats" }, home.Env());
    EXPECT_EQ(table3.code, 0);
    EXPECT_NE(table3.out.find("hands played                 3\n"), std::string::npos) << table3.out;
    EXPECT_NE(table3.out.find("credits staked               15\n"), std::string::npos) << table3.out;
    EXPECT_NE(table3.out.find("trainer: hands judged        3\n"), std::string::npos) << table3.out;
    EXPECT_NE(table3.out.find("Return with perfect play at your stakes: 96.86%"), std::string::npos) << table3.out;

    Printed reset = Command({ "--reset-stats" }, home.Env());
    EXPECT_EQ(reset.code, 0);
    EXPECT_EQ(reset.out.find("statistics moved from " + home.Statistics().string() + " to "), 0u) << reset.out;
    EXPECT_FALSE(fs::exists(home.Statistics()));
    // The new path is the last word of the line: the text after the last space, less the newline
    // that pop_back takes off. This needs a path without spaces.
    std::string aside = reset.out.substr(reset.out.rfind(' ') + 1);
    aside.pop_back();
    EXPECT_EQ(HandsIn(aside), 3u) << "the reset keeps the old file aside";
    EXPECT_NE(Command({ "--stats" }, home.Env()).out.find("no hands played yet"), std::string::npos);
}

// Each case puts something at the statistics file (or the settings file), or makes the disk fail, then plays two
// hands. The game must start, play, say what happened in one line, keep whatever was there (moved aside when it
// does not parse, untouched when it could not be replaced) and, where it can write, start a fresh file.
TEST(E2EPersist, BrokenOddAndUnwritableFilesAreToldOnceAndNeverLost)
{
    StatsFile good;
    GameSection(good, "marvolet").hands = 7;
    const std::string goodText = PrintStatistics(good);
    struct Case {
        const char* name;
        bool settings;      // the case is about the settings file rather than the statistics
        std::string line;   // what the one line of standard output says
        bool aside;         // the file is moved aside and a fresh one written
        std::vector<std::string> env;
    };
    const std::string shim = "LD_PRELOAD=" GAME_PRELOAD " " FAULT_SHIM;
    const Case cases[] = {
        { "truncated", false, "does not parse: kept as", true, {} },
        { "zero length", false, "does not parse: kept as", true, {} },
        { "random bytes", false, "does not parse: kept as", true, {} },
        { "another program's file", false, "does not parse: kept as", true, {} },
        { "huge", false, "is too large: kept as", true, {} },
        { "a folder", false, "is no regular file: kept as", true, {} },
        { "a FIFO", false, "is no regular file: kept as", true, {} },
        { "a device", false, "is no regular file: kept as", true, {} },
        // A file that may be whole but cannot be read stays where it is, and is not written over.
        { "unreadable", false, "cannot be read (Permission denied): left as it is", false,
          { shim, "MARVOLET_FAULT_UNREADABLE=/poker-marvolet/statistics" } },
        { "unwritable folder", false, "statistics not saved to", false,
          { shim, "MARVOLET_FAULT_UNWRITABLE=/poker-marvolet/statistics" } },
        { "full disk", false, "statistics not saved to", false, { shim, "MARVOLET_FAULT_ENOSPC=/poker-marvolet/" } },
        { "settings: random bytes", true, "does not parse: kept as", true, {} },
        { "settings: a folder", true, "is no regular file: kept as", true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        fs::path target = c.settings ? home.Settings() : home.Statistics();
        fs::create_directories(target.parent_path());
        std::string name = c.name;
        std::string before;  // the bytes that must survive, for a file
        if (name == "truncated")
            before = goodText.substr(0, goodText.size() / 2);
        else if (name == "zero length")
            before = "";
        else if (name.find("random bytes") != std::string::npos) {
            srand(99);
            for (int i = 0; i < 4096; i++)
                before += (char)(rand() & 0xff);
        } else if (name == "another program's file")
            before = "[Desktop Entry]\nName=Something else\n";
        else
            before = goodText;
        if (name == "huge") {
            std::ofstream(target.string());
            fs::resize_file(target, 100u << 20);
        } else if (name.find("a folder") != std::string::npos) {
            fs::create_directory(target);
            std::ofstream(target / "inside") << "kept";
        } else if (name == "a FIFO") {
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        } else if (name == "a device") {
            fs::create_symlink("/dev/full", target);
        } else {
            std::ofstream(target.string(), std::ios::binary) << before;
        }
        if (c.settings) {
            fs::create_directories(home.Statistics().parent_path());
            std::ofstream(home.Statistics().string()) << goodText;
        }

        std::vector<std::string> env = home.Env();
        env.insert(env.end(), c.env.begin(), c.env.end());
        Game g = Start(GAME_BINARY, ".", env, "bad");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stdout() << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stdout();
        PlayHands(w, 2);
        Close(w);
        EXPECT_EQ(Wait(g), 0) << g.Stderr();
        EXPECT_EQ(SanitizerReport(g.Stderr()), "");
        std::string out = g.Stdout();
        EXPECT_EQ(LinesWith(out, ""), 1) << "one line, not one a hand:\n" << out;
        EXPECT_EQ(LinesWith(out, c.line), 1) << out;
        EXPECT_NE(out.find(target.string()), std::string::npos) << "the line names the file:\n" << out;

        std::vector<fs::path> asides;
        for (auto& e : fs::directory_iterator(target.parent_path()))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                asides.push_back(e.path());
        if (!c.aside) {
            EXPECT_TRUE(asides.empty());
            EXPECT_EQ(ReadFile(target.string()), goodText) << "the older good file is untouched";
            std::vector<std::string> left;
            for (auto& e : fs::directory_iterator(target.parent_path()))
                left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{ "statistics" }) << "no temporary file left";
            continue;
        }
        ASSERT_EQ(asides.size(), 1u);
        const fs::path& kept = asides[0];
        EXPECT_NE(out.find(kept.string()), std::string::npos) << "the line names where it went:\n" << out;
        if (name == "huge")
            EXPECT_EQ(fs::file_size(kept), 100u << 20);
        else if (name.find("a folder") != std::string::npos)
            EXPECT_EQ(ReadFile((kept / "inside").string()), "kept");
        else if (name == "a FIFO")
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept)));
        else if (name == "a device")
            EXPECT_EQ(fs::read_symlink(kept), "/dev/full");
        else
            EXPECT_EQ(ReadFile(kept.string()), before) << "moved aside byte for byte";
        if (c.settings) {
            EXPECT_FALSE(fs::exists(target)) << "settings unchanged since: nothing to write";
            EXPECT_EQ(HandsIn(home.Statistics()), 9u) << "the statistics went on from the good file";
        } else {
            EXPECT_EQ(HandsIn(target), 2u) << "a fresh file of this run's two hands";
        }
    }
}

// --reset-stats whose line cannot be written (standard output on a full disk) moves nothing, and says so by its
// exit status and on standard error: no reset happens that no one was told of.
TEST(E2EPersist, AResetWhoseLineCannotBeWrittenMovesNothing)
{
    Home home;
    StatsFile kept;
    GameSection(kept, "marvolet").hands = 119;
    fs::create_directories(home.Statistics().parent_path());
    std::ofstream(home.Statistics().string()) << PrintStatistics(kept);
    Printed full = Command({ "--reset-stats" }, home.Env(), "/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("not moved: the report of it could not be written"), std::string::npos) << full.err;
    EXPECT_EQ(HandsIn(home.Statistics()), 119u) << "still where it was";
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(home.Statistics().parent_path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{ "statistics" });
    // Told, it moves.
    Printed told = Command({ "--reset-stats" }, home.Env());
    EXPECT_EQ(told.code, 0) << told.err;
    EXPECT_FALSE(fs::exists(home.Statistics()));
}

// With no HOME and no XDG folders the game plays as always, keeps nothing, and says so once at its start.
TEST(E2EPersist, WithNowhereToKeepAnythingTheGameSaysSoOnce)
{
    Game g = Start(GAME_BINARY, ".", { "HOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=" }, "nowhere");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20));
    PlayHands(w, 2);
    Type(w, "s");  // a setting changed: nowhere to save it either
    Sleep(0.3);
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
    EXPECT_EQ(g.Stdout(),
              "nothing is kept between runs: neither HOME nor XDG_CONFIG_HOME and XDG_STATE_HOME name a folder\n");
}
