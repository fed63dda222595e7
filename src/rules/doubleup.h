// The double-up offered after a paid hand: a dealer's card face up, four face down, one picked. No window needed.
#pragma once

constexpr int DOUBLE_CARDS = 5;  // the dealer's card and the four the player picks from
constexpr int DOUBLE_MOST = 5;   // doubles in a row before the win must be taken

// How a pick ends against the dealer's card.
enum DoubleOutcome {
    DOUBLE_LOST,  // lower: the win is lost
    DOUBLE_PUSH,  // the same rank: the win is given back as it was
    DOUBLE_WON,   // higher: the win doubles
};

// A card's rank for the double-up, aces high: 2..14 by deck id 1..52 (rules/table's encoding).
int DoubleRank(int id);
// The five cards of a round, deck ids from a fresh shuffle of the whole deck: cards[0] the dealer's, then the four
// face down. Draws from base/random.
void DealDoubleRound(int cards[DOUBLE_CARDS]);
// The outcome of picking the card picked against the dealer's (deck ids).
DoubleOutcome DoubleResult(int dealer, int picked);
// What a win at stake becomes after the outcome: twice it, itself, or nothing.
int DoubledWin(int win, DoubleOutcome outcome);
