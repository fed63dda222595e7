// What a player keeps between runs: the settings and statistics files.
#include "app/persist.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "advisor/trainer.h"
#include "base/settings.h"
#include "platform/savefile.h"
#include "rules/games.h"
#include "rules/table.h"

const PerfectReturns PERFECT_RETURNS = {};
const double PERFECT_RETURN_LOW = 100.0 * (double)PERFECT_RETURNS[0][0][0] / (double)PERFECT_RETURNS[0][0][1];
const double PERFECT_RETURN_TOP = 100.0 * (double)PERFECT_RETURNS[0][1][0] / (double)PERFECT_RETURNS[0][1][1];

StatsFile lifetime;
GameStats runstats = EmptyStats();
// The game runstats counts; a hand of another game starts the run's figures afresh.
static std::string runKey;

// Files this size or larger are no file of ours: never read into memory.
static const size_t SETTINGS_CAP = 64 * 1024;
static const size_t STATISTICS_CAP = 1024 * 1024;

// What the settings file holds as last read or written (the defaults where it says nothing usable), and its text,
// so a save writes only a change.
static std::string settingsText;
static Settings settingsSaved;
static bool settingsBlocked;  // a file there could not be read or moved aside: never written over this run
static bool settingsWarned;   // a failed save was told (once a run)
static bool statisticsBlocked;
static bool statisticsWarned;

// ---- where ----

static std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* set = getenv(variable);
    if (set && set[0] == '/')
        return set;
    const char* home = getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + fallback;
    return "";
}

std::string SettingsPath()
{
    std::string base = XdgFolder("XDG_CONFIG_HOME", "/.config");
    return base.empty() ? "" : base + "/poker-marvolet/settings";
}

std::string StatisticsPath()
{
    std::string base = XdgFolder("XDG_STATE_HOME", "/.local/state");
    return base.empty() ? "" : base + "/poker-marvolet/statistics";
}

const char* GameKey()
{
    return GameOf(settings.game).key;
}

// ---- the settings format ----

// How a setting's value is written: on / off (1 / 0), a whole number, a game by its key (rules/games), or the
// window's scale as the player reads it (1, 1.5, 2 for steps 0, 1, 2).
enum SettingKind { SETTING_ON_OFF, SETTING_NUMBER, SETTING_GAME, SETTING_SCALE };

static const char* const WINDOW_SCALE_TEXT[WINDOW_SCALES] = { "1", "1.5", "2" };

// One row a setting: its key, its field, how it is written and the whole numbers it takes.
struct SettingRow {
    const char* key;
    int Settings::*field;
    SettingKind kind;
    int low, high;
};
static const SettingRow SettingRows[] = {
    { "sound", &Settings::soundON, SETTING_ON_OFF, 0, 1 },
    { "trainer", &Settings::trainerON, SETTING_ON_OFF, 0, 1 },
    { "fullscreen", &Settings::fullscreen, SETTING_ON_OFF, 0, 1 },
    { "speed", &Settings::speed, SETTING_NUMBER, 1, SPEED_STEPS },
    { "volume", &Settings::volume, SETTING_NUMBER, 0, VOLUME_STEPS },
    { "game", &Settings::game, SETTING_GAME, 0, GAME_COUNT - 1 },
    { "window-scale", &Settings::windowscale, SETTING_SCALE, 0, WINDOW_SCALES - 1 },
};

static std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

static bool KeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// "key = value" into key and value; false for any other line.
static bool KeyValue(const std::string& line, std::string& key, std::string& value)
{
    size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    if (key.empty())
        return false;
    for (char c : key)
        if (!KeyChar(c))
            return false;
    for (char c : value)
        if ((unsigned char)c < 0x20 && c != '\t')
            return false;
    return true;
}

static std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

static bool ParseWhole(const std::string& value, long long low, long long high, long long& out)
{
    if (value.empty() || value.size() > 18)
        return false;
    long long n = 0;
    size_t i = value[0] == '-' ? 1 : 0;
    if (i == value.size())
        return false;
    for (; i < value.size(); i++) {
        if (value[i] < '0' || value[i] > '9')
            return false;
        n = n * 10 + (value[i] - '0');
    }
    if (value[0] == '-')
        n = -n;
    if (n < low || n > high)
        return false;
    out = n;
    return true;
}

bool ParseSettings(const std::string& text, const std::string& file, Settings& into, std::vector<std::string>& messages)
{
    if (text.find('\0') != std::string::npos)
        return false;
    std::vector<std::string> lines = Lines(text);
    Settings read = into;
    std::vector<std::string> told;
    for (size_t n = 0; n < lines.size(); n++) {
        std::string line = Trim(lines[n]);
        if (line.empty() || line[0] == '#')
            continue;
        std::string key, value;
        if (!KeyValue(line, key, value))
            return false;
        for (const SettingRow& row : SettingRows) {
            if (key != row.key)
                continue;
            long long number = -1;
            if (row.kind == SETTING_ON_OFF && (value == "on" || value == "off"))
                number = value == "on";
            else if (row.kind == SETTING_NUMBER)
                ParseWhole(value, row.low, row.high, number);
            else if (row.kind == SETTING_GAME)
                number = GameByKey(value.c_str());
            else if (row.kind == SETTING_SCALE)
                for (int step = 0; step < WINDOW_SCALES; step++)
                    if (value == WINDOW_SCALE_TEXT[step])
                        number = step;
            if (number >= row.low && number <= row.high)
                read.*row.field = (int)number;
            else {
                std::string said = file;
                said += ":" + std::to_string(n + 1) + ": bad value '";
                said += value;
                said += "' for ";
                said += key;
                said += row.kind == SETTING_ON_OFF ? " (on or off), ignored"
                    : row.kind == SETTING_SCALE    ? " (1, 1.5 or 2), ignored"
                                                   : ", ignored";
                told.push_back(said);
            }
        }
    }
    into = read;
    messages.insert(messages.end(), told.begin(), told.end());
    return true;
}

static std::string SettingLine(const SettingRow& row, const Settings& from)
{
    int v = from.*row.field;
    std::string value = std::to_string(v);
    if (row.kind == SETTING_ON_OFF)
        value = v ? "on" : "off";
    else if (row.kind == SETTING_GAME)
        value = GameOf(v).key;
    else if (row.kind == SETTING_SCALE)
        value = WINDOW_SCALE_TEXT[v >= 0 && v < WINDOW_SCALES ? v : 0];
    return std::string(row.key) + " = " + value;
}

std::string PrintSettings(const std::string& old, const Settings& from)
{
    std::string text;
    if (old.empty())
        text = "# Poker Marvolet settings, rewritten by the game when one changes: one \"key = value\" a line.\n"
               "# sound, trainer, fullscreen: on or off; speed: 1 to 3; volume: 0 to 8; game: a key that\n"
               "# poker-marvolet --pay-table lists; window-scale: 1, 1.5 or 2. Lines starting with # and unknown keys\n"
               "# are kept.\n";
    const size_t rows = sizeof(SettingRows) / sizeof(SettingRows[0]);
    std::vector<bool> written(rows, false);
    for (const std::string& raw : Lines(old)) {
        std::string key, value, line = Trim(raw);
        bool known = false;
        if (!line.empty() && line[0] != '#' && KeyValue(line, key, value))
            for (size_t r = 0; r < rows; r++)
                if (key == SettingRows[r].key) {
                    known = true;
                    if (!written[r])
                        text += SettingLine(SettingRows[r], from) + "\n";
                    written[r] = true;
                }
        if (!known)
            text += raw + "\n";
    }
    // The window's scale joins a file only once it is other than 1: until then the file stays as earlier versions
    // of the game wrote it.
    for (size_t r = 0; r < rows; r++)
        if (!written[r] && (SettingRows[r].kind != SETTING_SCALE || from.*SettingRows[r].field != 0))
            text += SettingLine(SettingRows[r], from) + "\n";
    return text;
}

// ---- the statistics format ----

static const char* const STATS_FIRST_LINE = "# poker-marvolet statistics 1";

// The counters of a section by key, in the order they are written.
struct CounterRow {
    const char* key;
    uint64_t GameStats::*field;
};
static const CounterRow CounterRows[] = {
    { "hands", &GameStats::hands },
    { "staked", &GameStats::staked },
    { "staked-at-max-bet", &GameStats::stakedTop },
    { "paid", &GameStats::paid },
    { "run", &GameStats::run },
    { "longest-run", &GameStats::longestRun },
    { "trainer.judged", &GameStats::judged },
    { "trainer.best-holds", &GameStats::bestHolds },
    { "trainer.lost-millicredits", &GameStats::lostMilli },
};

static bool ParseCounter(const std::string& value, uint64_t& out)
{
    if (value.empty() || value.size() > 20)
        return false;
    uint64_t n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return false;
        uint64_t digit = (uint64_t)(c - '0');
        if (n > (UINT64_MAX - digit) / 10)
            return false;
        n = n * 10 + digit;
    }
    out = n;
    return true;
}

static std::string UtcTime(int64_t when)
{
    time_t t = (time_t)when;
    struct tm utc;
    char text[32] = "";
    if (gmtime_r(&t, &utc))
        strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

static bool ParseUtcTime(const std::string& value, int64_t& out)
{
    struct tm utc = {};
    int y, mo, d, h, mi, s;
    char z = 0, end = 0;
    if (sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%c", &y, &mo, &d, &h, &mi, &s, &z, &end) != 7 || z != 'Z')
        return false;
    utc.tm_year = y - 1900;
    utc.tm_mon = mo - 1;
    utc.tm_mday = d;
    utc.tm_hour = h;
    utc.tm_min = mi;
    utc.tm_sec = s;
    out = (int64_t)timegm(&utc);
    return UtcTime(out) == value;
}

GameStats& GameSection(StatsFile& file, const std::string& game)
{
    for (StatsSection& s : file.games)
        if (s.game == game)
            return s.stats;
    file.games.push_back({ game, EmptyStats(), {} });
    return file.games.back().stats;
}

static bool SetStat(StatsSection& section, const std::string& key, const std::string& value)
{
    GameStats& s = section.stats;
    for (const CounterRow& row : CounterRows)
        if (key == row.key)
            return ParseCounter(value, s.*row.field);
    for (int h = 0; h < HAND_COUNT; h++)
        if (key == std::string("ended.") + HandKey[h])
            return ParseCounter(value, s.ends[h]);
    if (key == "best") {
        if (value == "none") {
            s.best = -1;
            return true;
        }
        for (int h = 0; h < HAND_COUNT; h++)
            if (value == HandKey[h]) {
                s.best = h;
                return true;
            }
        return false;
    }
    if (key == "best-at")
        return value == "never" ? (s.bestWhen = 0, true) : ParseUtcTime(value, s.bestWhen);
    section.extra.push_back(key + " = " + value);
    return true;
}

bool ParseStatistics(const std::string& text, StatsFile& out)
{
    out = StatsFile{};
    if (text.find('\0') != std::string::npos || text.empty() || text.back() != '\n')
        return false;
    std::vector<std::string> lines = Lines(text);
    if (lines.size() < 2 || lines[0] != STATS_FIRST_LINE || lines.back() != "end")
        return false;
    StatsSection* section = nullptr;
    for (size_t n = 1; n + 1 < lines.size(); n++) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.size() < 3 || line.back() != ']')
                return false;
            std::string game = line.substr(1, line.size() - 2);
            for (char c : game)
                if (!KeyChar(c))
                    return false;
            for (const StatsSection& s : out.games)
                if (s.game == game)
                    return false;
            out.games.push_back({ game, EmptyStats(), {} });
            section = &out.games.back();
            continue;
        }
        std::string key, value;
        if (!section || !KeyValue(line, key, value) || !SetStat(*section, key, value))
            return false;
    }
    return true;
}

std::string PrintStatistics(const StatsFile& file)
{
    std::string text = std::string(STATS_FIRST_LINE)
        + "\n"
          "# Written whole by the game after every paid hand; a file that does not end in \"end\" is not whole.\n";
    for (const StatsSection& section : file.games) {
        const GameStats& s = section.stats;
        text += "[" + section.game + "]\n";
        for (const CounterRow& row : CounterRows)
            text += std::string(row.key) + " = " + std::to_string(s.*row.field) + "\n";
        for (int h = 0; h < HAND_COUNT; h++)
            text += std::string("ended.") + HandKey[h] + " = " + std::to_string(s.ends[h]) + "\n";
        text += std::string("best = ") + (s.best >= 0 && s.best < HAND_COUNT ? HandKey[s.best] : "none") + "\n";
        text += "best-at = " + (s.best >= 0 ? UtcTime(s.bestWhen) : std::string("never")) + "\n";
        for (const std::string& line : section.extra)
            text += line + "\n";
    }
    return text + "end\n";
}

// ---- loading, with a broken file kept aside ----

// The text of the file at path, "" when there is none. A file there that cannot be read, or is not what
// parses says, is moved aside with one line; *blocked when it could not be moved (never written over then).
static std::string LoadFile(const std::string& path, size_t cap, const char* what, bool (*parses)(const std::string&),
                            bool* blocked, bool keepAside = true)
{
    std::string text;
    int error = 0;
    ReadOutcome got = ReadSmallFile(path, cap, text, &error);
    if (got == READ_MISSING)
        return "";
    const char* why = "does not parse";
    if (got == READ_NOT_REGULAR)
        why = "is no regular file";
    else if (got == READ_TOO_BIG)
        why = "is too large";
    else if (got == READ_FAILED)
        why = strerror(error);
    else if (parses(text))
        return text;
    if (!keepAside) {
        printf("%s file %s %s: the game keeps it aside at its next start\n", what, path.c_str(), why);
        return "";
    }
    std::string aside = MoveAside(path, "broken", &error);
    if (aside.empty()) {
        printf("%s file %s %s and cannot be moved aside (%s): not saved this run\n", what, path.c_str(), why,
               strerror(error));
        *blocked = true;
    } else {
        printf("%s file %s %s: kept as %s, starting afresh\n", what, path.c_str(), why, aside.c_str());
    }
    return "";
}

static bool SettingsParse(const std::string& text)
{
    Settings ignored = settings;
    std::vector<std::string> none;
    return ParseSettings(text, "", ignored, none);
}

static bool StatisticsParse(const std::string& text)
{
    StatsFile ignored;
    return ParseStatistics(text, ignored);
}

void LoadSettings()
{
    std::string path = SettingsPath();
    settingsSaved = settings;
    if (path.empty())
        return;
    RemoveStaleTemporaries(path);
    settingsText = LoadFile(path, SETTINGS_CAP, "settings", SettingsParse, &settingsBlocked);
    if (settingsText.empty())
        return;
    std::vector<std::string> messages;
    Settings kept = settings;
    ParseSettings(settingsText, path, kept, messages);
    for (const std::string& m : messages)
        printf("%s\n", m.c_str());
    ReplaceSettings(kept);
    settingsSaved = settings;
}

void LoadStatistics(bool keepAside)
{
    std::string path = StatisticsPath();
    lifetime = StatsFile{};
    runstats = EmptyStats();
    if (path.empty())
        return;
    if (keepAside)
        RemoveStaleTemporaries(path);
    std::string text = LoadFile(path, STATISTICS_CAP, "statistics", StatisticsParse, &statisticsBlocked, keepAside);
    if (!text.empty())
        ParseStatistics(text, lifetime);
}

// ---- saving ----

static bool SameSettings(const Settings& a, const Settings& b)
{
    for (const SettingRow& row : SettingRows)
        if (a.*row.field != b.*row.field)
            return false;
    return true;
}

// One line per run and file for a save that failed; the game plays on and tries again at the next change.
static void SaveFile(const std::string& path, const std::string& text, const char* what, bool* warned, bool* saved)
{
    int failed = WriteWholeFile(path, text);
    *saved = failed == 0;
    if (failed && !*warned) {
        printf("%s not saved to %s: %s (the game plays on; told once a run)\n", what, path.c_str(), strerror(failed));
        *warned = true;
    }
}

void SaveSettings()
{
    std::string path = SettingsPath();
    if (path.empty() || settingsBlocked || SameSettings(settings, settingsSaved))
        return;
    std::string text = PrintSettings(settingsText, settings);
    bool saved = false;
    SaveFile(path, text, "settings", &settingsWarned, &saved);
    if (saved) {
        settingsText = text;
        settingsSaved = settings;
    }
}

void CountPaidHand(int hand, int stake, int paid)
{
    int64_t now = (int64_t)time(NULL);
    GameStats& life = GameSection(lifetime, GameKey());
    if (runKey != GameKey()) {
        runstats = EmptyStats();
        runKey = GameKey();
    }
    CountHand(runstats, (Hand)hand, stake, paid, now);
    CountHand(life, (Hand)hand, stake, paid, now);
    if (trainerverdict.judged) {
        CountJudged(runstats, trainerverdict.best, trainerverdict.cost);
        CountJudged(life, trainerverdict.best, trainerverdict.cost);
    }
    std::string path = StatisticsPath();
    if (path.empty() || statisticsBlocked)
        return;
    bool saved = false;
    SaveFile(path, PrintStatistics(lifetime), "statistics", &statisticsWarned, &saved);
}

// ---- the commands ----

const GameStats& RunStats()
{
    static const GameStats none = EmptyStats();
    return runKey.empty() || runKey == GameKey() ? runstats : none;
}

double PerfectReturn(const GameStats& s, int game)
{
    if (s.staked == 0)
        return 0;
    const long long(&r)[2][2] = PERFECT_RETURNS[game >= 0 && game < GAME_COUNT ? game : GAME_MARVOLET];
    double lowReturn = 100.0 * (double)r[0][0] / (double)r[0][1], topReturn = 100.0 * (double)r[1][0] / (double)r[1][1];
    double top = (double)s.stakedTop, low = (double)(s.staked - s.stakedTop);
    return (top * topReturn + low * lowReturn) / (double)s.staked;
}

std::string UtcTimeText(int64_t when)
{
    return UtcTime(when);
}

std::string PercentText(uint64_t part, uint64_t whole)
{
    if (whole == 0)
        return "-";
    char text[32];
    snprintf(text, sizeof(text), "%.2f%%", 100.0 * (double)part / (double)whole);
    return text;
}

std::string MilliText(uint64_t milli)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu.%03llu", (unsigned long long)(milli / 1000), (unsigned long long)(milli % 1000));
    return text;
}

int PrintStatisticsTable(FILE* out)
{
    LoadStatistics(false);
    std::string path = StatisticsPath();
    GameStats life = GameSection(lifetime, GameKey());
    fprintf(out, "Statistics of %s (%s)\n", GameKey(), path.empty() ? "no HOME: nothing kept" : path.c_str());
    if (life.hands == 0) {
        fprintf(out, "no hands played yet\n");
    } else {
        auto row = [&](const char* name, const std::string& value) {
            fprintf(out, "  %-28s %s\n", name, value.c_str());
        };
        row("hands played", std::to_string(life.hands));
        row("credits staked", std::to_string(life.staked));
        row("credits paid", std::to_string(life.paid));
        row("return", PercentText(life.paid, life.staked));
        row("longest run of wins", std::to_string(life.longestRun));
        row("best hand", life.best >= 0 ? std::string(HandKey[life.best]) + " on " + UtcTime(life.bestWhen) : "-");
        fprintf(out, "  hands that ended in\n");
        for (int h = HAND_COUNT - 1; h >= 0; h--)
            if (GameOf(settings.game).names[h])
                fprintf(out, "    %-26s %12llu  %s\n", HandKey[h], (unsigned long long)life.ends[h],
                        PercentText(life.ends[h], life.hands).c_str());
        row("trainer: hands judged", std::to_string(life.judged));
        row("trainer: best holds", std::to_string(life.bestHolds) + "  " + PercentText(life.bestHolds, life.judged));
        row("trainer: credits lost", MilliText(life.lostMilli));
    }
    if (life.staked > 0)
        fprintf(out, "Return with perfect play at your stakes: %.2f%%\n", PerfectReturn(life, settings.game));
    const long long(&r)[2][2] = PERFECT_RETURNS[settings.game >= 0 && settings.game < GAME_COUNT ? settings.game : 0];
    fprintf(out, "Return with perfect play: %.2f%% at a stake of 1 to 4, %.2f%% at 5\n",
            100.0 * (double)r[0][0] / (double)r[0][1], 100.0 * (double)r[1][0] / (double)r[1][1]);
    return 0;
}

int ResetStatistics()
{
    std::string path = StatisticsPath();
    if (path.empty()) {
        printf("no statistics kept: neither XDG_STATE_HOME nor HOME is set\n");
        return 0;
    }
    int error = 0;
    std::string aside = MoveAside(path, "reset", &error);
    if (!aside.empty()) {
        printf("statistics moved from %s to %s\n", path.c_str(), aside.c_str());
        return 0;
    }
    if (error == ENOENT) {
        printf("no statistics to reset at %s\n", path.c_str());
        return 0;
    }
    printf("statistics at %s could not be moved aside: %s\n", path.c_str(), strerror(error));
    return 1;
}
