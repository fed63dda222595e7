// The double-up's cards and its outcome.
#include "rules/doubleup.h"

#include "base/random.h"

int DoubleRank(int id)
{
    int rank = (id - 1) % 13 + 1;
    return rank == 1 ? 14 : rank;
}

void DealDoubleRound(int cards[DOUBLE_CARDS])
{
    // only the five cards shown are drawn, each evenly from those left
    int deck[52];
    for (int n = 0; n < 52; n++)
        deck[n] = n + 1;
    for (int n = 0; n < DOUBLE_CARDS; n++) {
        int pick = n + (int)Random(52 - n) - 1;
        int swap = deck[n];
        deck[n] = deck[pick];
        deck[pick] = swap;
        cards[n] = deck[n];
    }
}

DoubleOutcome DoubleResult(int dealer, int picked)
{
    int d = DoubleRank(dealer), p = DoubleRank(picked);
    return p > d ? DOUBLE_WON : p == d ? DOUBLE_PUSH : DOUBLE_LOST;
}

int DoubledWin(int win, DoubleOutcome outcome)
{
    return outcome == DOUBLE_WON ? 2 * win : outcome == DOUBLE_PUSH ? win : 0;
}
