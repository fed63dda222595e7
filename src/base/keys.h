// The keys: what a key press asks for on the screen and in the play state of its frame. No window needed.
#pragma once

// What a key press stands for; each play action is the click of the control of the same name.
enum KeyAction {
    KEY_NONE,
    KEY_HOLD1,
    KEY_HOLD2,
    KEY_HOLD3,
    KEY_HOLD4,
    KEY_HOLD5,   // the hold of place 1..5
    KEY_DEAL,    // deal / draw
    KEY_REPEAT,  // from the result: next hand, the stake just played taken as bet-one clicks, then the deal
    KEY_BETONE,
    KEY_MAXBET,
    KEY_NEXT,
    KEY_INFO,         // the info control
    KEY_TABLE,        // from the info screen back to the table, as a click there
    KEY_HINT,         // the best holds set as clicks would (advisor/trainer)
    KEY_TRAINER,      // the trainer on / off (advisor/trainer)
    KEY_SOUND,        // sound on / off
    KEY_FULLSCREEN,   // full screen on / off
    KEY_WINDOW,       // back from full screen to the window
    KEY_SPEED,        // the next animation speed step (base/settings)
    KEY_VOLUME_UP,    // one volume step louder (base/settings)
    KEY_VOLUME_DOWN,  // one volume step softer
    KEY_NEWGAME,      // the new-game control
    KEY_GAME_NEXT,    // the next game of the table of games, while no hand is in play (tablescreen/play)
    KEY_GAME_BACK,    // the game before it
    KEY_TABLE_NEXT,   // the next pay table of the game's family, while no hand is in play (tablescreen/play)
    KEY_MENU,         // the menu of games and settings (app/menu), from the table; back to the table from it
    KEY_MENU_UP,      // in the menu: the row above
    KEY_MENU_DOWN,    // the row below
    KEY_MENU_LESS,    // the row's value one step back (the game before, a step softer, ...)
    KEY_MENU_MORE,    // one step on
    KEY_MENU_ACT,     // the row's action: a step on, or the screen it opens
    KEY_PAGE_BACK,    // on the strategy chart's screen: the page before
    KEY_PAGE_ON,      // the page after
};

// What a key's meaning depends on, as the frame stands once the play state handlers have run.
struct KeyContext {
    int screen;                       // applicationstatus, an ApplicationScreen (base/request)
    bool holding;                     // the player chooses the cards to hold
    bool result;                      // a hand has been scored and paid
    bool betone, maxbet, deal, next;  // the enable rules of those controls this frame
    int cards;                        // bit i-1 set: a card lies on place i
    bool fullscreen;                  // the window fills the screen
    bool choose;  // no hand is in play (staking with nothing staked, or a result): the game may change
};

// True for shift, control, alt, the lock keys: alone they are no press (the info screen stays up, nothing is cancelled).
bool ModifierKey(int key);
// The action of one press of key (an SDL key symbol); repeat is set for the auto-repeat of a key held down,
// which never acts. KEY_NONE where the matching control would not respond to a click.
KeyAction KeyMap(int key, bool repeat, const KeyContext& now);
// True for a first press of the statistics key (F3) at the table, in any play state; the statistics screen is the
// loop's, no control of the table's, so it stays out of KeyMap. The statistics screen's keys are the info screen's.
bool StatsKey(int key, bool repeat, int screen);
// True for a first press of the strategy chart's key (C) at the table, in any play state: like the statistics key,
// the loop's (app/loop), out of KeyMap.
bool ChartKey(int key, bool repeat, int screen);
// True for a first press of the window-size key (W) outside full screen, on every screen. Like the statistics key it
// stays out of KeyMap: it is the window's, no control's, and the loop steps the window with it (app/loop).
bool WindowScaleKey(int key, bool repeat, bool fullscreen);
