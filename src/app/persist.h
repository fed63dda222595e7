// What a player keeps between runs: the settings file and the statistics file, their text formats, loading them
// at start and saving them whole when a setting changes or a hand is paid.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/settings.h"
#include "rules/stats.h"

// ---- where the files are: empty when neither the XDG folder nor HOME is set (nothing is then kept) ----
// $XDG_CONFIG_HOME/poker-marvolet/settings, ~/.config/... when unset or not an absolute path.
std::string SettingsPath();
// $XDG_STATE_HOME/poker-marvolet/statistics, ~/.local/state/... when unset or not an absolute path.
std::string StatisticsPath();
// The short key of the game being played, naming its section of the statistics file.
const char* GameKey();

// ---- the settings format: one "key = value" a line, "#" comments, unknown keys kept as they are ----
// Applies the known keys of text to into; a bad value is left out with one line "FILE:LINE: ..." in messages.
// False when a line is neither blank, a comment nor "key = value": the file is then not a settings file.
bool ParseSettings(const std::string& text, const std::string& file, Settings& into,
                   std::vector<std::string>& messages);
// old with each known key's line set to from (the first of each, later repeats dropped) and the missing ones
// added; every other line kept. A fresh file, with its comments, when old is empty.
std::string PrintSettings(const std::string& old, const Settings& from);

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

// ---- this run ----
extern StatsFile lifetime;  // the statistics file as loaded at start and counted since; written here
extern GameStats runstats;  // this run's figures for GameKey(); written by CountPaidHand

// Called by start-up before the window opens: the settings file's values into settings, the statistics file into
// lifetime. A broken file is moved aside with one line; a missing one leaves everything as a first run has it.
// --stats loads the statistics without keepAside: a broken file is only told of, and left where it is.
void LoadSettings();
void LoadStatistics(bool keepAside);
// The hook SettingsChanged: the settings file rewritten when a setting differs from what it last held.
void SaveSettings();
// The hook HandPaid: the hand counted in this run and the lifetime, with the trainer's verdict, and the file saved.
void CountPaidHand(int hand, int stake, int paid);

// The return with perfect play, in percent, of the credits staked as s staked them (each stake's own figure).
double PerfectReturn(const GameStats& s, int game = 0);
// This run's figures for the game now chosen: runstats, or none when the run's hands were of another game.
const GameStats& RunStats();
// when (seconds since 1970) as 2026-12-21T16:50:03Z.
std::string UtcTimeText(int64_t when);
// part of whole as a percentage with two places ("-" of nothing), and thousandths as a decimal: how the
// statistics table and screen show their figures.
std::string PercentText(uint64_t part, uint64_t whole);
std::string MilliText(uint64_t milli);

// ---- the commands ----
// --stats: the statistics as a table on out; 0.
int PrintStatisticsTable(FILE* out);
// --reset-stats: the statistics file moved aside after saying where; 0, or 1 when it could not be moved.
int ResetStatistics();

// The return with perfect play in percent at a stake of 1 to 4 and of 5 (advisor/solver's AnalyseGame; the test
// suite checks them against tools/assetgen/perfect_play.txt).
extern const double PERFECT_RETURN_LOW;
extern const double PERFECT_RETURN_TOP;
// Every game's return with perfect play, by PokerGame: {stake 1-4, stake 5} x {num, den}, its row's (rules/games).
struct PerfectReturns {
    const long long (&operator[](int game) const)[2][2]
    {
        return GameOf(game).perfect;
    }
};
extern const PerfectReturns PERFECT_RETURNS;
