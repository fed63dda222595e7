// Hand evaluation and payout against the pay table.
#pragma once

// The hands the evaluation tells apart, from the lowest.
enum Hand {
    HAND_NOTHING,
    HAND_HIGH_PAIR,   // a pair of jacks or better
    HAND_TWO_PAIRS,
    HAND_THREE,
    HAND_STRAIGHT,
    HAND_FLUSH,
    HAND_FULL_HOUSE,
    HAND_FOUR,
    HAND_STRAIGHT_FLUSH,
    HAND_ROYAL_FLUSH,
    HAND_COUNT
};

// Called by the play state machine once per hand, right after it sets gameSTATUS 15:
// classifies cardonTABLE[1..5], pays into credits, sets creditwon and showtextID, plays the result sounds, clears bet.
void TestBoard();

// The Hand of five cards by deck id 1..52 (needs the rank and suit tables: InitGAME); used by TestBoard and the
// solver. everyRun makes every run of five ranks a straight and every suited one a straight flush, as the usual
// rules do; the game passes false (ace-to-five and ten-to-ace only).
int ClassifyHand(const int ids[5], bool everyRun);
// Credits a Hand pays at a stake of 0..MAX_BET.
int HandPay(int hand, int stake);
