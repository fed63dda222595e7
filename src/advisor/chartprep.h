// The chosen game's strategy chart and volatility derived on a thread beside the game, so that no frame waits the
// second or two they take: the screens that show them ask each frame and draw what is ready.
#pragma once

#include "advisor/strategy.h"

// Called each frame by a screen that shows the chart of game at stake (the chosen game): the chart once derived,
// null meanwhile. The first call starts its derivation on a thread, once the solver's tables are ready (started
// here if the loop has not yet, advisor/solverprep); a derivation of anything else under way is stopped first.
// The derivation builds the solver's tables of the game itself, first (see ChartTablesReady).
// Where no thread can be made, the call after the first derives it on the calling thread.
const StrategyChart* AskChart(int game, int stake);
// Called each frame by the loop at the table and the info screen: the game's volatility (advisor/strategy's
// VolatilityOf, which a chart's derivation gives first) derived on a thread unless known or under way; nothing
// where no thread can be made. BuiltVolatility reads it.
void StartVolatility(int game);
// False while a derivation builds the solver's tables it reads (a new game's, a fifth of a second): the main thread
// solves only once it is true (the hint waits for it as for advisor/solverprep's builder), or after WaitChartTables.
bool ChartTablesReady();
void WaitChartTables();
// True while a derivation runs beside the game.
bool ChartPrepBusy();
// Called before the main thread changes what a derivation reads (InitGAME's rank and suit tables, another game
// chosen, whose solver tables may be built), and at exit: a derivation under way is told to stop, and joined
// (within milliseconds). What it had not finished is derived again at the next ask.
void StopChartPrep();
