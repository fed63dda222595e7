// The double-up: the win of a paid hand staked on a card higher than the dealer's, a screen of its own over the
// table, which waits at its result meanwhile.
#pragma once

#include "rules/doubleup.h"
#include "tablescreen/frame.h"

// Where a round stands.
enum DoubleStage {
    DOUBLE_PICKING,  // the dealer's card up, four down: the player picks one
    DOUBLE_SHOWN,    // all five up, the outcome told: double again (a win or a push, under DOUBLE_MOST) or take
};

// ---- the round, written by the screen's phases ----
extern int doubleStage;                // a DoubleStage
extern int doubleWin;                  // the credits at stake (the win doubled so far), 0 once lost
extern int doubleRounds;               // rounds played since the offer was taken, 1..DOUBLE_MOST
extern int doubleCards[DOUBLE_CARDS];  // the round's deck ids: [0] the dealer's, [1..4] face down until the pick
extern int doublePicked;               // 1..4 the card picked, 0 before the pick
extern int doubleOutcome;              // a DoubleOutcome, once shown

// Whether the player may double again (a won or pushed round, fewer than DOUBLE_MOST played).
bool DoubleAgainOffered();
// What the presses do: pick card 1..4 (while picking), double again, take what is at stake (back to the table).
void DoublePick(int card);
void DoubleAgain();
void DoubleTake();

// Where the plates lie on this screen: beside the cards, in the round buttons' sockets.
constexpr float TAKE_X = 586, TAKE_Y = 368, AGAIN_X = 54, AGAIN_Y = 368;

// ---- the screen's row (app/screens) ----
// The win on the table staked: taken from the balance, and the first round dealt.
void DoubleEnter();
// Keys: 2 to 5 pick (the cards' places), Space or Return doubles again, N takes.
void DoubleKey();
// A click on a face-down card picks it; on a plate presses it.
void DoubleClick();
FrameDrawn DoubleDraw(bool changedOnly);
