// Hand evaluation and payout against the pay table. No sound, no drawing.
#pragma once

#include "rules/games.h"

// The Hand of five cards by deck id 1..52 (needs the rank and suit tables: NewGameTable); used by TestBoard
// (tablescreen/play) and the solver. everyRun makes every run of five ranks a straight and every suited one a
// straight flush, as the usual rules do; the game passes false (ace-to-five and ten-to-ace only).
Hand ClassifyHand(const int ids[5], bool everyRun);
// The Hand of five cards in a game's rules (everyRun as above, fours a Fours, deucesWild: every 2 stands for any
// card); the same pair pass and straights as ClassifyHand, which gives each hand without a deuce its class. Used by
// ClassifyGame and the solver.
Hand ClassifyWith(const int ids[5], bool everyRun, int fours, bool deucesWild);
// The Hand of five cards in a game of gameTABLE (used by TestBoard and the tests).
Hand ClassifyGame(const int ids[5], int game);
// Credits a Hand pays at a stake of 0..MAX_BET in a game of gameTABLE.
int GamePay(int game, Hand hand, int stake);

// ---- scoring the hand on the table (TestBoard) ----
// The deck ids of cardonTABLE[1..5] into ids; false, after one line saying which place holds no dealt card, when
// one does not (the play never scores such a table).
bool HandOnTable(int ids[5]);
// Pays the hand at the stake in the chosen game (settings.game): its message into showtextID, its pay into
// credits and creditwon, bet cleared.
void PayHand(Hand hand);
