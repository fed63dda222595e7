// The solver beside a plain enumeration: one hand (all 32 holds), and the whole game's return with perfect play at
// both stake tables, on one core. Also checks the usual rules' published return and the suit symmetry. With
// "games": the five games' whole analysis in one pass and one hand's worst in each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "common.h"
#include "every_draw.h"
#include "advisor/solver.h"
#include "base/wide.h"
#include "rules/evaluate.h"
#include "rules/games.h"
#include "rules/table.h"
#include "tablescreen/play.h"

using Clock = std::chrono::steady_clock;

static double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// This thread's processor time in seconds: a hand's own work, without the waits of a busy machine.
static double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The baseline: every hold, every draw from the 47 unseen cards, each final hand through the game's classifier.
// The classes are counted, so one enumeration serves every pay table.
static void Enumerate(const int ids[5], const SolverRules& rules, HoldWorth worth[32])
{
    for (int m = 0; m < 32; m++) {
        HoldWorth& w = worth[m];
        w = {};
        ForEveryDraw(ids, m, [&](const int* hand) {
            int cls = ClassifyHand(hand, rules.everyRun);
            w.paid += rules.pay[cls];
            w.ends[cls]++;
            w.draws++;
        });
        w.ev = (double)w.paid / w.draws;
    }
}

static void RandomHand(std::mt19937& random, int ids[5])
{
    int deck[52];
    for (int i = 0; i < 52; i++)
        deck[i] = i + 1;
    for (int i = 0; i < 5; i++) {
        int j = i + (int)(random() % (52 - i));
        std::swap(deck[i], deck[j]);
        ids[i] = deck[i];
    }
}

// Every game: the whole analysis of the five, both stake tables each, from cold in one pass (their draw counts
// built in it), then one hand's 32 holds per game, worst of many random deals and of the deals with most deuces.
static int FiveGames(int hands)
{
    printf("Solver, one core, the five games\n");
    SolverRules rules[2 * GAME_COUNT];
    for (int g = 0; g < GAME_COUNT; g++) {
        rules[2 * g] = GameRulesOf(g, 1);
        rules[2 * g + 1] = GameRulesOf(g, MAX_BET);
    }
    GameReturn result[2 * GAME_COUNT];
    double cpu0 = ThreadSeconds();
    Clock::time_point start = Clock::now();
    AnalyseGame(rules, 2 * GAME_COUNT, result, nullptr);
    printf("  whole analysis of the five games, stakes 1-4 and 5: %.3f s from cold (%.3f s of processor time)\n",
           Since(start), ThreadSeconds() - cpu0);
    std::vector<double> warm;
    for (int r = 0; r < 3; r++) {
        start = Clock::now();
        AnalyseGame(rules, 2 * GAME_COUNT, result, nullptr);
        warm.push_back(Since(start));
    }
    std::vector<double> own;
    for (int r = 0; r < 3; r++) {
        start = Clock::now();
        AnalyseGame(rules, 2, result, nullptr);
        own.push_back(Since(start));
    }
    printf("    with the counts built: %.3f s (median of 3), beside this machine's game alone: %.3f s\n", Median(warm),
           Median(own));
    AnalyseGame(rules, 2 * GAME_COUNT, result, nullptr);
    for (int g = 0; g < GAME_COUNT; g++) {
        std::mt19937 random(15);
        std::vector<double> cpu;
        int ids[5];
        HoldWorth worth[32];
        for (int h = 0; h < hands; h++) {
            RandomHand(random, ids);
            if (h % 8 == 0) {  // two deuces or more: the most holds worth comparing with wild cards
                ids[0] = 2;
                ids[1] = 15;
                if (h % 16 == 0)
                    ids[2] = 28;
                std::sort(ids, ids + 5);
                if (std::adjacent_find(ids, ids + 5) != ids + 5)
                    continue;
            }
            double t = ThreadSeconds();
            SolveHand(ids, rules[2 * g + h % 2], worth);
            volatile int best = BestHold(worth);
            (void)best;
            cpu.push_back(ThreadSeconds() - t);
        }
        printf("  %-24s return %.7f %% at 5, %.7f %% at 1-4; one hand median %.1f us, worst %.1f us of processor time "
               "(%zu hands)\n", gameTABLE[g].name, 100.0 * result[2 * g + 1].num / result[2 * g + 1].den,
               100.0 * result[2 * g].num / result[2 * g].den, Median(cpu) * 1e6,
               *std::max_element(cpu.begin(), cpu.end()) * 1e6, cpu.size());
    }
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc > 1 && strcmp(argv[1], "games") == 0) {
        InitGAME();
        return FiveGames(argc > 2 ? atoi(argv[2]) : 100000);
    }
    int hands = argc > 1 ? atoi(argv[1]) : 100000;
    int plainHands = argc > 2 ? atoi(argv[2]) : 5;
    InitGAME();  // the rank and suit tables (no sound is open: its play does nothing)
    const double kinds = 134459;

    printf("Solver, one core; the baseline enumerates every draw of every hold through the game's classifier\n");

    // Cold: the first whole-game analysis builds the draw counts itself.
    SolverRules game[2] = { GameRules(1), GameRules(MAX_BET) };
    GameReturn result[2];
    double cpu0 = ThreadSeconds();
    Clock::time_point start = Clock::now();
    AnalyseGame(game, 2, result, nullptr);
    double cold = Since(start), coldCpu = ThreadSeconds() - cpu0;
    start = Clock::now();
    PrepareSolver(true);
    double build = Since(start);
    std::vector<double> warm;
    for (int r = 0; r < 3; r++) {
        start = Clock::now();
        AnalyseGame(game, 2, result, nullptr);
        warm.push_back(Since(start));
    }
    printf("  whole game, stakes 1-4 and 5, 134,459 kinds of deal: %.3f s from cold (draw counts built in it; "
           "%.3f s of processor time), %.3f s with the counts built (median of 3); building the counts alone: "
           "%.3f s\n", cold, coldCpu, Median(warm), build);
    printf("    return %lld/%lld at 1 to 4, %lld/%lld at 5\n", result[0].num, result[0].den, result[1].num,
           result[1].den);

    // One hand: the solver on many random deals, the baseline on a few.
    std::mt19937 random(15);
    std::vector<double> times, cpu;
    int ids[5];
    HoldWorth worth[32], plain[32];
    for (int h = 0; h < hands; h++) {
        RandomHand(random, ids);
        double t = ThreadSeconds();
        start = Clock::now();
        SolveHand(ids, game[h % 2], worth);
        volatile int best = BestHold(worth);
        (void)best;
        times.push_back(Since(start));
        cpu.push_back(ThreadSeconds() - t);
    }
    double worst = *std::max_element(cpu.begin(), cpu.end());
    std::sort(times.begin(), times.end());
    double rare = times[times.size() * 999 / 1000];
    std::vector<double> plainTimes;
    int differ = 0;
    for (int h = 0; h < plainHands; h++) {
        RandomHand(random, ids);
        start = Clock::now();
        Enumerate(ids, game[h % 2], plain);
        plainTimes.push_back(Since(start));
        SolveHand(ids, game[h % 2], worth);
        for (int m = 0; m < 32; m++)
            differ += worth[m].paid != plain[m].paid || worth[m].draws != plain[m].draws
                || !std::equal(worth[m].ends, worth[m].ends + 10, plain[m].ends);
    }
    double plainWorst = *std::max_element(plainTimes.begin(), plainTimes.end());
    printf("  one hand, all 32 holds and the best: solver median %.1f us, worst %.1f us of processor time, "
           "99.9th percentile %.1f us of wall time (%d random hands); baseline median %.1f ms, worst %.1f ms "
           "(%d hands, %d holds differ)\n",
           Median(times) * 1e6, worst * 1e6, rare * 1e6, hands, Median(plainTimes) * 1e3, plainWorst * 1e3,
           plainHands, differ);
    printf("  whole game by the baseline: %.0f s (134,459 kinds x its median hand, both tables from one "
           "enumeration; not run), %.0f times the solver's from cold\n",
           kinds * Median(plainTimes), kinds * Median(plainTimes) / cold);

    // Every deal one by one, without the suit symmetry: the same return and the same class frequencies.
    start = Clock::now();
    long long paid[2] = {}, classes[2][HAND_COUNT] = {};
    ForEveryHand([&](const int* deal) {
        for (int r = 0; r < 2; r++) {
            SolveHand(deal, game[r], worth);
            const HoldWorth& w = worth[BestHold(worth)];
            long long scale = 7669695 / w.draws;  // the least common multiple of C(47, 0..5)
            paid[r] += w.paid * scale;
            for (int c = 0; c < HAND_COUNT; c++)
                classes[r][c] += w.ends[c] * scale;
        }
    });
    double every = Since(start);
    bool same = true;
    for (int r = 0; r < 2; r++) {
        long long den = 2598960LL * 7669695 * game[r].stake;
        Wide byDeal = WideTimes(WideOf(paid[r]), result[r].den), bySymmetry = WideTimes(WideOf(result[r].num), den);
        same = same && WideCompare(byDeal, bySymmetry) == 0;
        for (int c = 0; c < HAND_COUNT; c++)
            same = same && classes[r][c] == result[r].classNum[c];
    }
    printf("  every one of the 2,598,960 deals by SolveHand: %.2f s, return and class frequencies %s the suit "
           "symmetry's\n", every, same ? "equal to" : "DIFFERENT FROM");

    // The usual rules and pay table: the published return of perfect play.
    SolverRules usual[2] = { GameRules(MAX_BET), GameRules(1) };
    usual[0].everyRun = usual[1].everyRun = true;
    AnalyseGame(usual, 2, result, nullptr);
    bool published = result[0].num == 1653526326983LL && result[0].den == 1661102543100LL;
    printf("  usual rules, 9/6: %lld/%lld at 5 (%s the published 1653526326983/1661102543100), %.7f %% at 1\n",
           result[0].num, result[0].den, published ? "equal to" : "DIFFERENT FROM",
           100.0 * result[1].num / result[1].den);
    return 0;
}
