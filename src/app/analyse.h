// The --analyse and --pay-table commands: this game's return with perfect play and how often each hand ends, and
// what each hand pays, printed.
#pragma once

// Called by SDL_main for --analyse, before anything opens: prints the report on stdout, with a progress line on
// a terminal while the work takes more than a second; returns the exit code, 0. tools/assetgen/perfect_play.txt holds
// what it prints.
int RunAnalysis();
// Called by SDL_main for --pay-table, before anything opens: prints what each hand pays at every stake 1..MAX_BET
// (HandPay), from the best hand down, on stdout; returns the exit code, 0. tools/assetgen/pay_table.txt holds what it
// prints, and the info picture's pay table is drawn from that file.
int PrintPayTable();
