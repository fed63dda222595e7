// The solver's tables built on a thread of their own once the game is up, so that the first hint stalls no frame.
#include "advisor/solverprep.h"

#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "advisor/solver.h"
#include "base/settings.h"
#include "rules/table.h"

// The tables of the game chosen as the game came up; another game's are built by its first solve.
static void BuildGameTables()
{
    PrepareSolver(GameRulesOf(settings.game, MAX_BET));
}

void (*BuildSolverTables)() = BuildGameTables;

static std::thread builder;         // main thread only: started by StartSolverPrep, joined by WaitSolverPrep
static bool started;                // main thread only: StartSolverPrep has run
static std::atomic<bool> finished;  // set by the builder as its last act

static void RunBuilder()
{
    BuildSolverTables();
    finished.store(true, std::memory_order_release);
}

void StartSolverPrep()
{
    if (started)
        return;
    started = true;
    try {
        builder = std::thread(RunBuilder);
    } catch (const std::system_error&) {
        return;  // the first solve builds them on this thread
    }
    // A process that ends while the tables build waits for them, rather than destroying them under the builder.
    std::atexit(WaitSolverPrep);
}

bool SolverReady()
{
    if (builder.joinable()) {
        if (!finished.load(std::memory_order_acquire))
            return false;
        builder.join();
        return true;
    }
    PrepareSolver(GameRulesOf(settings.game, MAX_BET));
    return true;
}

bool SolverPrepBusy()
{
    if (builder.joinable() && finished.load(std::memory_order_acquire))
        builder.join();
    return builder.joinable();
}

void WaitSolverPrep()
{
    if (builder.joinable())
        builder.join();
}
