// How a player has done at one game: counted after every paid hand and kept between runs. No window needed.
#pragma once

#include <cstdint>

#include "rules/evaluate.h"

// One game's figures; every counter is 64-bit and stops at its largest value rather than wrapping.
struct GameStats {
    uint64_t hands;             // hands paid
    uint64_t staked;            // credits staked on them
    uint64_t stakedTop;         // of those, credits staked at MAX_BET (where the royal pays 4000)
    uint64_t paid;              // credits paid
    uint64_t ends[HAND_COUNT];  // hands that ended in each Hand
    int best;                   // the best Hand that ended, -1 before the first hand
    int64_t bestWhen;           // when it first ended so, seconds since 1970 (UTC); 0 before
    uint64_t run;               // paying hands in a row up to the last one
    uint64_t longestRun;        // the longest such run
    uint64_t judged;            // hands judged by the trainer
    uint64_t bestHolds;         // of those, played with a best hold
    uint64_t lostMilli;         // expected credits lost to worse holds, in thousandths of a credit
};

// A record of nothing yet: all zero, no best hand.
GameStats EmptyStats();
// a + b, or the largest 64-bit value where that would wrap.
uint64_t AddCapped(uint64_t a, uint64_t b);
// Called by app/persist after every paid hand: a Hand staked at stake (1..MAX_BET) that paid paid credits, at
// when (seconds since 1970).
void CountHand(GameStats& stats, Hand hand, int stake, int paid, int64_t when);
// Called by app/persist for a paid hand the trainer judged: whether its hold was best, and what it cost in
// expected credits (0 for a best hold).
void CountJudged(GameStats& stats, bool best, double cost);
// The short name of each Hand in files and tables, e.g. "jacks-or-better": HandKey[hand], the key of handTABLE's row
// (rules/games).
struct HandKeys {
    const char* operator[](int hand) const
    {
        return handTABLE[hand].key;
    }
};
extern const HandKeys HandKey;
