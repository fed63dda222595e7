// The play state machine and the table's controls: hit tests and actions, no drawing.
#pragma once

// ---- enable flags, cleared at the start of every table frame, set by the state handlers ----
extern int but1;  // bet one responds
extern int but2;  // maximum stake responds
extern int but3;  // deal / draw responds
extern int but4;  // next hand responds

// Centres of the five places (x), indexed from 1; the row is at y = 205.
extern const float placeX[6];

// The table's controls, in the order the draw pass tests them.
enum Control {
    CTL_NEWGAME, CTL_QUIT, CTL_WEB, CTL_DEAL, CTL_BETONE, CTL_MAXBET, CTL_NEXT, CTL_INFO, CTL_COUNT
};

// First half of every table frame (GAME_LOOP): clears but1..but4, then runs the state handlers 0..17 in order.
void PlayStateHandlers();
// True when the pointer lies strictly inside the control's rectangle (bounds excluded).
bool ControlHovered(int control);
// True when the control responds this frame (its enable rule).
bool ControlEnabled(int control);
// Called by the draw pass where it draws the control: a click inside an enabled control carries out its action.
void ControlClick(int control);
// True when the pointer lies strictly inside place i's rectangle (1..5).
bool PlaceHovered(int place);
// Called by the draw pass at place i: in holding, a click on a place with a card toggles its hold.
void PlaceClick(int place);
// Every control and place test of one frame in draw order, without drawing: what tests drive instead of the draw pass.
void PlayControls();
