// What a player keeps between runs: when the settings and statistics files are read and written, and this run's
// count of hands.
#include "app/persist.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "advisor/trainer.h"
#include "base/settings.h"
#include "platform/files.h"
#include "platform/savefile.h"
#include "rules/games.h"
#include "rules/table.h"

StatsFile lifetime;
StatsFile runfile;
// The hands this run counted since its last save, by game: what the next save adds to the file as it is then.
struct Unsaved {
    std::string game;
    GameStats stats;
    uint64_t opening;  // its paying hands before the first that paid nothing
};
static std::vector<Unsaved> unsaved;

// Files this size or larger are no file of ours: never read into memory.
static const size_t SETTINGS_CAP = 64 * 1024;
static const size_t STATISTICS_CAP = 1024 * 1024;
// Of the broken files moved aside, the newest three are kept, and the two before it only while all three come to at
// most this.
static const int ASIDE_KEEP = 3;
static const unsigned long long ASIDE_BYTES = 4ull << 20;

// What the settings file holds as last read or written (the defaults where it says nothing usable), and its text,
// so a save writes only a change.
static std::string settingsText;
static Settings settingsSaved;
static bool settingsBlocked;  // a file there could not be read or moved aside: never written over this run
static bool settingsWarned;   // a failed save was told (once a run)
static bool statisticsBlocked;
static bool statisticsWarned;
static bool nothingKeptTold;  // no HOME: said once, by the first load

std::string ModeKey(int game, int hands)
{
    std::string key = GameOf(game).key;
    return hands > 1 ? key + ".x" + std::to_string(hands) : key;
}

const char* GameKey()
{
    // one buffer a mode, so that a key handed out stays good while the mode changes
    static std::string keys[GAME_COUNT][HAND_CHOICE_COUNT];
    int game = settings.game >= 0 && settings.game < GAME_COUNT ? settings.game : 0, choice = 0;
    for (int n = 0; n < HAND_CHOICE_COUNT; n++)
        if (HAND_CHOICES[n] == settings.hands)
            choice = n;
    std::string& key = keys[game][choice];
    if (key.empty())
        key = ModeKey(game, HAND_CHOICES[choice]);
    return key.c_str();
}

// ---- loading, with a broken file kept aside ----

// What a file at a name turned out to be.
enum Found {
    FOUND_NONE,     // nothing there: a first run
    FOUND_TEXT,     // read whole: its text, which may or may not parse
    FOUND_BROKEN,   // no file of ours (a folder, a pipe, too large): why says which
    FOUND_BLOCKED,  // it could not be read, and may be whole: left where it is, told, never written over this run
};

static Found ReadKept(const std::string& path, size_t cap, const char* what, bool keepAside, std::string& text,
                      const char** why)
{
    int error = 0;
    ReadOutcome got = ReadSmallFile(path, cap, text, &error);
    if (got == READ_MISSING)
        return FOUND_NONE;
    if (got == READ_OK)
        return FOUND_TEXT;
    if (got == READ_FAILED) {
        printf("%s file %s cannot be read (%s): left as it is, %s\n", what, path.c_str(), strerror(error),
               keepAside ? "nothing saved to it this run" : "not shown");
        return FOUND_BLOCKED;
    }
    *why = got == READ_NOT_REGULAR ? "is no regular file" : "is too large";
    return FOUND_BROKEN;
}

// A file that was read or looked at and is no good moved aside with one line, the oldest of those before it
// removed; *blocked when it could not be moved (never written over then). Without keepAside (--stats) only told.
static void SetAside(const std::string& path, const char* what, const char* why, bool* blocked, bool keepAside,
                     const char* after = "starting afresh")
{
    if (!keepAside) {
        printf("%s file %s %s: the game keeps it aside at its next start\n", what, path.c_str(), why);
        return;
    }
    int error = 0;
    std::string aside = MoveAside(path, "broken", &error);
    if (aside.empty()) {
        printf("%s file %s %s and cannot be moved aside (%s): not saved this run\n", what, path.c_str(), why,
               strerror(error));
        *blocked = true;
        return;
    }
    printf("%s file %s %s: kept as %s, %s\n", what, path.c_str(), why, aside.c_str(), after);
    PruneAside(path, "broken", ASIDE_KEEP, ASIDE_BYTES);
}

// One line per run and file for a save that failed; the game plays on and tries again at the next change.
static bool SaveFailed(const std::string& path, int failed, const char* what, bool* warned)
{
    if (failed && !*warned) {
        printf("%s not saved to %s: %s (the game plays on; told once a run)\n", what, path.c_str(), strerror(failed));
        *warned = true;
    }
    return failed != 0;
}

// With no HOME the game keeps nothing: said once at start, for both files or the one that has no place.
static void TellNothingKept(bool settingsKept, bool statisticsKept)
{
    if (nothingKeptTold || (settingsKept && statisticsKept))
        return;
    nothingKeptTold = true;
    if (!settingsKept && !statisticsKept)
        printf("nothing is kept between runs: neither HOME nor XDG_CONFIG_HOME and XDG_STATE_HOME name a folder\n");
    else if (!settingsKept)
        printf("settings not kept between runs: neither XDG_CONFIG_HOME nor HOME names a folder\n");
    else
        printf("statistics not kept between runs: neither XDG_STATE_HOME nor HOME names a folder\n");
}

void LoadSettings()
{
    std::string path = SettingsPath();
    settingsSaved = settings;
    TellNothingKept(!path.empty(), !StatisticsPath().empty());
    if (path.empty())
        return;
    RemoveStaleTemporaries(path);
    std::string text;
    const char* why = "does not parse";
    Found found = ReadKept(path, SETTINGS_CAP, "settings", true, text, &why);
    settingsBlocked = found == FOUND_BLOCKED;
    if (found == FOUND_BROKEN)
        SetAside(path, "settings", why, &settingsBlocked, true);
    if (found != FOUND_TEXT)
        return;
    // A file cut short keeps the values of its whole lines; a line cut in two may say another value, or none.
    bool whole = SettingsWhole(text);
    if (!whole)
        text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
    std::vector<std::string> messages;
    Settings kept = settings;
    if (!ParseSettings(text, path, kept, messages)) {
        SetAside(path, "settings", "does not parse", &settingsBlocked, true);
        return;
    }
    for (const std::string& m : messages)
        printf("%s\n", m.c_str());
    ReplaceSettings(kept);
    if (whole) {
        settingsText = text;
        settingsSaved = settings;
        return;
    }
    // Set aside as it is, and written again at once, whole, with the values it held.
    SetAside(path, "settings", "is cut short", &settingsBlocked, true, "its values kept");
    SaveSettings();
}

void LoadStatistics(bool keepAside)
{
    std::string path = StatisticsPath();
    lifetime = StatsFile{};
    unsaved.clear();
    runfile = StatsFile{};
    if (keepAside)
        TellNothingKept(!SettingsPath().empty(), !path.empty());
    if (path.empty())
        return;
    if (keepAside)
        RemoveStaleTemporaries(path);
    std::string text;
    const char* why = "does not parse";
    Found found = ReadKept(path, STATISTICS_CAP, "statistics", keepAside, text, &why);
    statisticsBlocked = found == FOUND_BLOCKED;
    if (found == FOUND_TEXT && ParseStatistics(text, lifetime))
        return;
    lifetime = StatsFile{};
    if (found == FOUND_TEXT || found == FOUND_BROKEN)
        SetAside(path, "statistics", why, &statisticsBlocked, keepAside);
}

// ---- saving ----

static bool SameSettings(const Settings& a, const Settings& b)
{
    return PrintSettings("", a) == PrintSettings("", b);
}

void SaveSettings()
{
    std::string path = SettingsPath();
    if (path.empty() || settingsBlocked || (SameSettings(settings, settingsSaved) && !settingsText.empty()))
        return;
    std::string text = PrintSettings(settingsText, settings);
    if (SaveFailed(path, WriteWholeFile(path, text), "settings", &settingsWarned))
        return;
    settingsText = text;
    settingsSaved = settings;
}

void AddStats(GameStats& into, const GameStats& later, uint64_t opening)
{
    uint64_t GameStats::*const sums[] = { &GameStats::hands,    &GameStats::staked, &GameStats::stakedTop,
                                          &GameStats::paid,     &GameStats::judged, &GameStats::bestHolds,
                                          &GameStats::lostMilli };
    for (uint64_t GameStats::*sum : sums)
        into.*sum = AddCapped(into.*sum, later.*sum);
    for (int h = 0; h < HAND_COUNT; h++)
        into.ends[h] = AddCapped(into.ends[h], later.ends[h]);
    if (later.best > into.best) {
        into.best = later.best;
        into.bestWhen = later.bestWhen;
    }
    // The run into ended with goes on through later's opening paying hands, and ends there unless they are all.
    into.longestRun = std::max({ into.longestRun, later.longestRun, AddCapped(into.run, opening) });
    if (later.hands > 0)
        into.run = opening >= later.hands ? AddCapped(into.run, later.run) : later.run;
}

// Under the file's lock: the file as other windows left it, this run's hands since its last save added, written
// whole. A file gone since (a reset) starts again from this run's new hands; one broken since is moved aside and
// replaced by what this run knows.
static void SaveStatistics()
{
    std::string path = StatisticsPath();
    if (path.empty() || statisticsBlocked)
        return;
    int lock = -1;
    if (SaveFailed(path, LockBeside(path, &lock), "statistics", &statisticsWarned))
        return;
    std::string text;
    const char* why = "does not parse";
    StatsFile now;
    Found found = ReadKept(path, STATISTICS_CAP, "statistics", true, text, &why);
    statisticsBlocked = found == FOUND_BLOCKED;
    if (found == FOUND_TEXT && !ParseStatistics(text, now))
        found = FOUND_BROKEN;
    if (found == FOUND_BROKEN) {
        SetAside(path, "statistics", why, &statisticsBlocked, true, "written again from this run");
        now = lifetime;
    } else {
        for (const Unsaved& u : unsaved)
            AddStats(GameSection(now, u.game), u.stats, u.opening);
    }
    if (!statisticsBlocked
        && !SaveFailed(path, WriteWholeFile(path, PrintStatistics(now)), "statistics", &statisticsWarned)) {
        lifetime = now;
        unsaved.clear();
    }
    UnlockBeside(path, lock);
}

// One hand counted in the section key, with the trainer's verdict at costTimes its cost when judged.
static void CountOne(const std::string& key, int hand, int stake, int paid, bool judged, double costTimes)
{
    int64_t now = (int64_t)time(NULL);
    auto u = std::find_if(unsaved.begin(), unsaved.end(), [&](const Unsaved& u) { return u.game == key; });
    if (u == unsaved.end())
        u = unsaved.insert(unsaved.end(), { key, EmptyStats(), 0 });
    if (paid > 0 && u->opening == u->stats.hands)
        u->opening++;
    for (GameStats* s : { &GameSection(runfile, key), &GameSection(lifetime, key), &u->stats }) {
        CountHand(*s, (Hand)hand, stake, paid, now);
        if (judged && trainerverdict.judged)
            CountJudged(*s, trainerverdict.best, trainerverdict.cost * costTimes);
    }
}

void CountPaidHand(int hand, int stake, int paid)
{
    CountOne(GameKey(), hand, stake, paid, true, 1);
    SaveStatistics();
}

void CountPaidHands(const int* hands, const int* paid, int count, int stake)
{
    // one hold for them all: judged once, at what it gave away on every hand
    std::string key = ModeKey(settings.game, count);
    for (int h = 0; h < count; h++)
        CountOne(key, hands[h], stake, paid[h], h == 0, count);
    SaveStatistics();
}

const GameStats& RunStats(int game)
{
    static const GameStats none = EmptyStats();
    std::string key = ModeKey(game, settings.hands);
    for (const StatsSection& s : runfile.games)
        if (s.game == key)
            return s.stats;
    return none;
}
