// The --analyse command: this game's return with perfect play and how often each hand ends, printed.
#pragma once

// Called by SDL_main for --analyse, before anything opens: prints the report on stdout, with a progress line on
// a terminal while the work takes more than a second; returns the exit code, 0. tools/assetgen/perfect_play.txt holds
// what it prints.
int RunAnalysis();
