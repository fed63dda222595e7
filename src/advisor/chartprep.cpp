// The chosen game's strategy chart and volatility derived on a thread beside the game.
#include "advisor/chartprep.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "advisor/solver.h"
#include "advisor/solverprep.h"
#include "rules/table.h"

// What the thread derives: a game's volatility, and its chart at a stake of 1..MAX_BET (0: the volatility alone).
struct ChartJob {
    int game = -1;
    int stake = 0;
};

static std::thread worker;             // main thread only: started by Start, joined by Join
static ChartJob running;               // main thread only: the job worker was started for
static std::atomic<bool> stopping;     // set by StopChartPrep, read by the worker's derivation
static std::atomic<bool> finished;     // set by the worker as its last act
static std::atomic<bool> tablesBuilt;  // set by the worker once the solver's tables it reads are built
static bool noThread;                  // main thread only: a thread could not be made; jobs run on the main thread
static ChartJob deferred;              // main thread only: without a thread, the job the next ask derives

static void Work(ChartJob job)
{
    // A new game's tables take a fifth of a second: built here, while a solve on the main thread waits for them.
    PrepareSolver(GameRulesOf(job.game, MAX_BET));
    tablesBuilt.store(true, std::memory_order_release);
    // the volatility first: a tenth of the chart's time, and both screens show it
    if (VolatilityOf(job.game, &stopping) && job.stake > 0)
        ChartOf(job.game, job.stake, &stopping);
    finished.store(true, std::memory_order_release);
}

static void Join()
{
    if (worker.joinable())
        worker.join();
    running = ChartJob{};
}

// Starts job unless it runs already; false while it cannot start yet (the solver's tables still building).
// background: only on a thread of its own.
static bool Start(ChartJob job, bool background)
{
    if (worker.joinable()) {
        // a chart's job gives the volatility too
        if (running.game == job.game && (running.stake == job.stake || job.stake == 0))
            return true;
        if (!finished.load(std::memory_order_acquire))
            StopChartPrep();
        Join();
    }
    if (background && noThread)
        return false;
    // the solver's tables are built by one thread at a time
    StartSolverPrep();
    if (SolverPrepBusy())
        return false;
    if (noThread) {
        bool again = deferred.game == job.game && deferred.stake == job.stake;
        deferred = job;
        // the first ask's frame shows that it is being derived; the next derives it
        if (again) {
            stopping.store(false);
            Work(job);
        }
        return true;
    }
    static bool exitHooked = false;
    stopping.store(false);
    finished.store(false);
    tablesBuilt.store(false);
    try {
        worker = std::thread(Work, job);
    } catch (const std::system_error&) {
        noThread = true;
        deferred = job;
        return true;
    }
    running = job;
    // A process that ends while a chart is derived stops it, rather than destroying the caches under it.
    if (!exitHooked)
        std::atexit(StopChartPrep);
    exitHooked = true;
    return true;
}

const StrategyChart* AskChart(int game, int stake)
{
    if (const StrategyChart* built = BuiltChart(game, stake))
        return built;
    Start({ game, stake }, false);
    return BuiltChart(game, stake);
}

void StartVolatility(int game)
{
    if (!BuiltVolatility(game))
        Start({ game, 0 }, true);
}

bool ChartTablesReady()
{
    return !worker.joinable() || tablesBuilt.load(std::memory_order_acquire);
}

void WaitChartTables()
{
    while (!ChartTablesReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ChartPrepBusy()
{
    if (worker.joinable() && finished.load(std::memory_order_acquire))
        Join();
    return worker.joinable();
}

void StopChartPrep()
{
    stopping.store(true);
    Join();
}
