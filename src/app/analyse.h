// The --analyse command: this game's return with perfect play and how often each hand ends, printed.
#pragma once

// Called by SDL_main for --analyse, before anything opens: prints the report on stdout, with a progress line on
// a terminal while the work takes more than a second; returns the exit code: 0, or 1 with a message on stderr when
// standard output was closed (stdoutClosed) or a write or its close failed. tools/assetgen/perfect_play.txt holds
// what it prints.
int RunAnalysis(bool stdoutClosed = false);
