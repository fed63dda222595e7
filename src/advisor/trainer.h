// The hint and the trainer: perfect play told to the player during the game. No window needed.
#pragma once

// ---- trainer, written here (whether it is on: settings.trainerON, base/settings) ----
extern char trainerTEXT[128];  // the last judged draw's verdict (UTF-8, suit symbols), "" before the first; TrainerDraw
// The chart lines behind the last judged draw ("line 7: 4 to a flush beats line 11: a low pair"), when the chart of
// its game and stake was derived (advisor/strategy ChartOf), "" otherwise and when the best hold was played;
// TrainerDraw
extern char trainerCHART[176];

// The hands judged since the game began, and what their holds were worth.
struct TrainerSession {
    int hands;         // hands drawn with the trainer on
    long long staked;  // credits staked on them
    long long paid;    // credits they paid; TrainerPaid
    double played;     // expected credits of the holds played, summed (the solver's exact worth)
    double best;       // expected credits of the best holds of the same deals, summed
};
extern TrainerSession trainer;  // written by TrainerDraw, TrainerPaid and TrainerNewGame

// The verdict on the hand in play, from its draw until TrainerPaid.
struct TrainerVerdict {
    bool judged;                 // the hand was judged at its draw, so its pay joins the session
    bool best;                   // its hold was worth as much as the best one
    double cost;                 // expected credits the hold gave away against the best, 0 when best
    int chartBest, chartPlayed;  // while trainerCHART is not empty: the chart's lines (1-based) of the best hold and
                                 // of the one played, 0 for a hold on no line
};
extern TrainerVerdict trainerverdict;  // written by TrainerDraw, cleared by TrainerPaid and TrainerNewGame

// ---- the warning before a draw (settings.drawwarning, base/settings) ----
// From the first deal / draw press on held cards worth less than the best hold until the draw: what the table shows.
struct DrawWarning {
    bool shown;      // the draw was held back once this hand: the next press draws the cards held
    int best;        // the best hold's places, bit p-1 for place p (marked on the table)
    double cost;     // expected credits the held cards give away against it
    char text[80];   // the trainer's line: "best: hold j♥ j♠" (UTF-8, suit symbols)
    char again[64];  // the message line's: "draw again: yours costs 6.08"
};
extern DrawWarning drawwarning;  // written by WarnBeforeDraw, cleared by TrainerDraw and TrainerNewGame
// Called by the deal / draw control's press while holding, before the draw begins: true when it holds the draw back
// (the setting on, this hand not warned yet, the held cards worth less than the best hold), the cards left as held.
bool WarnBeforeDraw();

// The hint's hold: the mask (bit p-1 for place p) of the best play of the dealt hand at the stake; -1 outside
// holding, without a stake or without five dealt cards. Solves on the calling thread: SolverReady first.
int HintHold();
// The trainer key (T): on or off, in any table state; turned on, the solver's tables are built unless they are
// ready or building (advisor/solverprep).
void ToggleTrainer();
// Called by InitGAME: the session starts again.
void TrainerNewGame();
// Called by the play state machine as the draw begins, the holds still set and the stake still placed: while the
// trainer is on, judges the hold against the best one into trainerTEXT and adds the hand to the session.
void TrainerDraw();
// Called by the play state machine once the hand is paid: what a judged hand paid joins the session.
void TrainerPaid(int paid);
// What the draw pass shows under the verdict: trainerCHART while the verdict on the result shows, "" otherwise.
const char* TrainerCitation();
// What the draw pass shows under the message: the warning while holding once given, whether the trainer is on or
// not; the verdict on the result, the session at game over; "" while the trainer is off and in every other state.
const char* TrainerLine();
