// The play state machine and the table's controls: each state's handler, the controls' hit tests and presses, the
// new game and the scoring with their sounds. No drawing.
#pragma once

#include "rules/table.h"
#include "tablescreen/slots.h"

// ---- enable flags, cleared at the start of every table frame, set by the state handlers ----
extern int but1;  // bet one responds
extern int but2;  // maximum stake responds
extern int but3;  // deal / draw responds
extern int but4;  // next hand responds

extern int lastbet;  // stake of the hand dealt last, 1..MAX_BET (0 before the first deal); written as the deal begins
extern int pointerTaken;  // 1 once a control has taken this frame's pointer (the web page was asked for): no control
                          // or place is under it for the rest of the pass; set by ControlPress, cleared by BeginControlTests

// Centres of the five places (x), indexed from 1; the row is at y = PLACE_ROW_Y.
extern const float placeX[6];
constexpr int PLACE_ROW_Y = 205;

// The table's controls, in the order the draw pass tests them.
enum Control {
    CTL_NEWGAME, CTL_QUIT, CTL_WEB, CTL_DEAL, CTL_BETONE, CTL_MAXBET, CTL_NEXT, CTL_INFO, CTL_COUNT
};

// How the draw pass shows a control.
enum ControlLook {
    LOOK_MENU,          // grey until the pointer is on it
    LOOK_MENU_GLOWING,  // as LOOK_MENU, glowing while the game is over
    LOOK_PLAY,          // dim and shrunk while it does not respond, swelling under the pointer
    LOOK_INFO,          // pulsing under the pointer
};

// One control: its click rectangle (bounds excluded), its drawing place, its picture, its look, and the enable
// flag it responds by (none: always).
struct ControlSpec {
    float left, right, top, bottom;
    float x, y;
    int slot;
    ControlLook look;
    const int* flag;
};
extern const ControlSpec ControlTable[CTL_COUNT];  // by Control; read by the rules here and the draw pass (tablescreen/tabledraw)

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
// The game key (G, or Left / Right on the info screen): the next game (step 1) or the one before (-1) of the table
// of games into settings.game, while GameChoosable; the balance stays as it is.
void ChooseGame(int step);

// ---- the state machine ----
// First step of every table frame: clears but1..but4, then runs the handler of each play state in ascending order
// while gameSTATUS is that state, so a state entered in this frame runs in this frame when it comes later.
void PlayStateHandlers();

// ---- controls and places ----
// Called as a pass that tests the controls begins (the draw pass, or its tests without drawing): the pointer is free.
void BeginControlTests();
// True when the pointer lies strictly inside the control's rectangle (bounds excluded).
bool ControlHovered(int control);
// True when the control responds this frame (its enable rule).
bool ControlEnabled(int control);
// Called by the draw pass where it draws the control: a click inside it presses it.
void ControlClick(int control);
// What a click or a key does to a control: an enabled control carries out its action (quit, the info screen and a
// new game asked of the loop), any other does nothing.
void ControlPress(int control);
// True when the pointer lies strictly inside place i's rectangle (1..5).
bool PlaceHovered(int place);
// Called by the draw pass at place i: a click on it presses it.
void PlaceClick(int place);
// What a click or a key does to place i: in holding, a place with a card toggles its hold.
void PlacePress(int place);
