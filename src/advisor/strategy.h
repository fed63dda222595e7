// Strategy charts: a ranked list of hold patterns a player can learn, derived for a pay table from the solver's
// exact worth of every hold of every deal, with its exact return beside perfect play's; and each game's volatility.
// No window needed; needs the rank and suit tables (NewGameTable), as the solver does.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "advisor/solver.h"

// A deal where the chart's play and perfect play part, grouped by the line played and the line perfect play's
// hold comes from.
struct ChartException {
    int line;           // the chart line the deal is played by (0-based)
    int better;         // the chart line perfect play's hold fits (0-based), -1 when it fits no line
    std::string holds;  // what perfect play holds, as the pattern it fits (the line's name when better >= 0)
    long long deals;    // how many of the 2,598,960 deals
    long long cost;     // credits lost over them, in the chart's units (over den, see StrategyChart)
    int example[5];     // one such deal by deck id, rising
    int exampleHold;    // perfect play's hold of the example (bit i for example[i])
};

// A game's chart at a stake: play the first line the dealt hand holds.
struct StrategyChart {
    int game;                                // the row of gameTABLE
    int stake;                               // 1..MAX_BET
    std::vector<long long> keys;             // each line's pattern, top first; the last is draw five
    std::vector<std::string> names;          // each line as a player reads it
    std::vector<long long> reached;          // of the 2,598,960 deals, how many each line plays
    long long chartNum;                      // credits paid per credit staked played by the chart: chartNum / den
    long long perfectNum;                    // the same with perfect play: perfectNum / den
    long long den;                           // their common denominator (not in lowest terms)
    std::vector<ChartException> exceptions;  // the costliest first, a few
};

// Derives a game's chart (0..GAME_COUNT-1) at a stake from every deal (about a second): the patterns the game's own
// rules give (its straights, its paying pairs, its fours and kickers, its wild cards, all read from its row), ordered
// to lose least against perfect play with at most about 40 lines. Once stop (when given) is set, from any thread,
// it returns soon with an empty chart.
StrategyChart BuildChart(int game, int stake, const std::atomic<bool>* stop = nullptr);
// The chart's hold of a dealt hand (deck ids in place order; bit p for ids[p]); *line gets the line it plays
// (0-based) when given. Of two holds fitting the first line that fits, the one with the higher cards.
int ChartHold(const StrategyChart& chart, const int ids[5], int* line);
// The first line of the chart a hold of a dealt hand fits (0-based), -1 for none.
int HoldLine(const StrategyChart& chart, const int ids[5], int hold);
// The chart of a game at a stake, derived on first call (a second or two) and kept for the run. Any thread may ask;
// the solver's tables of the game must be ready (PrepareSolver) where two threads solve at once.
const StrategyChart& ChartOf(int game, int stake);
// The same, null when stop was set before the chart was done (nothing kept then): advisor/chartprep's thread.
const StrategyChart* ChartOf(int game, int stake, const std::atomic<bool>* stop);
// The chart of a game at a stake when ChartOf has derived it, else null (what the trainer cites, never waiting).
const StrategyChart* BuiltChart(int game, int stake);
// The names of the patterns a hold of a dealt hand fits in a game, finest last ("" none: such a hold is on no chart).
std::vector<std::string> HoldPatterns(int game, const int ids[5], int hold);
// The chart as text: the lines, the two returns and the gap, the costliest exceptions (what --strategy prints).
std::string ChartText(const StrategyChart& chart);

// ---- volatility ----
// How wild a game's swings are with perfect play, from the exact class frequencies of AnalyseGame.
struct Volatility {
    double variance;       // of the credits paid per credit staked, per hand
    double deviation;      // its square root
    double royalChance;    // probability of a royal flush (with wild cards the natural one) per hand
    double handsPerRoyal;  // 1 / royalChance (0 when no royal comes)
};
// The volatility of a game played best under rules, from its result.
Volatility GameVolatility(const SolverRules& rules, const GameReturn& result);
// A game's volatility at a stake of MAX_BET with perfect play, from every deal on first call (a fraction of a
// second) and kept for the run; any thread may ask, as for ChartOf.
const Volatility& VolatilityOf(int game);
// The same, null when stop was set before it was done (nothing kept then).
const Volatility* VolatilityOf(int game, const std::atomic<bool>* stop);
// The game's volatility when VolatilityOf has analysed it, else null (what the info screen shows, never waiting).
const Volatility* BuiltVolatility(int game);
// The volatility in one line the glyphs draw: "variance 19.51 - deviation 4.42 - 1 royal in 40391 hands".
std::string VolatilityText(const Volatility& v);
