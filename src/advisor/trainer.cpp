// The hint and the trainer: perfect play told to the player during the game.
#include "advisor/trainer.h"

#include <cstdio>
#include <cstring>

#include "advisor/chartprep.h"
#include "advisor/solver.h"
#include "advisor/solverprep.h"
#include "advisor/strategy.h"
#include "base/settings.h"
#include "rules/table.h"

char trainerTEXT[128] = "";
char trainerCHART[176] = "";
TrainerSession trainer;
TrainerVerdict trainerverdict;
DrawWarning drawwarning;

static char sessionTEXT[128];

// The five cards on the table by deck id, false unless every place holds a face.
static bool DealtIds(int ids[5])
{
    for (int i = 1; i <= 5; i++) {
        if (cardonTABLE[i] < SLOT_FACE_FIRST || cardonTABLE[i] > SLOT_FACE_LAST)
            return false;
        ids[i - 1] = cardonTABLE[i] - SLOT_BACK;
    }
    return true;
}

static int HeldMask()
{
    int mask = 0;
    for (int i = 1; i <= 5; i++)
        if (HOLDcard[i])
            mask |= 1 << (i - 1);
    return mask;
}

int HintHold()
{
    int ids[5];
    if (gameSTATUS != PLAY_HOLDING || bet < 1 || !DealtIds(ids))
        return -1;
    WaitChartTables();
    return BestHoldAt(ids, bet);
}

void ToggleTrainer()
{
    SetSetting(&Settings::trainerON, !settings.trainerON);
    // The solver's tables (a tenth of a second, a few megabytes) are ready, or building beside the game, before the
    // draw needs them; with no builder under way they are built here rather than in the middle of the draw.
    // (a chart's derivation building them is as good)
    if (settings.trainerON && ChartTablesReady())
        SolverReady();
}

void TrainerNewGame()
{
    trainerTEXT[0] = 0;
    trainerCHART[0] = 0;
    trainerverdict = TrainerVerdict{};
    trainer = TrainerSession{};
    drawwarning = DrawWarning{};
}

// A card as the glyphs draw it: its rank (a, 2..10, j, q, k) and its suit symbol.
static void CardName(int id, char* out, size_t size)
{
    static const char* const ranks[14] = { "", "a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k" };
    static const char* const suits[5] = { "", "\u2666", "\u2665", "\u2660", "\u2663" };
    snprintf(out, size, "%s%s", ranks[cardKIND[id]], suits[cardCOLOR[id]]);
}

// The chart's lines of the best hold and of the one played, when the chart is at hand (never derived here: that
// takes a second).
static void CiteChart(const int ids[5], int best, int hold)
{
    const StrategyChart* chart = BuiltChart(settings.game, bet);
    if (!chart)
        return;
    int top = HoldLine(*chart, ids, best), mine = HoldLine(*chart, ids, hold);
    char topText[80] = "the best hold is on no line", mineText[80] = "a hold on no line";
    if (top >= 0)
        snprintf(topText, sizeof(topText), "line %d: %s", top + 1, chart->names[top].c_str());
    if (mine >= 0)
        snprintf(mineText, sizeof(mineText), "line %d: %s", mine + 1, chart->names[mine].c_str());
    snprintf(trainerCHART, sizeof(trainerCHART), "%s beats %s", topText, mineText);
    trainerverdict.chartBest = top + 1;
    trainerverdict.chartPlayed = mine + 1;
}

// "hold" and the cards of best (or "draw five") into cards.
static void HoldText(const int ids[5], int best, char* cards, size_t size)
{
    snprintf(cards, size, best ? "hold" : "draw five");
    for (int i = 0; i < 5; i++) {
        if (!(best >> i & 1))
            continue;
        char card[16];
        CardName(ids[i], card, sizeof(card));
        strncat(cards, " ", size - strlen(cards) - 1);
        strncat(cards, card, size - strlen(cards) - 1);
    }
}

// A cost in credits as the lines show it: a hundred credits or more (a dealt royal thrown away) needs no pennies,
// and the line its room.
static int CostDecimals(double cost)
{
    return cost < 0.01 ? 4 : cost < 100 ? 2 : 0;
}

bool WarnBeforeDraw()
{
    int ids[5];
    if (!settings.drawwarning || drawwarning.shown || bet < 1 || !DealtIds(ids))
        return false;
    WaitSolverPrep();
    WaitChartTables();
    HoldWorth worth[32];
    SolveHand(ids, GameRules(bet), worth);
    int best = BestHold(worth);
    const HoldWorth &played = worth[HeldMask()], &top = worth[best];
    if (played.paid * top.draws == top.paid * played.draws)
        return false;
    char cards[64];
    HoldText(ids, best, cards, sizeof(cards));
    drawwarning.shown = true;
    drawwarning.best = best;
    drawwarning.cost = top.ev - played.ev;
    snprintf(drawwarning.text, sizeof(drawwarning.text), "best: %s", cards);
    snprintf(drawwarning.again, sizeof(drawwarning.again), "draw again: yours costs %.*f",
             CostDecimals(drawwarning.cost), drawwarning.cost);
    return true;
}

void TrainerDraw()
{
    int ids[5];
    // the warning, given or not, ends with the draw
    drawwarning = DrawWarning{};
    if (!settings.trainerON || bet < 1 || !DealtIds(ids))
        return;
    WaitSolverPrep();
    WaitChartTables();
    int hold = HeldMask();
    // One solve gives every hold's worth: the best and the one played come from it.
    HoldWorth worth[32];
    SolveHand(ids, GameRules(bet), worth);
    int best = BestHold(worth);
    HoldWorth played = worth[hold];
    HoldWorth top = worth[best];

    trainerverdict.judged = true;
    trainerverdict.best = played.paid * top.draws == top.paid * played.draws;
    trainerverdict.cost = trainerverdict.best ? 0 : top.ev - played.ev;
    trainer.hands++;
    trainer.staked += bet;
    trainer.played += played.ev;
    trainer.best += top.ev;

    trainerCHART[0] = 0;
    // Another hold worth exactly as much (a kicker of the same use, a suit for a suit) is best as well.
    if (played.paid * top.draws == top.paid * played.draws) {
        snprintf(trainerTEXT, sizeof(trainerTEXT), "best hold played");
        return;
    }
    char cards[64];
    HoldText(ids, best, cards, sizeof(cards));
    double cost = top.ev - played.ev;
    snprintf(trainerTEXT, sizeof(trainerTEXT), "best: %s - cost %.*f", cards, CostDecimals(cost), cost);
    CiteChart(ids, best, hold);
}

void TrainerPaid(int paid)
{
    if (trainerverdict.judged)
        trainer.paid += paid;
    trainerverdict.judged = false;
}

const char* TrainerCitation()
{
    return settings.trainerON && gameSTATUS == PLAY_RESULT ? trainerCHART : "";
}

const char* TrainerLine()
{
    if (drawwarning.shown && gameSTATUS == PLAY_HOLDING)
        return drawwarning.text;
    if (!settings.trainerON)
        return "";
    if (gameSTATUS == PLAY_RESULT)
        return trainerTEXT;
    if (gameSTATUS != PLAY_GAME_OVER)
        return "";
    if (trainer.staked == 0)
        return "no hands drawn";
    // Per credit staked: what the hands paid, what the holds played were worth, what the best holds were worth.
    double staked = (double)trainer.staked;
    snprintf(sessionTEXT, sizeof(sessionTEXT), "%i %s: paid %.1f%% - your holds %.1f%% - best %.1f%%", trainer.hands,
             trainer.hands == 1 ? "hand" : "hands", 100.0 * trainer.paid / staked, 100.0 * trainer.played / staked,
             100.0 * trainer.best / staked);
    return sessionTEXT;
}
