// The solver's tables built on a thread of their own once the game is up, so that the first hint stalls no frame.
#pragma once

extern void (
    *BuildSolverTables)();  // what the builder thread runs: PrepareSolver for this game's rules; a test replaces it

// Called by the loop once the first picture is shown: this game's draw counts start building on a thread. Once a
// process; where no thread can be made they are left for their first use to build, as before.
void StartSolverPrep();
// True when a solve answers at once; false while the builder is still at work. With no builder started it builds
// the tables here, as the solver's first use would.
bool SolverReady();
// True while the builder StartSolverPrep started is still at work; joins it once it is done. Never builds here.
bool SolverPrepBusy();
// Called before the main thread solves or changes what the builder reads (a new game), and at exit: waits for a
// builder under way and joins it. Does nothing otherwise.
void WaitSolverPrep();
