// How a player has done at one game, counted after every paid hand.
#include "rules/stats.h"

#include <cmath>

#include "rules/table.h"

// Adds one paid hand, or one trainer verdict, to a caller's GameStats, with sums going through
// AddCapped. Records should start from EmptyStats: its best of -1 lets even Hand 0 register as a
// first best.
const HandKeys HandKey = {};

GameStats EmptyStats()
{
    GameStats s = {};
    s.best = -1;
    return s;
}

uint64_t AddCapped(uint64_t a, uint64_t b)
{
    // Tested before adding, since the sum itself could already have wrapped.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

void CountHand(GameStats& s, Hand hand, int stake, int paid, int64_t when)
{
    if (hand < 0 || hand >= HAND_COUNT)
        return;
    s.hands = AddCapped(s.hands, 1);
    s.staked = AddCapped(s.staked, stake > 0 ? (uint64_t)stake : 0);
    if (stake == MAX_BET)
        s.stakedTop = AddCapped(s.stakedTop, (uint64_t)stake);
    s.paid = AddCapped(s.paid, paid > 0 ? (uint64_t)paid : 0);
    s.ends[hand] = AddCapped(s.ends[hand], 1);
    // Strictly greater, so a repeat of the best hand keeps the first one's time.
    if ((int)hand > s.best) {
        s.best = hand;
        s.bestWhen = when;
    }
    if (paid > 0) {
        s.run = AddCapped(s.run, 1);
        if (s.run > s.longestRun)
            s.longestRun = s.run;
    } else {
        s.run = 0;
    }
}

void CountJudged(GameStats& s, bool best, double cost)
{
    s.judged = AddCapped(s.judged, 1);
    // A cost of 0.25 adds 250; NaN or a huge cost fails the range test and adds nothing.
    if (best)
        s.bestHolds = AddCapped(s.bestHolds, 1);
    else if (cost > 0 && cost < 1e12)
        s.lostMilli = AddCapped(s.lostMilli, (uint64_t)std::llround(cost * 1000));
}
