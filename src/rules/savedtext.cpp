// The text of the settings and statistics files: parsed into values and printed back, no file touched.
#include "rules/savedtext.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "rules/games.h"

// ---- the settings format ----

// How a setting's value is written: on / off (1 / 0), a whole number, a game by its key (rules/games), the
// window's scale as the player reads it (1, 1.5, 2 for steps 0, 1, 2), or one of the hands' choices (1, 3, 5, 10).
enum SettingKind { SETTING_ON_OFF, SETTING_NUMBER, SETTING_GAME, SETTING_SCALE, SETTING_HANDS };

// Indexed by the step kept in Settings::windowscale; ParseSettings compares against these same
// strings that SettingLine prints, so a written scale reads back as the same step.
static const char* const WINDOW_SCALE_TEXT[WINDOW_SCALES] = { "1", "1.5", "2" };

// One row a setting: its key, its field, how it is written and the whole numbers it takes; a setting added after
// the first files joins a file only once it is other than its first-run value (late, usual), so that until then
// the file stays as earlier versions of the game wrote it.
struct SettingRow {
    const char* key;
    // A pointer to member, so that one loop can read or print every setting without naming its
    // field.
    int Settings::*field;
    SettingKind kind;
    // Both ends are allowed. low must not be negative: ParseSettings uses -1 for a value it could
    // not read.
    int low, high;
    bool late = false;
    int usual = 0;
};
// The order here is the order in which PrintSettings adds missing settings, and RowOf returns an
// index into it.
static const SettingRow SettingRows[] = {
    { "sound", &Settings::soundON, SETTING_ON_OFF, 0, 1 },
    { "trainer", &Settings::trainerON, SETTING_ON_OFF, 0, 1 },
    { "fullscreen", &Settings::fullscreen, SETTING_ON_OFF, 0, 1 },
    { "speed", &Settings::speed, SETTING_NUMBER, 1, SPEED_STEPS },
    { "volume", &Settings::volume, SETTING_NUMBER, 0, VOLUME_STEPS },
    // any game of the table or of the player's own files: the key names it (GameByKey)
    { "game", &Settings::game, SETTING_GAME, 0, INT_MAX },
    { "window-scale", &Settings::windowscale, SETTING_SCALE, 0, WINDOW_SCALES - 1, true, 0 },
    { "hands", &Settings::hands, SETTING_HANDS, 1, HAND_CHOICES[HAND_CHOICE_COUNT - 1], true, 1 },
    { "double-up", &Settings::doubleup, SETTING_ON_OFF, 0, 1, true, 0 },
    { "warn-before-draw", &Settings::drawwarning, SETTING_ON_OFF, 0, 1, true, 0 },
};

// Taking off '\r' lets settings files with CR LF line ends parse, as Lines splits at '\n' alone.
static std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Capitals and spaces are refused. The statistics' section names go through the same test.
static bool KeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// "key = value" into key and value; false for any other line.
static bool KeyValue(const std::string& line, std::string& key, std::string& value)
{
    // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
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
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
    // be negative and count as control characters.
    for (char c : value)
        if ((unsigned char)c < 0x20 && c != '\t')
            return false;
    return true;
}

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, while "a\n\nb"
// gives three. Empty text gives none, so callers check before using lines[0].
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

// On failure out is left as it was, which is how the -1 set by ParseSettings survives a bad
// number.
static bool ParseWhole(const std::string& value, long long low, long long high, long long& out)
{
    // At most 18 characters, sign included, so n stays below 10^18 and the sum below cannot
    // overflow a long long.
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

// Reads into a copy and collects its messages apart, so a false return changes neither into nor
// messages. A line that is not "key = value" refuses the whole text; a bad value costs only that
// line, and an unknown key is passed over silently. When a key is repeated the last good value
// wins: "sound = on" and then "sound = maybe" leaves sound on, with one message.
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
            // Below the low of every row, so a value that no branch recognises, or a game key
            // GameByKey does not find, fails the range check and is reported.
            long long number = -1;
            if (row.kind == SETTING_ON_OFF && (value == "on" || value == "off"))
                number = value == "on";
            else if (row.kind == SETTING_NUMBER)
                ParseWhole(value, row.low, row.high, number);
            else if (row.kind == SETTING_GAME)
                number = GameByKey(value.c_str());
            else if (row.kind == SETTING_SCALE) {
                for (int step = 0; step < WINDOW_SCALES; step++)
                    if (value == WINDOW_SCALE_TEXT[step])
                        number = step;
            } else if (row.kind == SETTING_HANDS) {
                for (int hands : HAND_CHOICES)
                    if (value == std::to_string(hands))
                        number = hands;
            }
            if (number >= row.low && number <= row.high)
                read.*row.field = (int)number;
            else {
                std::string said = file;
                // n counts blank and comment lines too, so n + 1 is the line an editor shows: a
                // fault in the third line reads "file:3: bad value ...".
                said += ":" + std::to_string(n + 1) + ": bad value '";
                said += value;
                said += "' for ";
                said += key;
                said += row.kind == SETTING_ON_OFF ? " (on or off), ignored"
                    : row.kind == SETTING_SCALE    ? " (1, 1.5 or 2), ignored"
                    : row.kind == SETTING_HANDS    ? " (1, 3, 5 or 10), ignored"
                                                   : ", ignored";
                told.push_back(said);
            }
        }
    }
    into = read;
    messages.insert(messages.end(), told.begin(), told.end());
    return true;
}

// Prints the one spelling ParseSettings reads back. A game number out of range gives the default
// game's key, a scale out of range "1".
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

// The first line of the file as this version writes it, and as the version before the end line did: a file that
// begins so is the game's own, and one without its end line was cut short.
static const char* const SETTINGS_HEADER
    = "# Poker Marvolet settings 2: rewritten by the game when one changes, one \"key = value\" a line.";
static const char* const SETTINGS_HEADER_1
    = "# Poker Marvolet settings, rewritten by the game when one changes: one \"key = value\" a line.";
// Begins with '#', so ParseSettings skips it like any other comment.
static const char* const SETTINGS_END = "# end";
// What the version before the end line wrote in every file it wrote: a file of its own holding them all is whole.
static const char* const SETTINGS_KEYS_1[] = { "sound", "trainer", "fullscreen", "speed", "volume", "game" };

// The row of a setting's line, or -1 for any other line.
static int RowOf(const std::string& raw)
{
    std::string key, value, line = Trim(raw);
    if (line.empty() || line[0] == '#' || !KeyValue(line, key, value))
        return -1;
    for (size_t r = 0; r < sizeof(SettingRows) / sizeof(SettingRows[0]); r++)
        if (key == SettingRows[r].key)
            return (int)r;
    return -1;
}

// Rewrites old line by line: comments, unknown keys and the order of lines stay, a setting's first
// line takes the value in from, and its repeats are dropped. Settings the text lacks go in before
// the end line, or at the very end if there is none. The presence pass must come first, because
// what is missing has to be known before the end line is reached.
std::string PrintSettings(const std::string& old, const Settings& from)
{
    std::vector<std::string> lines = Lines(old);
    if (old.empty())
        lines = {
            SETTINGS_HEADER, "# sound, trainer, fullscreen: on or off; speed: 1 to 3; volume: 0 to 8; game: a key that",
            "# poker-marvolet --pay-table lists; window-scale: 1, 1.5 or 2. Lines starting with # and unknown keys",
            "# are kept. A file that does not end in \"# end\" was cut short.", SETTINGS_END
        };
    // A file the game wrote is brought to this version's form; one of the player's own keeps the player's.
    bool ours = !lines.empty() && (Trim(lines[0]) == SETTINGS_HEADER || Trim(lines[0]) == SETTINGS_HEADER_1);
    if (ours)
        lines[0] = SETTINGS_HEADER;
    // end is the index of the first end line, or lines.size() for none. When one is appended
    // below, end is already right: with 7 lines and no end line it is 7, the index the new line
    // gets.
    size_t end = lines.size();
    for (size_t n = 0; n < lines.size() && end == lines.size(); n++)
        if (Trim(lines[n]) == SETTINGS_END)
            end = n;
    if (end == lines.size() && ours)
        lines.push_back(SETTINGS_END);

    const size_t rows = sizeof(SettingRows) / sizeof(SettingRows[0]);
    std::vector<bool> written(rows, false);
    // Only marks which settings have a line. A late setting that has one is rewritten even when it
    // is back at its usual value.
    for (const std::string& line : lines)
        if (RowOf(line) >= 0)
            written[RowOf(line)] = true;
    // A late setting joins a file only once it is other than its first-run value.
    std::string missing;
    for (size_t r = 0; r < rows; r++)
        if (!written[r] && (!SettingRows[r].late || from.*SettingRows[r].field != SettingRows[r].usual))
            missing += SettingLine(SettingRows[r], from) + "\n";
    // The flags start again with a second meaning: the setting's line has been printed, so a
    // repeat is left out.
    std::fill(written.begin(), written.end(), false);
    std::string text;
    for (size_t n = 0; n < lines.size(); n++) {
        if (n == end)
            text += missing;
        int r = RowOf(lines[n]);
        if (r < 0)
            text += lines[n] + "\n";
        else if (!written[r])
            text += SettingLine(SettingRows[r], from) + "\n";
        if (r >= 0)
            written[r] = true;
    }
    return end < lines.size() ? text : text + missing;
}

// Tells a whole file from one cut short. An end line anywhere settles it, as the player may have
// added lines below. Without one, a text with no newline is taken as cut if it is a beginning of
// either header (empty text is), the newer header means cut, and any other first line means a file
// of the player's own, which counts as whole. The older header calls for the further checks below.
bool SettingsWhole(const std::string& text)
{
    std::vector<std::string> lines = Lines(text);
    for (const std::string& line : lines)
        if (Trim(line) == SETTINGS_END)
            return true;
    // Cut inside its first line (or to nothing): what is left may be the start of the game's header.
    if (text.find('\n') == std::string::npos)
        return std::string(SETTINGS_HEADER).compare(0, text.size(), text) != 0
            && std::string(SETTINGS_HEADER_1).compare(0, text.size(), text) != 0;
    if (Trim(lines[0]) == SETTINGS_HEADER)
        return false;
    if (Trim(lines[0]) != SETTINGS_HEADER_1)
        return true;
    // Cut inside its last line, where a shortened value could still look like a setting.
    if (text.back() != '\n')
        return false;
    // A cut between two lines leaves the final newline in place and shows only in a missing key.
    for (const char* key : SETTINGS_KEYS_1) {
        bool found = false;
        for (const std::string& line : lines)
            found = found || (RowOf(line) >= 0 && std::string(SettingRows[RowOf(line)].key) == key);
        if (!found)
            return false;
    }
    return true;
}

// ---- the statistics format ----

static const char* const STATS_FIRST_LINE = "# poker-marvolet statistics 1";

// The counters of a section by key, in the order they are written.
struct CounterRow {
    // Part of the file format: if a key changes, SetStat files the old line under extra and the
    // counter keeps its starting value.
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

// Digits only, no sign or spaces; 20 is the number of digits in UINT64_MAX. out changes only on
// success.
static bool ParseCounter(const std::string& value, uint64_t& out)
{
    if (value.empty() || value.size() > 20)
        return false;
    uint64_t n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return false;
        uint64_t digit = (uint64_t)(c - '0');
        // Tested before multiplying, since unsigned overflow wraps silently. UINT64_MAX ends in 5:
        // with n at 1844674407370955161 a digit 5 gives a limit equal to n and passes, a digit 6
        // gives a limit one lower and is refused.
        if (n > (UINT64_MAX - digit) / 10)
            return false;
        n = n * 10 + digit;
    }
    out = n;
    return true;
}

// Gives "" when gmtime_r cannot express the time.
std::string UtcTimeText(int64_t when)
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
    // Exactly 7 conversions end with the 'Z'; an eighth would mean a character after it.
    if (sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%c", &y, &mo, &d, &h, &mi, &s, &z, &end) != 7 || z != 'Z')
        return false;
    utc.tm_year = y - 1900;
    utc.tm_mon = mo - 1;
    utc.tm_mday = d;
    utc.tm_hour = h;
    utc.tm_min = mi;
    utc.tm_sec = s;
    out = (int64_t)timegm(&utc);
    // timegm carries impossible dates over instead of refusing them: "2023-02-30T00:00:00Z"
    // becomes 2 March, prints differently and so fails here. The comparison also refuses fields
    // written without their leading zeros.
    return UtcTimeText(out) == value;
}

// Finds the game's section or appends an empty one, so sections keep the order in which they were
// first added. The reference points into file, which must outlive it.
GameStats& GameSection(StatsFile& file, const std::string& game)
{
    for (StatsSection& s : file.games)
        if (s.game == game)
            return s.stats;
    file.games.push_back({ game, EmptyStats(), {} });
    return file.games.back().stats;
}

// False only for a known key with a value it cannot take. A repeated known key overwrites the
// earlier value.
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
            // -1 stands for no best hand yet; PrintStatistics turns it back into "none" and
            // "never".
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
    // An unknown key is kept as text, and PrintStatistics writes it back after the known lines of
    // its section.
    section.extra.push_back(key + " = " + value);
    return true;
}

// Stricter than ParseSettings: any bad line refuses the whole text. out is reset first and filled
// along the way, so after false it may hold some of the sections and must not be taken as the
// file's contents.
bool ParseStatistics(const std::string& text, StatsFile& out)
{
    out = StatsFile{};
    if (text.find('\0') != std::string::npos || text.empty() || text.back() != '\n')
        return false;
    // The first and last lines are compared untrimmed, so CR LF line ends are refused.
    std::vector<std::string> lines = Lines(text);
    if (lines.size() < 2 || lines[0] != STATS_FIRST_LINE || lines.back() != "end")
        return false;
    StatsSection* section = nullptr;
    // Runs between the first line and "end", both checked already.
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
            // A second section for the same game refuses the text; the counters are not merged.
            for (const StatsSection& s : out.games)
                if (s.game == game)
                    return false;
            out.games.push_back({ game, EmptyStats(), {} });
            // Taken anew after each push_back, as growing a container such as a vector may move
            // its elements.
            section = &out.games.back();
            continue;
        }
        std::string key, value;
        // section is still null before the first "[game]" line, so a value there is refused before
        // SetStat would use the pointer.
        if (!section || !KeyValue(line, key, value) || !SetStat(*section, key, value))
            return false;
    }
    return true;
}

// Writes every counter and every hand class, zeros included, in table order whatever the order in
// the file that was read.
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
        text += "best-at = " + (s.best >= 0 ? UtcTimeText(s.bestWhen) : std::string("never")) + "\n";
        for (const std::string& line : section.extra)
            text += line + "\n";
    }
    // Last of all, with its newline: ParseStatistics demands both, so a text cut at any point is
    // refused.
    return text + "end\n";
}
