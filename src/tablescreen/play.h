// The play state machine and the table's controls: each state's handler, the controls' hit tests and presses, the
// new game and the scoring with their sounds. No drawing.
#pragma once

#include "rules/table.h"
#include "tablescreen/layout.h"
#include "tablescreen/slots.h"

// ---- enable flags, cleared at the start of every table frame, set by the state handlers ----
extern int but1;     // bet one responds
extern int but2;     // maximum stake responds
extern int but3;     // deal / draw responds
extern int but4;     // next hand responds
extern int butHINT;  // the hint responds: cards are held or let go, and a stake is down

extern int lastbet;  // stake of the hand dealt last, 1..MAX_BET (0 before the first deal); written as the deal begins
// Called by TestBoard once a hand is paid: its Hand, the stake it was played at and what it paid; set by start-up
// (app/persist counts and saves it), null in the tests that link the game without it.
extern void (*HandPaid)(int hand, int stake, int paid);
// Called by TestBoard instead, once a deal of several hands is paid: each hand's Hand and pay (the dealt hand
// first), their count and the stake of each; set by start-up (app/persist), null in the tests that link the game
// without it (HandPaid is then called for each hand).
extern void (*HandsPaid)(const int* hands, const int* paid, int count, int stake);
// The deal of several hands last paid: the Hand and the pay of each, 0 the dealt hand, by TestBoard.
extern int extraHAND[MAX_HANDS];
extern int extraWON[MAX_HANDS];
// While PLAY_EXTRA_HANDS_TURN: how far the other hands have turned, 0 to handsInPlay-1 in turn (hand h turning
// while it lies between h-1 and h), or 0 to 1 for all of them together (extraTogether, at speed 2 and 3).
extern float extraTurn;
extern int extraTogether;
extern int dealsDealt;  // deals begun since the start, counted by the state machine as each deal begins
// Whether the balance pays one more credit on every hand (bet one), and a stake of MAX_BET on each (max bet).
bool BetOneAffordable();
bool MaxBetAffordable();
extern int pointerTaken;  // 1 once a control has taken this frame's pointer (the web page was asked for): no control
    // or place is under it for the rest of the pass; set by ControlPress, cleared by BeginControlTests

extern int hintasked;   // 1 once the hint control was pressed: the table's keys set the hint (tablescreen/tablekeys)
                        // at their next turn and clear it; set by ControlPress
extern int pressTaken;  // 1 when this frame's click or key completed the animation and does nothing else; set by
                        // PlayStateHandlers, read by the control and place clicks and the table keys
extern int confirming;  // the control (CTL_NEWGAME or CTL_QUIT) whose second press would give up the hand, -1 for none;
                        // set by ControlPress, cleared by it and ConfirmationTick
extern double confirmLeft;  // seconds left for that second press, wall-clock time; ConfirmationTick counts it down
constexpr double CONFIRM_SECONDS = 4;

// Centres of the five places (x), indexed from 1: tablescreen/layout's PLACE_X; the row is at y = PLACE_ROW_Y.
inline constexpr const float (&placeX)[6] = PLACE_X;
constexpr float PLACE_ROW_Y = PLACE_Y;

// The table's controls, in the order the draw pass tests them.
enum Control {
    CTL_NEWGAME,
    CTL_QUIT,
    CTL_WEB,
    CTL_DEAL,
    CTL_BETONE,
    CTL_MAXBET,
    CTL_NEXT,
    CTL_INFO,
    CTL_HINT,  // the best hold set as clicks would (the hint key's), while holding
    CTL_MENU,  // the menu of games and settings
    CTL_COUNT
};

// How the draw pass shows a control.
enum ControlLook {
    LOOK_MENU,          // grey until the pointer is on it
    LOOK_MENU_GLOWING,  // as LOOK_MENU, glowing while the game is over
    LOOK_PLAY,          // dim and shrunk while it does not respond, swelling under the pointer
    LOOK_INFO,          // pulsing under the pointer
};

// One control: its click rectangle (bounds excluded), its drawing place, its picture, its look, the enable
// flag it responds by (none: always) and the share of its picture's size it is drawn at.
struct ControlSpec {
    float left, right, top, bottom;
    float x, y;
    int slot;
    ControlLook look;
    const int* flag;
    float scale = 1;
};
extern const ControlSpec
    ControlTable[CTL_COUNT];  // by Control; read by the rules here and the draw pass (tablescreen/tabledraw)

extern int lastHand;  // the Hand the last scored hand made, HAND_NOTHING before the first; by TestBoard, ChooseGame

// ---- the pay table in view ----
// The stake column lit, 1..MAX_BET, or 0 for none: the stake staked, and at a hand's result (the stake then cleared)
// the one it was played at.
int LitPayColumn(int status, int stake, int playedStake);
// The row of the pay table (rules/games' PayRows order, 0 the highest) that flashes at a hand's result, -1 for none:
// the paying class the hand made in game, while status is PLAY_RESULT.
int FlashingPayRow(int game, int status, int hand);

// ---- a game and a hand ----
// Called by the load screen (app/screens) and for a new game (StartNewGame): the shuffle sound, a new table of 100
// credits at staking, and the trainer's session anew.
void InitGAME();
// Called by the loop when the new-game control asked for it: InitGAME and the control's click.
void StartNewGame();
// Called by the state machine once per hand as it enters PLAY_RESULT: scores cardonTABLE[1..5] and pays it
// (rules/evaluate), with the result sounds.
void TestBoard();
// True while no hand is in play: staking with nothing staked, or a hand's result. Read by the key map's callers.
bool GameChoosable();
// The game key (G, or Left / Right on the info screen): the next family of games (step 1) or the one before (-1),
// at its first pay table (rules/games FamilyStep), into settings.game, while GameChoosable; the balance stays as it is.
void ChooseGame(int step);
// The table key (V): the next pay table of the game's family (step 1) or the one before (-1), as ChooseGame.
void ChooseTable(int step);

// ---- the state machine ----
// First step of every table frame: the confirmation's time and cancelling (ConfirmationTick); a click or key made
// while the cards move completes their animation (CompleteAnimation) and is taken; clears but1..but4, then runs the handler of each play state in ascending order
// while gameSTATUS is that state, so a state entered in this frame runs in this frame when it comes later.
void PlayStateHandlers();
// Runs the handlers from the state under way to the next waiting state, each move reaching its end at once: the
// same cards taken, the same sounds started and the same pay as waiting for them.
void CompleteAnimation();

// ---- controls and places ----
// True while a hand is under way: something staked, or cards dealt and not yet paid. New game and quit then ask for a
// second press; at staking with nothing staked, at the result and at game over they act at once.
bool HandUnderWay();
// Called first in every table frame while a confirmation is asked: time runs out, and any click elsewhere or any key
// but the new-game key for new game cancels it; so does the hand ending.
void ConfirmationTick();
// Called as a pass over the controls begins (the click's, and the draw's for the hover looks): the pointer is free.
void BeginControlTests();
// The window's close button, as the quit control's press: outside a hand true (the run ends at once); during one the
// same confirmation (false), and true for a second close while it is asked.
bool CloseLikeQuit();
// True when the pointer lies strictly inside the control's rectangle (bounds excluded).
bool ControlHovered(int control);
// True when the control responds this frame (its enable rule).
bool ControlEnabled(int control);
// This frame's click on the table: each control's hit test, then each place's, in that order (the first control
// that takes the pointer stops the rest). Called by the table frame after the keys, before anything is drawn.
void PlayControls();
// A click inside the control presses it.
void ControlClick(int control);
// What a click or a key does to a control: an enabled control carries out its action (quit, the info screen and a
// new game asked of the loop; quit and new game during a hand only at the second press), any other does nothing.
void ControlPress(int control);
// True when the pointer lies strictly inside place i's rectangle (1..5).
bool PlaceHovered(int place);
// A click on place i presses it.
void PlaceClick(int place);
// What a click or a key does to place i: in holding, a place with a card toggles its hold.
void PlacePress(int place);
