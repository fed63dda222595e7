// The menu: the game and every setting, a row each, acting on a click, a tap or the arrow keys; over the dimmed
// table, between the table and the screens it opens.
#pragma once

#include <string>

#include "tablescreen/frame.h"

// The menu's rows, top to bottom.
enum MenuRow {
    MENU_GAME,        // the game played, by family: only while no hand is in play
    MENU_TABLE,       // the pay table of its family, with its return: only while no hand is in play
    MENU_HANDS,       // the hands played at once, 1, 3, 5 or 10: only while no hand is in play
    MENU_DOUBLE,      // the double-up offered after a paid hand, on or off
    MENU_SPEED,       // the cards' speed
    MENU_SOUND,       // sound on or off
    MENU_VOLUME,      // the volume step
    MENU_TRAINER,     // the trainer on or off
    MENU_WARNING,     // the warning before a draw on or off (advisor/trainer)
    MENU_WINDOW,      // the window's size: where the window is an X window; it acts outside full screen
    MENU_FULLSCREEN,  // full screen on or off: where the window is an X window
    MENU_STATS,       // the statistics screen
    MENU_STRATEGY,    // the strategy chart's screen (app/strategyscreen)
    MENU_INFO,        // the info screen: how to play and the pay table
    MENU_BACK,        // back to the table
    MENU_ROWS
};

extern int menuselected;  // the MenuRow the keys act on, a shown one; written by MenuEnter, MenuKey and MenuClick

// Whether row is in the menu here: the window's rows only where the window can change (found as the menu opens).
bool MenuRowShown(int row);
// Whether row acts now: the game, its table and the hands only while no hand is in play, the window's size only in
// the window (the row says so while it does not).
bool MenuRowActs(int row);
// The row's name and its value as the menu shows them, in the glyphs' letters ("sound", "on"); the value empty
// for a row that opens a screen.
std::string MenuRowName(int row);
std::string MenuRowValue(int row);
// What a press on row does: step -1 (the row's left arrow, Left) one step back, +1 (anywhere else on the row,
// Right, Return) one step on or the screen it opens; nothing while the row does not act.
void MenuRowPress(int row, int step);
// The row's band, in window pixels: y from top to top + MenuPitch(), the whole menu's width; MenuRowTop is -1 for a
// row not shown. The rows shown share the room from MENU_TOP to MENU_BOTTOM, at most MENU_PITCH each.
constexpr float MENU_LEFT = 70, MENU_RIGHT = 570, MENU_PITCH = 34, MENU_ARROW_SPLIT = 380;
constexpr float MENU_TOP = 84, MENU_BOTTOM = 446;
float MenuPitch();
float MenuRowTop(int row);

// ---- the screen's row (app/screens) ----
// As the menu opens: the first row selected, and whether the window's rows show.
void MenuEnter();
// Up and Down choose the row, Left and Right step its value, Return acts, Escape and F10 go back to the table.
void MenuKey();
// A click on a row presses it: its left part before MENU_ARROW_SPLIT one step back where the row has steps.
void MenuClick();
// The menu over the dimmed table, the selected row and the one under the pointer lit.
FrameDrawn MenuDraw(bool changedOnly);
