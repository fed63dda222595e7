// The text of the two files kept between runs, the settings and the statistics: text in, values out and back, no
// file touched (app/persist reads and writes them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/settings.h"
#include "rules/stats.h"

// ---- the settings format: one "key = value" a line, "#" comments, unknown keys kept, the last line "# end" ----
// Applies the known keys of text to into; a bad value is left out with one line "FILE:LINE: ..." in messages.
// False when a line is neither blank, a comment nor "key = value": the file is then not a settings file.
bool ParseSettings(const std::string& text, const std::string& file, Settings& into,
                   std::vector<std::string>& messages);
// old with each known key's line set to from (the first of each, later repeats dropped) and the missing ones
// added before its end line; every other line kept. A file the game wrote gets the end line it lacks, an earlier
// version's the header of this one. A fresh file, with its comments, when old is empty.
std::string PrintSettings(const std::string& old, const Settings& from);
// Whether text is all of a settings file and not one cut short: it holds the end line; or it was written by the
// version before the end line (its header) and ends in a whole line holding every setting that version wrote; or
// it is no file of the game's (the player's own, with no header of the game's). Called by app/persist at start.
bool SettingsWhole(const std::string& text);

// ---- the statistics format: a first line naming it, a [game] section per game, a last line "end" ----
struct StatsSection {
    std::string game;  // its game key
    GameStats stats;
    std::vector<std::string> extra;  // "key = value" lines of a later version, kept on rewrite
};
struct StatsFile {
    std::vector<StatsSection> games;
};
// False when text is not a whole statistics file (truncated, another program's, a counter that is no number).
bool ParseStatistics(const std::string& text, StatsFile& out);
std::string PrintStatistics(const StatsFile& file);
// The section of game in file, added empty when missing.
GameStats& GameSection(StatsFile& file, const std::string& game);
// when (seconds since 1970) as 2026-12-21T16:50:03Z, as the statistics file, its table and its screen write it.
std::string UtcTimeText(int64_t when);
