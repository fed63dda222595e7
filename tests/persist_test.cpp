// The files kept between runs without a window: the settings and statistics formats, the counters, the safe read,
// write, lock and move aside of platform/savefile, and real games (tests/persist_crash_driver) sharing the files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/persist.h"
#include "app/reports.h"
#include "platform/savefile.h"
#include "rules/games.h"
#include "rules/savedtext.h"
#include "rules/stats.h"
#include "rules/table.h"
#include "scratch.h"

// Read by Driver, which builds a child's environment from a filtered copy of it.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, the same as an empty one, so a test that must tell the
// two apart checks that the file exists as well.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so a
// function or child process that opens the path next sees the whole text. An existing file is
// emptied first. The folder must be there already: a failed open is not reported.
void Spit(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A folder is walked in no fixed order, so the names are sorted to compare with a literal list.
// The order is by bytes: "-10" sorts before "-9". A missing folder throws.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The listed members are, in order, sound, trainer, fullscreen, speed, volume and game. An unknown
// key such as colour passes without a message, and a bad value costs its own line alone: "sound =
// loud" leaves sound at 1 while "trainer = on" after it still counts.
TEST(SettingsFormat, ValuesCommentsUnknownKeysAndBadValues)
{
    struct Case {
        const char* text;
        Settings expect;
        std::vector<std::string> messages;
    } cases[] = {
        { "", { 1, 0, 0, 1, VOLUME_STEPS, 0 }, {} },
        { "sound = off\ntrainer = on\nfullscreen = on\n", { 0, 1, 1, 1, VOLUME_STEPS, 0 }, {} },
        { "# mine\n\n  sound=off  \r\ncolour = 7\n", { 0, 0, 0, 1, VOLUME_STEPS, 0 }, {} },
        { "sound = loud\ntrainer = on", { 1, 1, 0, 1, VOLUME_STEPS, 0 }, { "f:1: bad value 'loud' for sound (on or off), ignored" } },
        { "trainer = \nfullscreen = 1\n", { 1, 0, 0, 1, VOLUME_STEPS, 0 },
          { "f:1: bad value '' for trainer (on or off), ignored", "f:2: bad value '1' for fullscreen (on or off), ignored" } },
    };
    for (const Case& c : cases) {
        // Parsing writes over settings the caller has filled in, so a key that is absent or has a
        // bad value keeps what stood here.
        Settings s = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
        // A bad value still returns true and leaves a message; false is for text that is no
        // settings file.
        EXPECT_TRUE(ParseSettings(c.text, "f", s, messages)) << c.text;
        EXPECT_EQ(s.soundON, c.expect.soundON) << c.text;
        EXPECT_EQ(s.trainerON, c.expect.trainerON) << c.text;
        EXPECT_EQ(s.fullscreen, c.expect.fullscreen) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
    // Not a settings file at all: nothing of it is applied.
    for (std::string text : { std::string("[general]\nsound = off\n"), std::string("sound = off\nhello\n"),
                              std::string("sound = off\0\n", 13), std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10),
                              std::string("Sound = off\n") }) {
        // The strings with a length beside them need it: a plain literal would end at its NUL
        // byte. "sound = off" followed by "hello" is the case that shows parsing is all or
        // nothing, since its first line is good and yet sound must stay at 1.
        Settings s = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
        EXPECT_FALSE(ParseSettings(text, "f", s, messages)) << text;
        EXPECT_EQ(s.soundON, 1) << text;
    }
}

TEST(SettingsFormat, RewriteKeepsEveryOtherLineAndReadsBackTheSame)
{
    // sound stands here twice. The rewrite puts the new value in the place of the first and drops
    // the second, so the two cannot disagree. The three comments, the blank line and the unknown
    // keys stay where they were, and the missing settings go to the end.
    const std::string old = "# my own note\ncolour = 7\nsound = on\n\n# more\nsound = off\nfuture.key = x y\n";
    const std::string text = PrintSettings(old, { 0, 1, 0, 1, VOLUME_STEPS, 0 });
    EXPECT_EQ(text, "# my own note\ncolour = 7\nsound = off\n\n# more\nfuture.key = x y\ntrainer = on\nfullscreen = off\n"
                    "speed = 1\nvolume = 8\ngame = marvolet\n");
    // Four mixes of the three switches, so that a printer or parser that swaps two of them is
    // caught.
    for (Settings want : { Settings{ 0, 1, 0, 1, VOLUME_STEPS, 0 }, Settings{ 1, 0, 1, 1, VOLUME_STEPS, 0 }, Settings{ 0, 0, 0, 1, VOLUME_STEPS, 0 }, Settings{ 1, 1, 1, 1, VOLUME_STEPS, 0 } }) {
        std::string fresh = PrintSettings("", want);
        EXPECT_EQ(fresh.compare(0, 2, "# "), 0) << "a fresh file explains itself";
        Settings back = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
        ASSERT_TRUE(ParseSettings(fresh, "f", back, messages));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(back.soundON, want.soundON);
        EXPECT_EQ(back.trainerON, want.trainerON);
        EXPECT_EQ(back.fullscreen, want.fullscreen);
        // Printing over its own output must be a fixed point; otherwise a file would grow or
        // change with each save.
        EXPECT_EQ(PrintSettings(fresh, want), fresh) << "rewriting the same settings changes nothing";
    }
}

TEST(SettingsFormat, TheWindowScaleRoundTripsAndJoinsAFileOnlyOnceItIsNotOne)
{
    // The scale is kept as an index, not as the factor: 0 is "1", 1 is "1.5" and 2 is "2". A null
    // message means that none is expected.
    const struct {
        const char* line;
        int scale;
        const char* message;
    } cases[] = {
        { "window-scale = 1.5\n", 1, nullptr },
        { "window-scale = 2\n", 2, nullptr },
        { "window-scale=1\n", 0, nullptr },
        { "window-scale = 3\n", 2, "f:1: bad value '3' for window-scale (1, 1.5 or 2), ignored" },
        { "window-scale = 1.50\n", 2, "f:1: bad value '1.50' for window-scale (1, 1.5 or 2), ignored" },
        { "window-scale = 0\n", 2, "f:1: bad value '0' for window-scale (1, 1.5 or 2), ignored" },
        { "window-scale = \n", 2, "f:1: bad value '' for window-scale (1, 1.5 or 2), ignored" },
    };
    for (const auto& c : cases) {
        Settings s = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        // Starting from 2 shows both results: "window-scale=1" has to bring it down to 0, and a
        // bad value has to leave it at 2. Values are matched as spelled, so "1.50" is refused
        // although it equals 1.5.
        s.windowscale = 2;
        std::vector<std::string> messages;
        ASSERT_TRUE(ParseSettings(c.line, "f", s, messages)) << c.line;
        EXPECT_EQ(s.windowscale, c.scale) << c.line;
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{ c.message } : std::vector<std::string>{}) << c.line;
    }

    for (int scale = 0; scale < WINDOW_SCALES; scale++) {
        Settings want = { 0, 1, 0, 2, 5, 1 };
        want.windowscale = scale;
        // The first old text never had the line; the second has it with a value that must be
        // replaced, also when the new scale is 0.
        for (const std::string& old : { std::string(), std::string("window-scale = 2\ncolour = 7\n") }) {
            std::string text = PrintSettings(old, want);
            // Read over a first run's settings, as the game loads it.
            Settings back = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
            std::vector<std::string> messages;
            ASSERT_TRUE(ParseSettings(text, "f", back, messages)) << text;
            EXPECT_TRUE(messages.empty()) << text;
            EXPECT_EQ(back.windowscale, scale) << text;
            EXPECT_EQ(back.speed, 2) << text;
            EXPECT_EQ(PrintSettings(text, want), text) << "rewriting the same settings changes nothing";
            // A file that never had the line gets it only for a scale other than 1; one that had it keeps it.
            bool line = text.find("window-scale = ") != std::string::npos;
            // With scale 0 the empty old text gives no line, but the old text that held
            // "window-scale = 2" must come out with "window-scale = 1". Dropping the line there
            // would also read back as 0, so the text itself is looked at.
            EXPECT_EQ(line, scale != 0 || !old.empty()) << text;
        }
    }
}

// Two hands and two judgements with small known figures, two counters pushed to the top of their
// range, and a second game holding a line this code has no counter for. The tests of the format
// share it.
StatsFile Sample()
{
    StatsFile f;
    // s refers into f, so everything is written through it before the push_back below, which may
    // move the sections.
    GameStats& s = GameSection(f, "marvolet");
    CountHand(s, HAND_FULL_HOUSE, 5, 45, 1800000000);
    CountHand(s, HAND_NOTHING, 2, 0, 1800000001);
    // The lost amount is kept in thousandths: 1.2345 becomes 1234.5 and is stored as 1235.
    CountJudged(s, false, 1.2345);
    CountJudged(s, true, 0);
    // Set directly, since no count of hands could reach them; the text has to carry the full 64
    // bits without loss.
    s.ends[HAND_ROYAL_FLUSH] = UINT64_MAX;
    s.paid = UINT64_MAX - 1;
    // The extra line stands for a counter this code does not know. It has to be kept and written
    // back, or saving would lose it.
    StatsSection other{ "deuces", EmptyStats(), { "later.counter = 12" } };
    f.games.push_back(other);
    return f;
}

TEST(StatisticsFormat, RoundTripKeepsEveryFigureAndOtherGames)
{
    StatsFile f = Sample(), back;
    std::string text = PrintStatistics(f);
    ASSERT_TRUE(ParseStatistics(text, back)) << text;
    // Comparing the two texts covers every printed figure at once. The checks below then pin the
    // values, which a printer and parser wrong in the same way would get past.
    EXPECT_EQ(PrintStatistics(back), text);
    // Fatal, because the checks below index both sections.
    ASSERT_EQ(back.games.size(), 2u);
    const GameStats& s = back.games[0].stats;
    EXPECT_EQ(s.hands, 2u);
    EXPECT_EQ(s.staked, 7u);
    // Of the 7 staked, the hand at stake 5 counts here as well; the one at stake 2 does not.
    EXPECT_EQ(s.stakedTop, 5u);
    EXPECT_EQ(s.paid, UINT64_MAX - 1);
    EXPECT_EQ(s.ends[HAND_ROYAL_FLUSH], UINT64_MAX);
    EXPECT_EQ(s.ends[HAND_FULL_HOUSE], 1u);
    EXPECT_EQ(s.best, HAND_FULL_HOUSE);
    EXPECT_EQ(s.bestWhen, 1800000000);
    // The full house paid, which made a run of 1. The next hand paid nothing, which set the
    // current run back to 0 and left the longest at 1.
    EXPECT_EQ(s.longestRun, 1u);
    EXPECT_EQ(s.run, 0u);
    EXPECT_EQ(s.judged, 2u);
    EXPECT_EQ(s.bestHolds, 1u);
    EXPECT_EQ(s.lostMilli, 1235u);
    EXPECT_EQ(back.games[1].game, "deuces");
    EXPECT_EQ(back.games[1].extra, std::vector<std::string>{ "later.counter = 12" });
    // The time is written in UTC: 1800000000 seconds is 08:00:00 on 15 January 2027, whatever the
    // zone of the machine.
    EXPECT_NE(text.find("best-at = 2027-01-15T08:00:00Z\n"), std::string::npos) << text;
}

TEST(StatisticsFormat, EveryTruncationAndEveryForeignFileIsRejected)
{
    std::string text = PrintStatistics(Sample());
    StatsFile out;
    // The last cut, one byte short, takes away the newline after "end" and must be refused too, so
    // a file counts as complete only with its last byte.
    for (size_t n = 0; n < text.size(); n++)
        EXPECT_FALSE(ParseStatistics(text.substr(0, n), out)) << "cut to " << n << " bytes";
    std::string counter = "hands = 2\n";
    size_t at = text.find(counter);
    ASSERT_NE(at, std::string::npos);
    // Puts one bad line in the place of the first hands counter and leaves the rest of the good
    // text as it was, so a refusal can come from that line alone.
    auto with = [&](const std::string& line) { return text.substr(0, at) + line + text.substr(at + counter.size()); };
    // "[marvolet]" is wrong here because that section is already open: a game may appear once. The
    // entries without a section lack the right first line, or have another number in it. The
    // length 49 on the last one keeps the NUL byte and the good "end" line after it inside the
    // string.
    const std::string foreign[] = {
        with("hands = 18446744073709551616\n"),  // one beyond 64 bits
        with("hands = -1\n"), with("hands = 2x\n"), with("hands = \n"), with("hands\n"),
        with("best = 99\n"), with("best-at = yesterday\n"), with("[marvolet]\n"),
        "# poker-marvolet statistics 2\nend\n", "[general]\ncolour = 3\nend\n", "end\n", "",
        std::string("# poker-marvolet statistics 1\n[a]\nhands = 1\0\nend\n", 49),
    };
    for (const std::string& f : foreign)
        EXPECT_FALSE(ParseStatistics(f, out)) << f;
    EXPECT_TRUE(ParseStatistics("# poker-marvolet statistics 1\nend\n", out)) << "no game played yet";
}

TEST(Statistics, CountersStopAtTheLargestValueAndRunsCountPayingHands)
{
    EXPECT_EQ(AddCapped(UINT64_MAX - 1, 1), UINT64_MAX);
    // Plain addition would wrap round to 3 here; the sum has to stop at the largest value instead.
    EXPECT_EQ(AddCapped(UINT64_MAX - 1, 5), UINT64_MAX);
    EXPECT_EQ(AddCapped(UINT64_MAX, UINT64_MAX), UINT64_MAX);
    GameStats s = EmptyStats();
    // One below the top, so the first of the three hands reaches the limit (the stake of 5 would
    // go past it) and the other two must leave it there.
    s.hands = s.staked = s.paid = s.ends[HAND_HIGH_PAIR] = UINT64_MAX - 1;
    for (int n = 0; n < 3; n++)
        CountHand(s, HAND_HIGH_PAIR, 5, 5, 10);
    EXPECT_EQ(s.hands, UINT64_MAX);
    EXPECT_EQ(s.staked, UINT64_MAX);
    EXPECT_EQ(s.paid, UINT64_MAX);
    EXPECT_EQ(s.ends[HAND_HIGH_PAIR], UINT64_MAX);

    GameStats r = EmptyStats();
    // The paying runs are 1 hand (5), 3 hands (2, 4, 6) and 1 hand (1), so the longest is 3 and
    // the current one ends at 1.
    const int paid[] = { 5, 0, 2, 4, 6, 0, 1 };
    for (int p : paid)
        CountHand(r, p ? HAND_HIGH_PAIR : HAND_NOTHING, 1, p, 0);
    EXPECT_EQ(r.longestRun, 3u);
    EXPECT_EQ(r.run, 1u);
    CountHand(r, HAND_FOUR, 1, 25, 77);
    // A lower hand that comes later must change neither the best hand nor its time.
    CountHand(r, HAND_THREE, 1, 3, 88);
    EXPECT_EQ(r.best, HAND_FOUR);
    EXPECT_EQ(r.bestWhen, 77) << "the first time the best hand came";
}

TEST(Statistics, PerfectReturnIsTheSolversFigureAtTheStakesPlayed)
{
    // tools/assetgen/perfect_play.txt is what --analyse prints; the solver suite checks it against the solver.
    std::string analysis = Slurp(SOURCE_DIR "/tools/assetgen/perfect_play.txt");
    // The constants are percentages. They are printed with the seven decimals the analysis uses
    // and then sought as text, so a constant that differs in its last printed digit is caught.
    char low[32], top[32];
    snprintf(low, sizeof(low), "%.7f %%", PERFECT_RETURN_LOW);
    snprintf(top, sizeof(top), "%.7f %%", PERFECT_RETURN_TOP);
    EXPECT_NE(analysis.find(std::string("stake 1 to 4: 10192849857 / 10648093225 = ") + low), std::string::npos) << low;
    EXPECT_NE(analysis.find(std::string("stake 5:      26816324417 / 27685042385 = ") + top), std::string::npos) << top;
    GameStats s = EmptyStats();
    // Half of the money was staked at the top stake and half below it, so the weighted return is
    // the plain mean of the two figures.
    s.staked = 10;
    s.stakedTop = 5;
    EXPECT_DOUBLE_EQ(PerfectReturn(s), (PERFECT_RETURN_LOW + PERFECT_RETURN_TOP) / 2);
    // Every game's exact fractions, under its own heading of the analysis.
    for (int game = 0; game < GAME_COUNT; game++) {
        // The first game's figures are sought from the start of the text; a later game's from the
        // heading that holds its key in brackets.
        size_t from = game == 0 ? 0 : analysis.find(std::string("(") + gameTABLE[game].key + ") ==");
        ASSERT_NE(from, std::string::npos) << gameTABLE[game].key;
        // Index 0 is the return at stakes below the top, index 1 at the top stake; each is a
        // numerator and a denominator.
        for (int top = 0; top < 2; top++) {
            std::string fraction = std::to_string(PERFECT_RETURNS[game][top][0]) + " / "
                + std::to_string(PERFECT_RETURNS[game][top][1]) + " = ";
            size_t at = analysis.find(fraction, from);
            EXPECT_NE(at, std::string::npos) << gameTABLE[game].key << " " << fraction;
            // The search runs on to the end of the text, so without this limit a fraction missing
            // from its own section could be found in a later game's. A failed search fails here
            // too, as npos less from is huge.
            EXPECT_LT(at - from, 400u) << gameTABLE[game].key << ": the figure belongs to its own section";
        }
    }
}

// Gives each test a scratch folder of its own and removes it afterwards with whatever the test
// left in it. SharedFiles builds on it for the tests that run the driver.
class SaveFile : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override { dir = MakeScratchDir("savefile"); ASSERT_FALSE(dir.empty()); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SaveFile, ReadsOnlyASmallRegularFileAndNeverWaits)
{
    Spit(dir / "good", "sound = off\n");
    Spit(dir / "empty", "");
    fs::create_directory(dir / "folder");
    // A plain open of a fifo for reading waits until someone opens it for writing, and nobody does
    // here. That is what the time limit below is about.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        std::ofstream huge(dir / "huge");
    }
    fs::resize_file(dir / "huge", 100u << 20);  // 100 MB, sparse
    // Reached through a symlink, so the check has to be made on what the link leads to. The device
    // would supply zero bytes without end.
    fs::create_symlink("/dev/full", dir / "device");
    struct Case {
        const char* name;
        ReadOutcome outcome;
        std::string text;
    } cases[] = {
        { "good", READ_OK, "sound = off\n" }, { "empty", READ_OK, "" }, { "missing", READ_MISSING, "" },
        { "folder", READ_NOT_REGULAR, "" }, { "fifo", READ_NOT_REGULAR, "" }, { "huge", READ_TOO_BIG, "" },
        { "device", READ_NOT_REGULAR, "" }, { "good/below", READ_MISSING, "" },
    };
    for (const Case& c : cases) {
        // Starts with text in it, so the comparison below also shows that a refused read empties
        // it. "good/below" goes through a regular file as if it were a folder, and counts as
        // missing.
        std::string text = "left over";
        int error = -1;
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadSmallFile((dir / c.name).string(), 64 * 1024, text, &error), c.outcome) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name << " blocked";
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(SaveFile, WritesWholeIntoNewFoldersReplacesByRenameAndLeavesNoTemporary)
{
    // Neither a nor b exists yet: the write has to make both.
    const std::string path = (dir / "a" / "b" / "statistics").string();
    ASSERT_EQ(WriteWholeFile(path, "first\n"), 0);
    EXPECT_EQ(Slurp(path), "first\n");
    // The new folder is open to its owner and to nobody else.
    EXPECT_EQ(fs::status(dir / "a").permissions() & fs::perms::all, fs::perms::owner_all);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_EQ(WriteWholeFile(path, std::string(200000, 'x')), 0);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number; equal numbers would mean that the old file had been written in place.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old, never the old one rewritten";
    EXPECT_EQ(Slurp(path), std::string(200000, 'x'));
    EXPECT_EQ(Names(dir / "a" / "b"), std::vector<std::string>{ "statistics" });

    // A file where the folder should be: an error, and nothing changed.
    Spit(dir / "plain", "mine\n");
    // The result is an errno value, with 0 for success.
    EXPECT_EQ(WriteWholeFile((dir / "plain" / "statistics").string(), "x"), ENOTDIR);
    EXPECT_EQ(Slurp(dir / "plain"), "mine\n");
    // A folder in the file's place: the rename fails, the folder and what it holds stay, no temporary is left.
    fs::create_directories(dir / "c" / "statistics");
    Spit(dir / "c" / "statistics" / "inside", "kept");
    // Which error it is stays open here; what matters is that the failure is told and that the
    // folder survives.
    EXPECT_NE(WriteWholeFile((dir / "c" / "statistics").string(), "x"), 0);
    EXPECT_EQ(Slurp(dir / "c" / "statistics" / "inside"), "kept");
    EXPECT_EQ(Names(dir / "c"), std::vector<std::string>{ "statistics" });
}

TEST_F(SaveFile, MovesAsideUnderNewNamesAndRemovesOnlyDeadTemporaries)
{
    const std::string path = (dir / "statistics").string();
    std::vector<std::string> asides;
    // The three moves will usually fall within one second, so a time in the name is not enough to
    // keep the names apart.
    for (int n = 0; n < 3; n++) {
        Spit(path, "version " + std::to_string(n));
        int error = -1;
        std::string aside = MoveAside(path, "broken", &error);
        ASSERT_FALSE(aside.empty()) << strerror(error);
        EXPECT_EQ(Slurp(aside), "version " + std::to_string(n));
        // The 8 is the length of ".broken-"; what follows it is left open.
        EXPECT_EQ(aside.compare(0, path.size() + 8, path + ".broken-"), 0) << aside;
        asides.push_back(aside);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Names(dir).size(), 3u) << "three moves, three names, none lost";
    int error = 0;
    // With nothing at the path, the empty name is the sign of failure and error tells why.
    EXPECT_EQ(MoveAside(path, "broken", &error), "");
    EXPECT_EQ(error, ENOENT);

    // A temporary of a process that is gone goes; one of a live process (this one's parent) and others stay.
    pid_t gone = fork();
    // _exit leaves at once: the child must not run the suite's own clean-up or flush its copied
    // output buffers.
    if (gone == 0)
        _exit(0);
    // An ended child keeps its process number until it has been waited for. Only after this does
    // the number name no process, as the test needs.
    waitpid(gone, nullptr, 0);
    Spit(path + ".tmp-" + std::to_string(gone), "half");
    Spit(path + ".tmp-" + std::to_string(getppid()), "busy");
    // What follows "tmp-" is no process number, so nothing says that the file may go.
    Spit(path + ".tmp-x1", "not ours");
    RemoveStaleTemporaries(path);
    EXPECT_FALSE(fs::exists(path + ".tmp-" + std::to_string(gone)));
    EXPECT_TRUE(fs::exists(path + ".tmp-" + std::to_string(getppid())));
    EXPECT_TRUE(fs::exists(path + ".tmp-x1"));
}

// The file the version before the end line wrote, as it wrote it.
const std::string EARLIER_SETTINGS
    = "# Poker Marvolet settings, rewritten by the game when one changes: one \"key = value\" a line.\n"
      "# sound, trainer, fullscreen: on or off; speed: 1 to 3; volume: 0 to 8; game: marvolet, jacks-9-6,\n"
      "# bonus-8-5, ddb-9-6 or deuces-full; window-scale: 1, 1.5 or 2. Lines starting with # and unknown keys\n"
      "# are kept.\n"
      "sound = off\ntrainer = on\nfullscreen = off\nspeed = 2\nvolume = 5\ngame = jacks-9-6\nwindow-scale = 1.5\n";

TEST(SettingsFormat, AFileCutShortIsToldFromAWholeOneOfThisVersionTheOneBeforeOrThePlayers)
{
    Settings want = { 0, 1, 0, 2, 5, 1 };
    want.windowscale = 1;
    const std::string fresh = PrintSettings("", want);
    EXPECT_EQ(fresh.substr(fresh.size() - 6), "# end\n") << fresh;
    // The loop below stops before the cut that takes away just the final newline, so that one is
    // asserted neither way. It does include the cut to 0 bytes: an empty text is not whole, though
    // a lone newline further down is.
    EXPECT_TRUE(SettingsWhole(fresh));
    // Cut anywhere before its end line is whole: never whole.
    for (size_t n = 0; n + 1 < fresh.size(); n++)
        EXPECT_FALSE(SettingsWhole(fresh.substr(0, n))) << "cut to " << n << " bytes:\n" << fresh.substr(0, n);
    // The earlier version's file: whole as it wrote it; cut, whole only where the cut falls after every setting
    // it always wrote, at the end of a line.
    EXPECT_TRUE(SettingsWhole(EARLIER_SETTINGS));
    // 17 is the length of the game line with its newline. A cut there loses the window-scale line
    // alone, and a file without that line is a complete one for the earlier version, so the two
    // cannot be told apart.
    const size_t afterGame = EARLIER_SETTINGS.find("game = jacks-9-6\n") + 17;
    for (size_t n = 0; n < EARLIER_SETTINGS.size(); n++)
        EXPECT_EQ(SettingsWhole(EARLIER_SETTINGS.substr(0, n)), n == afterGame) << "cut to " << n << " bytes";
    // A file of the player's own, with no header of the game's, is as whole as it looks.
    for (const char* own : { "sound = off\n", "sound = off", "# mine\nvolume = 3\n", "\n" })
        EXPECT_TRUE(SettingsWhole(own)) << own;
}

TEST(SettingsFormat, TheEarlierVersionsFileGetsThisVersionsHeaderAndEndAndNewKeysGoBeforeTheEnd)
{
    // sound is on here and off in the earlier file, so the rewrite has a value to change as well
    // as a header to replace.
    Settings want = { 1, 1, 0, 2, 5, 1 };
    want.windowscale = 1;
    std::string text = PrintSettings(EARLIER_SETTINGS, want);
    EXPECT_EQ(text.substr(0, text.find('\n')), PrintSettings("", want).substr(0, text.find('\n')));
    EXPECT_EQ(text.substr(text.size() - 6), "# end\n") << text;
    EXPECT_TRUE(SettingsWhole(text));
    EXPECT_NE(text.find("\nsound = on\n"), std::string::npos) << text;
    EXPECT_EQ(PrintSettings(text, want), text) << "rewriting the same settings changes nothing";
    // A setting the file lacks joins it before the end line; a line of the player's own after it stays there.
    std::string noScale = PrintSettings("", { 1, 0, 0, 1, VOLUME_STEPS, 0 }) + "colour = 3\n";
    // noScale was printed with scale 0 and so has no window-scale line; want has 1.5 and brings it
    // in.
    std::string scaled = PrintSettings(noScale, want);
    EXPECT_NE(scaled.find("window-scale = 1.5\n# end\ncolour = 3\n"), std::string::npos) << scaled;
}

// Hands counted one by one, and the same hands counted in two parts, the second added to the first.
// This run's figures are each game's own: the hands of another game leave them as they were, and a game played
// again goes on from them.
TEST(Statistics, ThisRunsFiguresAreKeptForEachGame)
{
    // nowhere to keep them: the run counts all the same, and nothing is written
    unsetenv("HOME");
    // The change is to this test process and lasts beyond this test. The driver's children are not
    // touched by it, as Driver hands them its own values.
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_CONFIG_HOME");
    LoadStatistics(false);
    CountPaidHand(HAND_HIGH_PAIR, 5, 5);
    CountPaidHand(HAND_NOTHING, 5, 0);
    // CountPaidHand is not told the game: a hand goes to the one the settings name at that moment,
    // so the switch has to come before the hand.
    SetSetting(&Settings::game, GAME_DEUCES_FULL);
    CountPaidHand(HAND_THREE, 1, 1);
    EXPECT_EQ(RunStats(GAME_MARVOLET).hands, 2u);
    EXPECT_EQ(RunStats(GAME_MARVOLET).paid, 5u);
    EXPECT_EQ(RunStats(GAME_DEUCES_FULL).hands, 1u);
    EXPECT_EQ(RunStats(GAME_JACKS_9_6).hands, 0u) << "a game not played has none";
    SetSetting(&Settings::game, GAME_MARVOLET);
    CountPaidHand(HAND_TWO_PAIRS, 5, 10);
    EXPECT_EQ(RunStats(GAME_MARVOLET).hands, 3u);
    // 5 and 0 from before the other game, then 10 after it.
    EXPECT_EQ(RunStats(GAME_MARVOLET).paid, 15u);
    EXPECT_EQ(RunStats(GAME_DEUCES_FULL).hands, 1u);
}

TEST(Statistics, HandsAddedToAFileCountAsIfPlayedAfterItsOwn)
{
    // A fixed seed, so a failing trial comes again with the same number and the same hands.
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; trial++) {
        GameStats all = EmptyStats(), first = EmptyStats(), later = EmptyStats();
        uint64_t opening = 0;  // later's paying hands before its first that paid nothing
        // 0 to 11 hands, cut at any point from 0 to their number, so either part may be empty.
        const int hands = (int)(random() % 12), split = hands ? (int)(random() % (hands + 1)) : 0;
        for (int n = 0; n < hands; n++) {
            Hand hand = (Hand)(random() % HAND_COUNT);
            int stake = 1 + (int)(random() % MAX_BET);
            int paid = random() % 3 ? 0 : (int)(random() % 50);
            bool judged = random() % 2, best = random() % 2;
            // Has to run before the hand is counted below: later.hands is then the number of hands
            // before this one, and equals opening just as long as all of those paid. With pays of
            // 3, 4, 0, 2 the result is 2.
            if (n >= split && paid > 0 && opening == later.hands)
                opening++;
            for (GameStats* s : { &all, n < split ? &first : &later }) {
                // The times rise with the hands, so when both parts hold the same best hand the
                // check can tell whose time was kept.
                CountHand(*s, hand, stake, paid, 1800000000 + n);
                if (judged)
                    CountJudged(*s, best, best ? 0 : 0.25);
            }
        }
        // A run can cross the join: if first ends on 2 paying hands and later opens with 3, the
        // longest run is at least 5. The figures of later do not say where its runs lay, so the
        // length of its opening one is passed along.
        AddStats(first, later, opening);
        StatsFile a, b;
        GameSection(a, "g") = all;
        GameSection(b, "g") = first;
        // As text, so every printed figure is compared, and under the same game name on both
        // sides. It stops at the first trial that differs.
        ASSERT_EQ(PrintStatistics(b), PrintStatistics(a)) << "trial " << trial << ", " << hands << " hands split at "
                                                          << split;
    }
}

TEST_F(SaveFile, OfTheFilesMovedAsideTheNewestFewStayWithinABound)
{
    const std::string path = (dir / "statistics").string();
    // Sets the size without writing the bytes; the pruning goes by names and sizes, and the
    // content does not matter.
    auto make = [&](const std::string& name, size_t size) {
        std::ofstream(dir / name);
        fs::resize_file(dir / name, size);
    };
    // Oldest to newest; -10 comes after -9 in the same second.
    make("statistics.broken-20260101-000000", 10);
    make("statistics.broken-20260101-120000", 10);
    make("statistics.broken-20260101-120000-9", 10);
    make("statistics.broken-20260101-120000-10", 10);
    make("statistics.broken-20260102-000000", 10);
    // Not ours to remove: the player's resets, a folder, other names.
    make("statistics.reset-20250101-000000", 10);
    fs::create_directory(dir / "statistics.broken-20250101-000000");
    make("statistics.broken-mine", 10);
    make("settings.broken-20250101-000000", 10);
    // At most 3 files and 1000 bytes. Five files qualify at 10 bytes each, so it is the number
    // that decides and the two oldest go.
    PruneAside(path, "broken", 3, 1000);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{
                              "settings.broken-20250101-000000", "statistics.broken-20250101-000000",
                              "statistics.broken-20260101-120000-10", "statistics.broken-20260101-120000-9",
                              "statistics.broken-20260102-000000", "statistics.broken-mine",
                              "statistics.reset-20250101-000000" }));
    // The newest stays however large; the ones before it only while the whole stays within the bound.
    make("statistics.broken-20260103-000000", 5000);
    // The new file is over the bound by itself, so it stays and nothing older fits beside it.
    PruneAside(path, "broken", 3, 1000);
    EXPECT_TRUE(fs::exists(dir / "statistics.broken-20260103-000000"));
    EXPECT_FALSE(fs::exists(dir / "statistics.broken-20260102-000000"));
    EXPECT_FALSE(fs::exists(dir / "statistics.broken-20260101-120000-10"));
    make("statistics.broken-20260104-000000", 600);
    make("statistics.broken-20260105-000000", 300);
    // From the newest back: 300, then 900 with the next, which still fits. The 5000 of the third
    // would pass 1000, so it goes, although three files would be allowed.
    PruneAside(path, "broken", 3, 1000);
    EXPECT_TRUE(fs::exists(dir / "statistics.broken-20260105-000000"));
    EXPECT_TRUE(fs::exists(dir / "statistics.broken-20260104-000000"));
    EXPECT_FALSE(fs::exists(dir / "statistics.broken-20260103-000000"));
}

TEST_F(SaveFile, TheLockIsOneHoldersAtATimeAndGoesWithItsFile)
{
    const std::string path = (dir / "new" / "statistics").string();
    int first = -1, second = -1;
    ASSERT_EQ(LockBeside(path, &first), 0) << "made with its folder";
    EXPECT_TRUE(fs::exists(path + ".lock"));
    auto start = std::chrono::steady_clock::now();
    // Both requests come from this one process, so the lock has to belong to the open file and not
    // to the process: a POSIX record lock would be granted to its holder a second time.
    EXPECT_EQ(LockBeside(path, &second), EWOULDBLOCK) << "held by another";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "waited for, not for ever";
    // A refused lock leaves the caller's descriptor as it was, so there is nothing to unlock.
    EXPECT_EQ(second, -1);
    UnlockBeside(path, first);
    EXPECT_EQ(Names(dir / "new"), std::vector<std::string>{}) << "the lock's file goes with it";
    ASSERT_EQ(LockBeside(path, &second), 0) << "free again";
    UnlockBeside(path, second);
}

// The crash test's driver in its other modes: a game's start-up loads and saving, hands played without a window.
class Driver {
public:
    // Started with these settings added to the environment; as the user nobody when asNobody (the suite may run as
    // root, whom no permission stops).
    Driver(const char* mode, const std::vector<std::string>& env, bool asNobody = false)
    {
        // The caller's own HOME and XDG folders are left out, so a driver cannot read or write the
        // real files of whoever runs the suite.
        std::vector<std::string> vars;
        for (char** e = environ; *e; e++)
            if (strncmp(*e, "XDG_", 4) != 0 && strncmp(*e, "HOME=", 5) != 0)
                vars.push_back(*e);
        vars.insert(vars.end(), env.begin(), env.end());
        int in[2], out[2];
        // Close-on-exec matters as soon as two drivers live together: the second would otherwise
        // inherit the write end of the first one's input, and closing it here would no longer end
        // the first. If a pipe fails, the members stay at -1 and Hand() returns false.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            std::vector<char*> envp;
            for (std::string& v : vars)
                envp.push_back(&v[0]);
            // execve finds the end of the list by this null pointer.
            envp.push_back(nullptr);
            char* argv[] = { const_cast<char*>(CRASH_DRIVER), const_cast<char*>(mode), nullptr };
            // The user goes last: once root is given up, the groups can no longer be changed. The
            // exit code 125 tells the parent that this step failed, and 127 below that the program
            // could not be started.
            if (asNobody && getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(125);
            // The copies on 0 and 1 do not carry the close-on-exec flag, so they outlive the
            // execve while the original descriptors close.
            dup2(in[0], 0);
            dup2(out[1], 1);
            execve(CRASH_DRIVER, argv, envp.data());
            _exit(127);
        }
        // The child's ends must be closed here as well. With out[1] still open in this process,
        // reading the output would never come to an end.
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
    }
    // End() may be called again after a test has called it: the descriptors and pid are then -1,
    // and it just returns the code it kept.
    ~Driver() { End(); }
    // One hand played and saved; false when the driver did not say so within a minute.
    bool Hand()
    {
        // Counted before the newline is sent, so an earlier hand's "saved" is not taken for this
        // one's.
        size_t before = Count("saved\n");
        if (write(input, "\n", 1) != 1)
            return false;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Count("saved\n") == before && std::chrono::steady_clock::now() < until) {
            // Waits a tenth of a second at a time, so the deadline is looked at even when the
            // driver says nothing.
            pollfd p = { output, POLLIN, 0 };
            if (poll(&p, 1, 100) > 0 && !Read())
                return false;
        }
        return Count("saved\n") > before;
    }
    // Its input closed, its end waited for: its exit code; said holds all it wrote.
    int End()
    {
        // The driver reads the end of its input as the sign to leave its loop and return 0.
        if (input >= 0)
            close(input);
        input = -1;
        // Read to the end before waiting: a driver blocked on a full pipe would never exit, and
        // waitpid would never return.
        while (output >= 0 && Read()) {
        }
        if (output >= 0)
            close(output);
        output = -1;
        int status = 0;
        // Death by a signal is told as 128 plus its number, as shells do, so it cannot pass for an
        // exit code of 0.
        if (pid > 0 && waitpid(pid, &status, 0) == pid)
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid = -1;
        return code;
    }
    std::string said;
    int code = -1;

private:
    pid_t pid = -1;
    int input = -1, output = -1;
    // Takes what one read gives and adds it to said. False means the end of the output or an
    // error, and the callers treat both as a driver that has finished.
    bool Read()
    {
        char buffer[4096];
        ssize_t n = read(output, buffer, sizeof(buffer));
        if (n > 0)
            said.append(buffer, (size_t)n);
        return n > 0;
    }
    // Searches all that was said so far, so a line split between two reads is still found once its
    // second half is in.
    size_t Count(const std::string& line) const
    {
        size_t n = 0;
        for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1))
            n++;
        return n;
    }
};

// What one driver said apart from its "saved" lines.
std::string Told(const Driver& d)
{
    // Complete only after End(), since said holds no more than has been read by then.
    std::string told, line;
    std::istringstream in(d.said);
    while (std::getline(in, line))
        if (line != "saved")
            told += line + "\n";
    return told;
}

class SharedFiles : public SaveFile {
protected:
    std::vector<std::string> Env() const
    {
        // Both places lie in the scratch folder and go with it. Drivers given the same list share
        // their files as two windows of the game would.
        return { "XDG_CONFIG_HOME=" + (dir / "config").string(), "XDG_STATE_HOME=" + (dir / "state").string() };
    }
    fs::path Statistics() const { return dir / "state" / "poker-marvolet" / "statistics"; }
    fs::path SettingsFile() const { return dir / "config" / "poker-marvolet" / "settings"; }
    std::vector<std::string> Asides(const fs::path& file) const
    {
        std::vector<std::string> asides;
        for (const std::string& name : Names(file.parent_path()))
            if (name.find(file.filename().string() + ".broken-") == 0)
                asides.push_back(name);
        return asides;
    }
};

// Two windows of the game on one state folder, hands played in turn: every hand is in the file.
TEST_F(SharedFiles, TwoGamesPlayingInTurnKeepEveryHand)
{
    // Both are started before the first hand, so neither can count on having loaded what the other
    // saves later.
    Driver a("--turns", Env()), b("--turns", Env());
    uint64_t played = 0;
    // The order has repeats and changes of turn. B's first hand comes after three of A's, and the
    // file must then say 4: a save that wrote just its own figures would say 1.
    for (char who : std::string("AAABBABAB")) {
        ASSERT_TRUE((who == 'A' ? a : b).Hand()) << who << " after " << played << " hands";
        played++;
        bool ok = false;
        StatsFile f;
        // Hand() returns after the driver's "saved", so the file has to be complete at this
        // moment, with no waiting.
        ok = ParseStatistics(Slurp(Statistics()), f);
        ASSERT_TRUE(ok) << Slurp(Statistics());
        EXPECT_EQ(GameSection(f, "marvolet").hands, played) << who << " saved";
        // The driver stakes 5 on each hand.
        EXPECT_EQ(GameSection(f, "marvolet").staked, 5 * played);
    }
    EXPECT_EQ(a.End(), 0) << a.said;
    EXPECT_EQ(b.End(), 0) << b.said;
    EXPECT_EQ(Told(a) + Told(b), "") << "nothing to tell";
    EXPECT_EQ(Names(Statistics().parent_path()), std::vector<std::string>{ "statistics" }) << "no lock file left";
}

// A good file the game may not read: told once, left as it is, never written over, never called broken.
TEST_F(SharedFiles, AnUnreadableFileIsToldOnceLeftWhereItIsAndNotWrittenOver)
{
    StatsFile good;
    GameSection(good, "marvolet").hands = 119;
    const std::string text = PrintStatistics(good);
    fs::create_directories(Statistics().parent_path());
    Spit(Statistics(), text);
    // As root no permission stops a read: the driver then runs as nobody, in a home that is nobody's.
    const bool root = getuid() == 0;
    // The folders above the file change hands too: nobody has to pass through them, and the driver
    // has to be able to write there. Otherwise a file left alone would prove nothing.
    for (const fs::path& p : { dir, dir / "state", dir / "state" / "poker-marvolet", Statistics() }) {
        if (root) {
            ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0) << p;
        }
    }
    // With no permission bits at all, even the owner is refused.
    ASSERT_EQ(chmod(Statistics().c_str(), 0), 0);
    Driver d("--turns", Env(), true);
    if (!d.Hand() && root && (d.End() == 125 || d.End() == 127))
        GTEST_SKIP() << "the driver cannot run as nobody here (exit " << d.code << "): the bad-file table of the "
                     << "end-to-end suite still checks the game with an unreadable file, through its fault shim";
    // The call above has played one hand already, so this is the second. The single line counted
    // below thus also shows that the message is not repeated at the next save.
    ASSERT_TRUE(d.Hand()) << d.said;
    ASSERT_EQ(d.End(), 0) << d.said;
    const std::string told = Told(d);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("statistics file " + Statistics().string()
                        + " cannot be read (Permission denied): left as it is, nothing saved to it this run"),
              std::string::npos)
        << told;
    EXPECT_EQ(Names(Statistics().parent_path()), std::vector<std::string>{ "statistics" }) << "not moved aside";
    EXPECT_EQ(Slurp(Statistics()), text) << "not written over";
}

// A settings file cut short, by this version or the one before, at a line's end or inside one: one line, the file
// set aside, the values of its whole lines kept and written again at once.
TEST_F(SharedFiles, ACutSettingsFileIsSetAsideWithOneLineAndTheValuesItHeldKept)
{
    Settings saved = { 0, 1, 0, 2, 5, 1 };
    saved.windowscale = 1;
    const std::string now = PrintSettings("", saved);
    const std::string defaults = PrintSettings("", { 1, 0, 0, 1, VOLUME_STEPS, 0 });
    // The third text ends in "window-scale = 1", which would pass for a good value: a last line
    // without its newline may not be believed. The one before the last ends inside a key, and the
    // last is an empty file, which counts as cut short too.
    const struct {
        std::string text;
        std::vector<std::string> kept;  // the lines of the settings the game then plays with
    } cases[] = {
        { now.substr(0, now.find("# are kept")), {} },                               // inside the comments
        { now.substr(0, now.find("speed = ")), { "sound = off", "trainer = on" } },  // at a line's end
        { now.substr(0, now.find("window-scale = ") + 16), { "sound = off", "game = jacks-9-6", "speed = 2" } },
        { now.substr(0, now.size() - 3), { "window-scale = 1.5", "volume = 5" } },   // inside the end line
        { EARLIER_SETTINGS.substr(0, EARLIER_SETTINGS.find("volume = ") + 6), { "sound = off", "speed = 2" } },
        { "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Begins each case without the files set aside by the one before, so that exactly one can
        // be expected.
        fs::remove_all(dir / "config");
        fs::create_directories(SettingsFile().parent_path());
        Spit(SettingsFile(), c.text);
        // In this mode the driver prints and leaves without reading its input, so End() alone
        // gathers everything.
        Driver d("--settings", Env());
        ASSERT_EQ(d.End(), 0) << d.said;
        // The load's messages come first and the printed settings after them, which begin with
        // this header. That is where the output is divided.
        const std::string told = d.said.substr(0, d.said.find("# Poker Marvolet"));
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_NE(told.find("settings file " + SettingsFile().string() + " is cut short: kept as "), std::string::npos)
            << told;
        EXPECT_NE(told.find(", its values kept\n"), std::string::npos) << told;
        const std::string playing = d.said.substr(told.size());
        for (const std::string& line : c.kept)
            EXPECT_NE(playing.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << playing;
        std::vector<std::string> asides = Asides(SettingsFile());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(Slurp(SettingsFile().parent_path() / asides[0]), c.text) << "set aside as it was";
        // The driver prints its settings as a fresh file would have them, so the file written
        // during the load must match that output byte for byte.
        EXPECT_EQ(Slurp(SettingsFile()), playing) << "written again, whole, with what it held";
        EXPECT_TRUE(SettingsWhole(Slurp(SettingsFile())));
    }
    // Whole files, of this version and of the one before, load as they are and say nothing.
    for (const std::string& whole : { now, EARLIER_SETTINGS }) {
        fs::remove_all(dir / "config");
        fs::create_directories(SettingsFile().parent_path());
        Spit(SettingsFile(), whole);
        Driver d("--settings", Env());
        ASSERT_EQ(d.End(), 0) << d.said;
        // Both files hold the same values, so the settings printed are the same for the two, with
        // this version's header.
        EXPECT_EQ(d.said, now) << whole;
        // The earlier version's file keeps its old header on disk: a load alone does not bring it
        // up to date.
        EXPECT_EQ(Slurp(SettingsFile()), whole) << "loading writes nothing";
    }
}

// Start after start with a broken statistics file: the files set aside never pile up.
TEST_F(SharedFiles, BrokenFilesSetAsideDoNotPileUp)
{
    std::mt19937 random(30);
    std::string newest;
    for (int start = 0; start < 6; start++) {
        fs::create_directories(Statistics().parent_path());
        // The size and the bytes differ from start to start, so finding this content further down
        // identifies the newest file and no other.
        newest.assign(200000 + start, '\0');
        for (char& c : newest)
            c = (char)random();
        Spit(Statistics(), newest);
        Driver d("--turns", Env());
        // No hand is played: loading alone has to set the file aside and clear out the older ones.
        ASSERT_EQ(d.End(), 0) << d.said;
        EXPECT_NE(d.said.find("does not parse: kept as"), std::string::npos) << d.said;
        std::vector<std::string> asides = Asides(Statistics());
        // 1, 2, 3 and then 3 at each further start.
        EXPECT_EQ(asides.size(), std::min(start + 1, 3)) << "start " << start;
        uintmax_t total = 0;
        for (const std::string& name : asides)
            total += fs::file_size(Statistics().parent_path() / name);
        // Three files of about 200,000 bytes lie far below this, so here it is the number of files
        // that does the limiting.
        EXPECT_LE(total, 4u << 20);
        EXPECT_TRUE(std::any_of(asides.begin(), asides.end(), [&](const std::string& name) {
            return Slurp(Statistics().parent_path() / name) == newest;
        })) << "the newest kept";
        // The next start begins without a statistics file, whether or not this one left one;
        // removing a missing file is no error.
        fs::remove(Statistics());
    }
}

}  // namespace
