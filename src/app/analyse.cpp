// The --analyse command: this game's return with perfect play and how often each hand ends, printed.
#include "app/analyse.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "advisor/solver.h"
#include "rules/table.h"

// num / den as a decimal with the given places, rounded half up (exact: 128-bit arithmetic).
static std::string Decimal(long long num, long long den, int places, int times = 1)
{
    unsigned __int128 scale = times;
    for (int i = 0; i < places; i++)
        scale *= 10;
    unsigned __int128 q = ((unsigned __int128)num * scale * 2 + den) / ((unsigned __int128)den * 2);
    std::string digits;
    for (; q > 0 || (int)digits.size() <= places; q /= 10)
        digits.insert(digits.begin(), char('0' + (int)(q % 10)));
    if (places > 0)
        digits.insert(digits.end() - places, '.');
    return digits;
}

// The report; progress as for AnalyseGame.
static void WriteAnalysis(FILE* out, void (*progress)(int done, int total))
{
    static const char* const names[HAND_COUNT] = {
        "nothing", "jacks or better", "two pairs", "three of a kind", "straight (A-5, 10-A)",
        "flush", "full house", "four of a kind", "straight flush (A-5)", "royal flush",
    };
    SolverRules rules[2] = { GameRules(1), GameRules(MAX_BET) };
    GameReturn result[2];
    AnalyseGame(rules, 2, result, progress);

    std::string low = Decimal(result[0].num, result[0].den, 7, 100);
    std::string top = Decimal(result[1].num, result[1].den, 7, 100);
    fprintf(out, "Return with perfect play: %s%% at a stake of 5, %s%% at 1 to 4\n\n", top.c_str(), low.c_str());
    fprintf(out, "Exact, over all 2598960 deals and every draw (credits paid per credit staked):\n");
    fprintf(out, "  stake 1 to 4: %lld / %lld = %s %%\n", result[0].num, result[0].den, low.c_str());
    fprintf(out, "  stake 5:      %lld / %lld = %s %%\n\n", result[1].num, result[1].den, top.c_str());
    fprintf(out, "How often each hand ends with perfect play (probability per hand):\n");
    fprintf(out, "  %-22s %14s %14s\n", "hand", "stake 1 to 4", "stake 5");
    for (int c = HAND_COUNT - 1; c >= 0; c--)
        fprintf(out, "  %-22s %14s %14s\n", names[c],
                Decimal(result[0].classNum[c], result[0].classDen, 10).c_str(),
                Decimal(result[1].classNum[c], result[1].classDen, 10).c_str());
}

// Shows how far the work is on a terminal once it has taken a second, and clears the line when it ends.
static std::chrono::steady_clock::time_point analysisStart;
static bool progressShown = false;

static void ShowProgress(int done, int total)
{
    if (done == total) {
        if (progressShown)
            fprintf(stderr, "\r%60s\r", "");
        return;
    }
    if (!isatty(STDERR_FILENO) || std::chrono::steady_clock::now() - analysisStart < std::chrono::seconds(1))
        return;
    fprintf(stderr, "\ranalysing: %d of %d kinds of deal", done, total);
    progressShown = true;
}

int RunAnalysis(bool stdoutClosed)
{
    if (stdoutClosed) {
        fprintf(stderr, "poker-marvolet --analyse: standard output is closed: nothing written\n");
        return 1;
    }
    analysisStart = std::chrono::steady_clock::now();
    NewGameTable();  // the rank and suit tables the evaluation reads
    WriteAnalysis(stdout, ShowProgress);
    // A full disk or a closed pipe shows only in the flush or the close: the report is not taken as written.
    bool failed = fflush(stdout) != 0 || ferror(stdout);
    int error = errno;
    if (fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (failed) {
        fprintf(stderr, "poker-marvolet --analyse: the report was not written: %s\n", strerror(error));
        return 1;
    }
    return 0;
}
