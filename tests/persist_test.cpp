// The files kept between runs without a window: the settings and statistics formats, the counters, and the safe
// read, write and move aside of platform/savefile.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/persist.h"
#include "platform/savefile.h"
#include "rules/games.h"
#include "rules/stats.h"
#include "scratch.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file, so the checks below compare with text that is not empty.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the file or replaces what it held. The unnamed stream closes at the end of the
// statement, so the text is on hand for the next line of a test; a failed write shows up in the
// checks that follow.
void Spit(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The sorting is needed because a directory is listed in no set order. Anything left behind in the
// folder, such as a temporary file, appears here too and makes a comparison with the expected
// names fail.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A bad value is no reason to reject the file: the parse still returns true, reports the line by
// file name and number, and applies the good lines around it. An unknown key such as colour passes
// without a message.
TEST(SettingsFormat, ValuesCommentsUnknownKeysAndBadValues)
{
    // The bare values of Settings stand for sound, trainer, fullscreen, speed, volume and game, in
    // that order. The window scale is not given and so starts at 0.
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
        // Starts from the same defaults for each case, because the parse changes just the fields
        // the text names. With "sound = loud" the sound stays 1 while the trainer on the next line
        // still turns on.
        Settings s = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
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
        // Sound starts on and most of these texts try to turn it off. In "sound = off", "hello"
        // the first line is valid, so a parser that stored values as it went would leave 0 here.
        // The explicit lengths keep the zero byte inside its string.
        Settings s = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
        EXPECT_FALSE(ParseSettings(text, "f", s, messages)) << text;
        EXPECT_EQ(s.soundON, 1) << text;
    }
}

TEST(SettingsFormat, RewriteKeepsEveryOtherLineAndReadsBackTheSame)
{
    // Holds the sound key twice. The first one is rewritten where it stands, the second is
    // dropped, and the keys the file lacks are added at the end; comments, blank lines and unknown
    // keys keep their order.
    const std::string old = "# my own note\ncolour = 7\nsound = on\n\n# more\nsound = off\nfuture.key = x y\n";
    const std::string text = PrintSettings(old, { 0, 1, 0, 1, VOLUME_STEPS, 0 });
    EXPECT_EQ(text, "# my own note\ncolour = 7\nsound = off\n\n# more\nfuture.key = x y\ntrainer = on\nfullscreen = off\n"
                    "speed = 1\nvolume = 8\ngame = marvolet\n");
    for (Settings want : { Settings{ 0, 1, 0, 1, VOLUME_STEPS, 0 }, Settings{ 1, 0, 1, 1, VOLUME_STEPS, 0 }, Settings{ 0, 0, 0, 1, VOLUME_STEPS, 0 }, Settings{ 1, 1, 1, 1, VOLUME_STEPS, 0 } }) {
        std::string fresh = PrintSettings("", want);
        // The explaining comment belongs to a file made from nothing; the rewrite above, which had
        // old text, gained none.
        EXPECT_EQ(fresh.compare(0, 2, "# "), 0) << "a fresh file explains itself";
        Settings back = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
        std::vector<std::string> messages;
        ASSERT_TRUE(ParseSettings(fresh, "f", back, messages));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(back.soundON, want.soundON);
        EXPECT_EQ(back.trainerON, want.trainerON);
        EXPECT_EQ(back.fullscreen, want.fullscreen);
        // Keys added by one save must be found again by the next, or the file would grow with each
        // save.
        EXPECT_EQ(PrintSettings(fresh, want), fresh) << "rewriting the same settings changes nothing";
    }
}

TEST(SettingsFormat, TheWindowScaleRoundTripsAndJoinsAFileOnlyOnceItIsNotOne)
{
    // The scale is stored as an index, not as the factor: 0 is 1, 1 is 1.5 and 2 is 2. Values are
    // matched by their spelling, so 1.50 is refused although it equals 1.5.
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
        // Starts away from the default of 0, so a refused value that reset the scale instead of
        // leaving it alone would be noticed.
        s.windowscale = 2;
        std::vector<std::string> messages;
        ASSERT_TRUE(ParseSettings(c.line, "f", s, messages)) << c.line;
        EXPECT_EQ(s.windowscale, c.scale) << c.line;
        // A null message in the table means that no message at all is expected.
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{ c.message } : std::vector<std::string>{}) << c.line;
    }

    for (int scale = 0; scale < WINDOW_SCALES; scale++) {
        Settings want = { 0, 1, 0, 2, 5, 1 };
        want.windowscale = scale;
        // Each scale is written once into a fresh file and once over a file that already has a
        // scale line and an unknown key.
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
            // At scale 0 a fresh file has no line, which reads back as 0 from the defaults, while
            // the old file's 2 must be rewritten as 1: leaving it untouched would bring the old
            // scale back.
            EXPECT_EQ(line, scale != 0 || !old.empty()) << text;
        }
    }
}

StatsFile Sample()
{
    StatsFile f;
    // This reference points into the file's list of games, so it is not used after the push_back
    // below, which may move the elements.
    GameStats& s = GameSection(f, "marvolet");
    CountHand(s, HAND_FULL_HOUSE, 5, 45, 1800000000);
    CountHand(s, HAND_NOTHING, 2, 0, 1800000001);
    CountJudged(s, false, 1.2345);
    CountJudged(s, true, 0);
    // These two are set directly, past the counting functions, to put values at the very top of 64
    // bits through the text format. The best hand therefore stays the full house, although royal
    // flushes are now counted.
    s.ends[HAND_ROYAL_FLUSH] = UINT64_MAX;
    s.paid = UINT64_MAX - 1;
    // A section for another game with a line under a key of its own, which has to survive reading
    // and writing unchanged.
    StatsSection other{ "deuces", EmptyStats(), { "later.counter = 12" } };
    f.games.push_back(other);
    return f;
}

TEST(StatisticsFormat, RoundTripKeepsEveryFigureAndOtherGames)
{
    StatsFile f = Sample(), back;
    std::string text = PrintStatistics(f);
    ASSERT_TRUE(ParseStatistics(text, back)) << text;
    // Equal text alone would not reveal a figure that the printer leaves out, so the fields are
    // also checked one by one below.
    EXPECT_EQ(PrintStatistics(back), text);
    ASSERT_EQ(back.games.size(), 2u);
    const GameStats& s = back.games[0].stats;
    EXPECT_EQ(s.hands, 2u);
    // Stakes of 5 and 2 make 7, of which the 5 was bet at the top stake. The second hand paid
    // nothing, so the current run is 0 and the longest stays 1.
    EXPECT_EQ(s.staked, 7u);
    EXPECT_EQ(s.stakedTop, 5u);
    EXPECT_EQ(s.paid, UINT64_MAX - 1);
    EXPECT_EQ(s.ends[HAND_ROYAL_FLUSH], UINT64_MAX);
    EXPECT_EQ(s.ends[HAND_FULL_HOUSE], 1u);
    EXPECT_EQ(s.best, HAND_FULL_HOUSE);
    EXPECT_EQ(s.bestWhen, 1800000000);
    EXPECT_EQ(s.longestRun, 1u);
    EXPECT_EQ(s.run, 0u);
    EXPECT_EQ(s.judged, 2u);
    EXPECT_EQ(s.bestHolds, 1u);
    // Losses are kept in thousandths: 1.2345 becomes 1235, rounded up rather than cut to 1234, and
    // the best hold adds 0.
    EXPECT_EQ(s.lostMilli, 1235u);
    EXPECT_EQ(back.games[1].game, "deuces");
    EXPECT_EQ(back.games[1].extra, std::vector<std::string>{ "later.counter = 12" });
    EXPECT_NE(text.find("best-at = 2027-01-15T08:00:00Z\n"), std::string::npos) << text;
}

TEST(StatisticsFormat, EveryTruncationAndEveryForeignFileIsRejected)
{
    std::string text = PrintStatistics(Sample());
    StatsFile out;
    // The longest cut lacks just the final newline and must be refused as well, so a partly
    // written file is never taken for a complete one.
    for (size_t n = 0; n < text.size(); n++)
        EXPECT_FALSE(ParseStatistics(text.substr(0, n), out)) << "cut to " << n << " bytes";
    std::string counter = "hands = 2\n";
    size_t at = text.find(counter);
    ASSERT_NE(at, std::string::npos);
    // Swaps the first section's hands line for another and leaves the rest valid, so a refusal can
    // come from that line alone. Passing "[marvolet]" this way makes the same game's heading
    // appear twice.
    auto with = [&](const std::string& line) { return text.substr(0, at) + line + text.substr(at + counter.size()); };
    const std::string foreign[] = {
        with("hands = 18446744073709551616\n"),  // one beyond 64 bits
        with("hands = -1\n"), with("hands = 2x\n"), with("hands = \n"), with("hands\n"),
        with("best = 99\n"), with("best-at = yesterday\n"), with("[marvolet]\n"),
        "# poker-marvolet statistics 2\nend\n", "[general]\ncolour = 3\nend\n", "end\n", "",
        std::string("# poker-marvolet statistics 1\n[a]\nhands = 1\0\nend\n", 49),
    };
    for (const std::string& f : foreign)
        EXPECT_FALSE(ParseStatistics(f, out)) << f;
    // The heading and the end line are the least a valid file holds; the empty text above is
    // refused.
    EXPECT_TRUE(ParseStatistics("# poker-marvolet statistics 1\nend\n", out)) << "no game played yet";
}

TEST(Statistics, CountersStopAtTheLargestValueAndRunsCountPayingHands)
{
    // The first sum reaches the limit exactly; the next two would wrap round to a small number in
    // plain unsigned arithmetic.
    EXPECT_EQ(AddCapped(UINT64_MAX - 1, 1), UINT64_MAX);
    EXPECT_EQ(AddCapped(UINT64_MAX - 1, 5), UINT64_MAX);
    EXPECT_EQ(AddCapped(UINT64_MAX, UINT64_MAX), UINT64_MAX);
    GameStats s = EmptyStats();
    // One below the limit: the first of the three hands brings each counter to the top and the
    // other two must leave it there.
    s.hands = s.staked = s.paid = s.ends[HAND_HIGH_PAIR] = UINT64_MAX - 1;
    for (int n = 0; n < 3; n++)
        CountHand(s, HAND_HIGH_PAIR, 5, 5, 10);
    EXPECT_EQ(s.hands, UINT64_MAX);
    EXPECT_EQ(s.staked, UINT64_MAX);
    EXPECT_EQ(s.paid, UINT64_MAX);
    EXPECT_EQ(s.ends[HAND_HIGH_PAIR], UINT64_MAX);

    GameStats r = EmptyStats();
    // The run goes 1, 0, 1, 2, 3, 0, 1, so the longest is 3 and the current one ends at 1.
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
    // The constants are percentages, printed to seven decimals to match the analysis as text. Each
    // is searched for together with its exact fraction, so neither can change without the other.
    char low[32], top[32];
    snprintf(low, sizeof(low), "%.7f %%", PERFECT_RETURN_LOW);
    snprintf(top, sizeof(top), "%.7f %%", PERFECT_RETURN_TOP);
    EXPECT_NE(analysis.find(std::string("stake 1 to 4: 10192849857 / 10648093225 = ") + low), std::string::npos) << low;
    EXPECT_NE(analysis.find(std::string("stake 5:      26816324417 / 27685042385 = ") + top), std::string::npos) << top;
    GameStats s = EmptyStats();
    // Half of the 10 staked was bet at the top stake, so the expected return is the plain mean of
    // the two figures. The weight is the amount staked, not the number of hands.
    s.staked = 10;
    s.stakedTop = 5;
    EXPECT_DOUBLE_EQ(PerfectReturn(s), (PERFECT_RETURN_LOW + PERFECT_RETURN_TOP) / 2);
    // Every game's exact fractions, under its own heading of the analysis.
    for (int game = 0; game < GAME_COUNT; game++) {
        // The first game's figures open the analysis, so its search starts at 0; the others start
        // from the heading that carries their key.
        size_t from = game == 0 ? 0 : analysis.find(std::string("(") + gameTABLE[game].key + ") ==");
        ASSERT_NE(from, std::string::npos) << gameTABLE[game].key;
        // Within this loop the name top hides the text buffer declared above.
        for (int top = 0; top < 2; top++) {
            std::string fraction = std::to_string(PERFECT_RETURNS[game][top][0]) + " / "
                + std::to_string(PERFECT_RETURNS[game][top][1]) + " = ";
            size_t at = analysis.find(fraction, from);
            EXPECT_NE(at, std::string::npos) << gameTABLE[game].key << " " << fraction;
            // The search runs on to the end of the text, so it could find the fraction in a later
            // game's section; the distance limit rules that out. A fraction not found fails here
            // too, as npos lies far beyond 400.
            EXPECT_LT(at - from, 400u) << gameTABLE[game].key << ": the figure belongs to its own section";
        }
    }
}

// Gives each test a scratch folder of its own and removes it afterwards. An empty path stops the
// test in SetUp, since names joined to it would be relative to the working directory.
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
    // Opening a pipe for reading in the ordinary way waits until someone opens it for writing, and
    // nobody does here.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        // The inner block closes the new, empty file before it is resized.
        std::ofstream huge(dir / "huge");
    }
    fs::resize_file(dir / "huge", 100u << 20);  // 100 MB, sparse
    // The link leads to a character device that yields zero bytes without end, so the check has to
    // look at the link's target and cannot rely on reaching the end of the data.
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
        // The text starts filled to show that a failed read empties it too, so a caller never
        // takes old contents for the file's. The path below "good" counts as missing, because a
        // regular file has nothing under it.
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
    const std::string path = (dir / "a" / "b" / "statistics").string();
    ASSERT_EQ(WriteWholeFile(path, "first\n"), 0);
    EXPECT_EQ(Slurp(path), "first\n");
    // The folders made on the way are open to their owner alone, mode 0700.
    EXPECT_EQ(fs::status(dir / "a").permissions() & fs::perms::all, fs::perms::owner_all);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_EQ(WriteWholeFile(path, std::string(200000, 'x')), 0);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // While both files exist they cannot share an inode number, so a different number proves that
    // the new one was complete under another name before it took over this one.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old, never the old one rewritten";
    EXPECT_EQ(Slurp(path), std::string(200000, 'x'));
    EXPECT_EQ(Names(dir / "a" / "b"), std::vector<std::string>{ "statistics" });

    // A file where the folder should be: an error, and nothing changed.
    Spit(dir / "plain", "mine\n");
    // The result is the errno value itself, with 0 for success.
    EXPECT_EQ(WriteWholeFile((dir / "plain" / "statistics").string(), "x"), ENOTDIR);
    EXPECT_EQ(Slurp(dir / "plain"), "mine\n");
    // A folder in the file's place: the rename fails, the folder and what it holds stay, no temporary is left.
    fs::create_directories(dir / "c" / "statistics");
    Spit(dir / "c" / "statistics" / "inside", "kept");
    // Which error comes back is left open here; what counts is that it is not 0.
    EXPECT_NE(WriteWholeFile((dir / "c" / "statistics").string(), "x"), 0);
    EXPECT_EQ(Slurp(dir / "c" / "statistics" / "inside"), "kept");
    EXPECT_EQ(Names(dir / "c"), std::vector<std::string>{ "statistics" });
}

TEST_F(SaveFile, MovesAsideUnderNewNamesAndRemovesOnlyDeadTemporaries)
{
    const std::string path = (dir / "statistics").string();
    std::vector<std::string> asides;
    for (int n = 0; n < 3; n++) {
        // The same path is filled again for each round, and the text tells the rounds apart: a
        // move that overwrote an earlier aside would lose its version.
        Spit(path, "version " + std::to_string(n));
        int error = -1;
        std::string aside = MoveAside(path, "broken", &error);
        ASSERT_FALSE(aside.empty()) << strerror(error);
        EXPECT_EQ(Slurp(aside), "version " + std::to_string(n));
        // The 8 is the length of ".broken-", so the comparison covers the path, the given word and
        // the dash, and leaves the rest of the name free.
        EXPECT_EQ(aside.compare(0, path.size() + 8, path + ".broken-"), 0) << aside;
        asides.push_back(aside);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Names(dir).size(), 3u) << "three moves, three names, none lost";
    int error = 0;
    // With nothing to move, the returned name is empty and the reason is in the error.
    EXPECT_EQ(MoveAside(path, "broken", &error), "");
    EXPECT_EQ(error, ENOENT);

    // A temporary of a process that is gone goes; one of a live process (this one's parent) and others stay.
    pid_t gone = fork();
    // The child leaves by _exit so that it runs none of the test program's exit handlers and
    // flushes no copied output.
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process number and would look alive
    // to a check by that number.
    waitpid(gone, nullptr, 0);
    Spit(path + ".tmp-" + std::to_string(gone), "half");
    Spit(path + ".tmp-" + std::to_string(getppid()), "busy");
    // What follows ".tmp-" here is not a process number, so the file must not be taken for a
    // temporary.
    Spit(path + ".tmp-x1", "not ours");
    RemoveStaleTemporaries(path);
    EXPECT_FALSE(fs::exists(path + ".tmp-" + std::to_string(gone)));
    EXPECT_TRUE(fs::exists(path + ".tmp-" + std::to_string(getppid())));
    EXPECT_TRUE(fs::exists(path + ".tmp-x1"));
}

}  // namespace
