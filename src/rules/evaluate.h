// Hand evaluation and payout against the pay table. No sound, no drawing.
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

// The Hand of five cards by deck id 1..52 (needs the rank and suit tables: NewGameTable); used by TestBoard
// (tablescreen/play) and the solver. everyRun makes every run of five ranks a straight and every suited one a
// straight flush, as the usual rules do; the game passes false (ace-to-five and ten-to-ace only).
Hand ClassifyHand(const int ids[5], bool everyRun);
// Credits a Hand pays at a stake of 0..MAX_BET.
int HandPay(Hand hand, int stake);

// ---- scoring the hand on the table (TestBoard) ----
// The deck ids of cardonTABLE[1..5] into ids; false, after one line saying which place holds no dealt card, when
// one does not (the play never scores such a table).
bool HandOnTable(int ids[5]);
// Pays the hand at the stake: its message into showtextID, its pay into credits and creditwon, bet cleared.
void PayHand(Hand hand);
