// The --analyse and --pay-table commands: each game's return with perfect play and how often each hand ends, and
// each game's pay table, printed.
#pragma once

// Called by SDL_main for --analyse [GAME], before anything opens: prints the report of every game (or of the one
// whose key is GAME) on stdout, with a progress line on a terminal while the work takes more than a second; returns
// the exit code, 0, or 2 for a game it does not know. tools/assetgen/perfect_play.txt holds what it prints.
int RunAnalysis(const char* game);
// Called by SDL_main for --pay-table: prints every game's name, felt rule and pay table (what
// tools/assetgen/pay_table.txt holds, which the generator reads); returns the exit code, 0.
int PrintPayTable();
// Called by SDL_main for --strategy [GAME]: prints the strategy chart of every game (or of the one whose key is
// GAME) at a stake of 5, with its return beside perfect play's (what docs/strategy/KEY.txt holds); returns the exit
// code, 0, or 64 for a game it does not know, after the list of keys.
int RunStrategy(const char* game);
