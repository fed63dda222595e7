// The statistics as the player reads them: the commands' reports and the figures' text.
#include "app/reports.h"

#include <cerrno>
#include <cstring>

#include "app/persist.h"
#include "base/settings.h"
#include "platform/files.h"
#include "platform/savefile.h"
#include "rules/games.h"
#include "rules/savedtext.h"

// Indexed by game, then by stake (0 for 1 to 4 credits, 1 for 5), then 0 for the numerator and 1
// for the denominator of the return as a fraction.
const PerfectReturns PERFECT_RETURNS = {};
const double PERFECT_RETURN_LOW = 100.0 * (double)PERFECT_RETURNS[0][0][0] / (double)PERFECT_RETURNS[0][0][1];
const double PERFECT_RETURN_TOP = 100.0 * (double)PERFECT_RETURNS[0][1][0] / (double)PERFECT_RETURNS[0][1][1];

// The two perfect returns of the game, in percent, averaged by the credits staked at each level.
// With 300 credits staked, 200 of them at the top stake, the result is (200 * topReturn + 100 *
// lowReturn) / 300.
double PerfectReturn(const GameStats& s, int game)
{
    // Without this the average would divide by zero; PrintGame leaves its line out in the same
    // case.
    if (s.staked == 0)
        return 0;
    const long long(&r)[2][2] = PERFECT_RETURNS[game >= 0 && game < GAME_COUNT ? game : GAME_MARVOLET];
    double lowReturn = 100.0 * (double)r[0][0] / (double)r[0][1], topReturn = 100.0 * (double)r[1][0] / (double)r[1][1];
    // The subtraction is unsigned and comes before the cast, so stakedTop must be a part of
    // staked: a larger one would wrap to a huge low share.
    double top = (double)s.stakedTop, low = (double)(s.staked - s.stakedTop);
    return (top * topReturn + low * lowReturn) / (double)s.staked;
}

std::string PercentText(uint64_t part, uint64_t whole)
{
    // A dash keeps "nothing to measure" apart from a true zero, which prints as 0.00%.
    if (whole == 0)
        return "-";
    char text[32];
    snprintf(text, sizeof(text), "%.2f%%", 100.0 * (double)part / (double)whole);
    return text;
}

// Thousandths as a decimal, in whole-number arithmetic so that nothing is rounded: 12045 gives
// "12.045", the padding to three digits keeping it from reading "12.45".
std::string MilliText(uint64_t milli)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu.%03llu", (unsigned long long)(milli / 1000), (unsigned long long)(milli % 1000));
    return text;
}

// One game's block of the table: its lifetime's figures, and its return with perfect play.
static void PrintGame(FILE* out, int game, const GameStats& life)
{
    fprintf(out, "Statistics of %s\n", GameOf(game).key);
    if (life.hands == 0) {
        fprintf(out, "no hands played yet\n");
    } else {
        auto row = [&](const char* name, const std::string& value) {
            fprintf(out, "  %-28s %s\n", name, value.c_str());
        };
        row("hands played", std::to_string(life.hands));
        row("credits staked", std::to_string(life.staked));
        row("credits paid", std::to_string(life.paid));
        row("return", PercentText(life.paid, life.staked));
        row("longest run of wins", std::to_string(life.longestRun));
        // A negative best means no best hand is recorded; it is tested first because best indexes
        // HandKey.
        row("best hand", life.best >= 0 ? std::string(HandKey[life.best]) + " on " + UtcTimeText(life.bestWhen) : "-");
        fprintf(out, "  hands that ended in\n");
        // From the highest hand index down; a hand without a name in this game gets no row.
        for (int h = HAND_COUNT - 1; h >= 0; h--)
            if (GameOf(game).names[h])
                fprintf(out, "    %-26s %12llu  %s\n", HandKey[h], (unsigned long long)life.ends[h],
                        PercentText(life.ends[h], life.hands).c_str());
        row("trainer: hands judged", std::to_string(life.judged));
        // The share is of the hands judged, not of those played: a deal of several hands counts
        // each hand but is judged once.
        row("trainer: best holds", std::to_string(life.bestHolds) + "  " + PercentText(life.bestHolds, life.judged));
        row("trainer: credits lost", MilliText(life.lostMilli));
    }
    if (life.staked > 0)
        fprintf(out, "Return with perfect play at your stakes: %.2f%%\n", PerfectReturn(life, game));
    const long long(&r)[2][2] = PERFECT_RETURNS[game >= 0 && game < GAME_COUNT ? game : 0];
    fprintf(out, "Return with perfect play: %.2f%% at a stake of 1 to 4, %.2f%% at 5\n",
            100.0 * (double)r[0][0] / (double)r[0][1], 100.0 * (double)r[1][0] / (double)r[1][1]);
}

// Returns 0 once the report is printed, 64 for an unknown key, which is refused before any
// statistics are loaded. A null key asks for the chosen game and the others.
int PrintStatisticsTable(FILE* out, const char* key)
{
    int named = key ? GameByKey(key) : -1;
    if (key && named < 0) {
        fprintf(stderr, "poker-marvolet: no game %s; the games are:", key);
        for (int g = 0; g < GAME_COUNT; g++)
            fprintf(stderr, " %s", GameOf(g).key);
        fprintf(stderr, "\n");
        return 64;
    }
    // False leaves a broken file in place, only told of; lifetime is then empty, and the report
    // says no hands were played.
    LoadStatistics(false);
    std::string path = StatisticsPath();
    fprintf(out, "Statistics file: %s\n", path.empty() ? "none (no HOME: nothing kept)" : path.c_str());
    if (key) {
        PrintGame(out, named, GameSection(lifetime, key));
        return 0;
    }
    // the game chosen first, as the table shows it, then every other game the file holds hands of
    PrintGame(out, settings.game, GameSection(lifetime, GameKey()));
    for (int g = 0; g < GAME_COUNT; g++) {
        const GameStats& life = GameSection(lifetime, GameOf(g).key);
        if (g != settings.game && life.hands > 0) {
            fprintf(out, "\n");
            PrintGame(out, g, life);
        }
    }
    return 0;
}

// The reset's line, written out before the file moves: a reset no one could be told of is not made.
static bool TellMove(const std::string& path, const std::string& aside)
{
    // Flushing makes a failed write show now, while returning false can still call off the move;
    // ferror also catches an earlier failure on stdout.
    printf("statistics moved from %s to %s\n", path.c_str(), aside.c_str());
    return fflush(stdout) == 0 && !ferror(stdout);
}

// Returns 0 when the file was moved or there was none to move, 1 when it stays where it is.
int ResetStatistics()
{
    std::string path = StatisticsPath();
    if (path.empty()) {
        printf("no statistics kept: neither XDG_STATE_HOME nor HOME is set\n");
        return 0;
    }
    int error = 0;
    std::string aside = MoveAside(path, "reset", &error, TellMove);
    if (!aside.empty())
        return 0;
    // TellMove refused the move because stdout could not be written, so this message goes to
    // stderr.
    if (error == ECANCELED) {
        fprintf(stderr, "statistics at %s not moved: the report of it could not be written\n", path.c_str());
        return 1;
    }
    if (error == ENOENT) {
        printf("no statistics to reset at %s\n", path.c_str());
        return 0;
    }
    printf("statistics at %s could not be moved aside: %s\n", path.c_str(), strerror(error));
    return 1;
}
