// The hint and the trainer: perfect play told to the player during the game. No window needed.
#pragma once

// ---- trainer, written here ----
extern int trainerON;           // 1 while the trainer judges each draw; off at start, ToggleTrainer switches it
extern char trainerTEXT[128];   // the last judged draw's verdict (UTF-8, suit symbols), "" before the first; TrainerDraw
extern int trainerhands;        // hands drawn with the trainer on since the game began
extern long long trainerstaked; // credits staked on them
extern long long trainerpaid;   // credits they paid; TrainerPaid
extern double trainerplayed;    // expected credits of the holds played, summed (the solver's exact worth)
extern double trainerbest;      // expected credits of the best holds of the same deals, summed

// The hint (H while holding): the holds of the best play at the stake, each changed place pressed as by a click,
// so the sounds and rules are the click's and the player can still change them. Nothing outside holding.
void HintHolds();
// The trainer key (T): on or off, in any table state; the first time on builds the solver's tables.
void ToggleTrainer();
// Called by InitGAME: the session starts again.
void TrainerNewGame();
// Called by the play state machine as the draw begins, the holds still set and the stake still placed: while the
// trainer is on, judges the hold against the best one into trainerTEXT and adds the hand to the session.
void TrainerDraw();
// Called by the play state machine once the hand is paid: what a judged hand paid joins the session.
void TrainerPaid(int paid);
// What the draw pass shows under the message: the verdict on the result, the session at game over; "" while the
// trainer is off and in every other state.
const char* TrainerLine();
