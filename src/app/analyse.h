// The --analyse command: this game's return with perfect play and how often each hand ends, printed.
#pragma once

#include <cstdio>

// Called by SDL_main for --analyse, before anything opens: prints the report on stdout, with a progress line on
// stderr while the work takes more than a second; returns the exit code, 0.
int RunAnalysis();
// The report as --analyse prints it (and tools/assetgen/perfect_play.txt holds it); progress as for AnalyseGame.
// Needs the rank and suit tables (InitGAME).
void WriteAnalysis(FILE* out, void (*progress)(int done, int total));
