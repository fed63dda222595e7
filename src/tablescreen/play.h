// The play state machine and the table's controls: hit tests and actions, no drawing.
#pragma once

// ---- enable flags, cleared at the start of every table frame, set by the state handlers ----
extern int but1;  // bet one responds
extern int but2;  // maximum stake responds
extern int but3;  // deal / draw responds
extern int but4;  // next hand responds

// ---- keys, written by TableKeys ----
extern int lastbet;   // stake of the hand dealt last, 1..MAX_BET (0 before the first deal); written as the deal begins
extern int keystake;  // stake a repeat-stake key is still building for the next hand, -1 when none is under way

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
extern const ControlSpec ControlTable[CTL_COUNT];  // by Control; read by the rules here and the draw pass (game/tabledraw)

// First half of every table frame (GAME_LOOP): clears but1..but4, then runs the state handlers in PlayState order.
void PlayStateHandlers();
// True when the pointer lies strictly inside the control's rectangle (bounds excluded).
bool ControlHovered(int control);
// True when the control responds this frame (its enable rule).
bool ControlEnabled(int control);
// Called by the draw pass where it draws the control: a click inside it presses it.
void ControlClick(int control);
// What a click or a key does to a control: an enabled control carries out its action, any other does nothing.
void ControlPress(int control);
// True when the pointer lies strictly inside place i's rectangle (1..5).
bool PlaceHovered(int place);
// Called by the draw pass at place i: a click on it presses it.
void PlaceClick(int place);
// What a click or a key does to place i: in holding, a place with a card toggles its hold.
void PlacePress(int place);
// Called by GAME_LOOP between the state handlers and the draw pass: this frame's key presses what its click
// would (app/keys), and a repeat stake under way takes its next step.
void TableKeys();
// Every control and place test of one frame in draw order, without drawing: what tests drive instead of the draw pass.
void PlayControls();
