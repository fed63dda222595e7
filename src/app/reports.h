// The statistics as the player reads them: the --stats table and --reset-stats, the figures' text the statistics
// screen shares with them, and the return perfect play would have had.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "rules/games.h"
#include "rules/stats.h"

// --stats: the statistics as a table on out: the game chosen, then every other game with hands played, or only the
// game whose key is key (null: all); 0, or 64 with the games' keys on standard error for a key of no game.
int PrintStatisticsTable(FILE* out, const char* key = nullptr);
// --reset-stats: the statistics file moved aside once its line saying where is written to standard output; 0, or 1
// when the line could not be written (nothing then moved) or the file could not be moved.
int ResetStatistics();

// The return with perfect play, in percent, of the credits staked as s staked them (each stake's own figure).
double PerfectReturn(const GameStats& s, int game = 0);
// part of whole as a percentage with two places ("-" of nothing), and thousandths as a decimal: how the
// statistics table and screen show their figures.
std::string PercentText(uint64_t part, uint64_t whole);
std::string MilliText(uint64_t milli);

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
