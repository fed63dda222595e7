// The --analyse and --pay-table commands: each game's return with perfect play and how often each hand ends, and
// each game's pay table, printed.
#include "app/analyse.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "advisor/strategy.h"
#include "base/wide.h"
#include "app/paytables.h"
#include "rules/evaluate.h"
#include "rules/games.h"
#include "rules/table.h"

// num / den as a decimal with the given places, rounded half up (exact: 128-bit arithmetic).
static std::string Decimal(long long num, long long den, int places, int times = 1)
{
    Wide scale = WideOf(times);
    for (int i = 0; i < places; i++)
        scale = WideTimes(scale, 10);
    Wide q = WideDivide(WidePlus(WideTimes(WideTimes(scale, num), 2), WideOf(den)), WideTimes(WideOf(den), 2));
    std::string digits;
    for (Wide digit{}; WideCompare(q, WideOf(0)) > 0 || (int)digits.size() <= places;) {
        q = WideDivide(q, WideOf(10), &digit);
        digits.insert(digits.begin(), char('0' + (int)digit.low));
    }
    if (places > 0)
        digits.insert(digits.end() - places, '.');
    return digits;
}

// A game's classes, from the one paying most at the full stake (ties: the later class first).
static int ClassesByPay(int game, int classes[HAND_COUNT])
{
    int n = 0;
    for (int c = HAND_COUNT - 1; c >= 0; c--)
        if (GameOf(game).names[c])
            classes[n++] = c;
    std::stable_sort(classes, classes + n,
                     [&](int x, int y) { return GamePay(game, Hand(x), MAX_BET) > GamePay(game, Hand(y), MAX_BET); });
    return n;
}

// How wild the game's swings are at the full stake, below its frequencies.
static void WriteVolatility(FILE* out, int game, const GameReturn& top)
{
    Volatility v = GameVolatility(GameRulesOf(game, MAX_BET), top);
    fprintf(out, "\nVolatility with perfect play at a stake of 5 (credits paid per credit staked, per hand):\n");
    fprintf(out, "  variance %.4f, standard deviation %.4f\n", v.variance, v.deviation);
    fprintf(out, "  %s: %.10f per hand, one in %.0f hands\n", GameOf(game).names[HAND_ROYAL_FLUSH], v.royalChance,
            v.handsPerRoyal);
}

// One game's report: low holds the result at a stake of 1 to 4, top at 5.
static void WriteGame(FILE* out, int game, const GameReturn& low, const GameReturn& top)
{
    std::string lowText = Decimal(low.num, low.den, 7, 100);
    std::string topText = Decimal(top.num, top.den, 7, 100);
    fprintf(out, "Return with perfect play: %s%% at a stake of 5, %s%% at 1 to 4\n\n", topText.c_str(),
            lowText.c_str());
    fprintf(out, "Exact, over all 2598960 deals and every draw (credits paid per credit staked):\n");
    fprintf(out, "  stake 1 to 4: %lld / %lld = %s %%\n", low.num, low.den, lowText.c_str());
    fprintf(out, "  stake 5:      %lld / %lld = %s %%\n\n", top.num, top.den, topText.c_str());
    fprintf(out, "How often each hand ends with perfect play (probability per hand):\n");
    fprintf(out, "  %-22s %14s %14s\n", "hand", "stake 1 to 4", "stake 5");
    int classes[HAND_COUNT];
    int n = ClassesByPay(game, classes);
    for (int i = 0; i < n; i++) {
        int c = classes[i];
        fprintf(out, "  %-22s %14s %14s\n", GameOf(game).names[c], Decimal(low.classNum[c], low.classDen, 10).c_str(),
                Decimal(top.classNum[c], top.classDen, 10).c_str());
    }
}

// The report of one game (0..GAME_COUNT-1) or of every game (-1): this machine's own first, as it always read, then
// each other game under its name; progress as for AnalyseGame.
static void WriteAnalysis(FILE* out, int only, void (*progress)(int done, int total))
{
    std::vector<SolverRules> rules;
    std::vector<int> games;
    for (int g = 0; g < GameTotal(); g++)
        if (only < 0 || only == g) {
            rules.push_back(GameRulesOf(g, 1));
            rules.push_back(GameRulesOf(g, MAX_BET));
            games.push_back(g);
        }
    int count = (int)games.size();
    std::vector<GameReturn> result(rules.size());
    AnalyseGame(rules.data(), (int)rules.size(), result.data(), progress);
    for (int i = 0; i < count; i++) {
        if (games[i] != GAME_MARVOLET || only >= 0)
            fprintf(out, "%s== %s (%s) ==\n\n", i > 0 ? "\n" : "", GameOf(games[i]).name, GameOf(games[i]).key);
        WriteGame(out, games[i], result[2 * i], result[2 * i + 1]);
        WriteVolatility(out, games[i], result[2 * i + 1]);
    }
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

int RunAnalysis(const char* game)
{
    LoadPayTables(PayTablesFolder(), stderr);
    int only = -1;
    if (game) {
        only = GameByKey(game);
        if (only < 0) {
            fprintf(stderr, "--analyse: no game called \"%s\"; the games are:", game);
            for (int g = 0; g < GameTotal(); g++)
                fprintf(stderr, " %s", GameOf(g).key);
            fprintf(stderr, "\n");
            return 2;
        }
    }
    analysisStart = std::chrono::steady_clock::now();
    NewGameTable();  // the rank and suit tables the evaluation reads
    WriteAnalysis(stdout, only, ShowProgress);
    return 0;
}

// A class's name as the pay table shows it: capital first, without what the game's analysis adds in brackets.
static std::string PayName(const char* name)
{
    std::string s = name;
    size_t bracket = s.find(" (");
    if (bracket != std::string::npos)
        s.erase(bracket);
    s[0] = (char)toupper((unsigned char)s[0]);
    return s;
}

int PrintPayTable()
{
    printf("# poker-marvolet --pay-table: each game's name, its rule on the felt, and what each hand pays\n");
    printf("# for a stake of 1 to 5 (tab-separated; the asset generator reads it)\n");
    for (int g = 0; g < GAME_COUNT; g++) {
        const GameRow& row = gameTABLE[g];
        printf("\ngame\t%s\nname\t%s\nrule\t%s\n", row.key, row.name, row.rule);
        int classes[HAND_COUNT];
        int n = ClassesByPay(g, classes);
        for (int i = 0; i < n; i++) {
            if (GamePay(g, Hand(classes[i]), MAX_BET) == 0)
                continue;
            printf("pays\t%s", PayName(row.names[classes[i]]).c_str());
            for (int stake = 1; stake <= MAX_BET; stake++)
                printf("\t%d", GamePay(g, Hand(classes[i]), stake));
            printf("\n");
        }
    }
    return 0;
}

int RunStrategy(const char* game)
{
    int only = game ? GameByKey(game) : -1;
    if (game && only < 0) {
        fprintf(stderr, "--strategy: no game called \"%s\"; the games are:", game);
        for (int g = 0; g < GAME_COUNT; g++)
            fprintf(stderr, " %s", gameTABLE[g].key);
        fprintf(stderr, "\n");
        return 64;
    }
    NewGameTable();  // the rank and suit tables the evaluation reads
    for (int g = 0; g < GAME_COUNT; g++)
        if (only < 0 || only == g)
            printf("%s%s", g > 0 && only < 0 ? "\n" : "", ChartText(BuildChart(g, MAX_BET)).c_str());
    return 0;
}
