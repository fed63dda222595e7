// The screens, and what the game asks of the loop: the loop alone ends the run or changes screens, once a frame.
#pragma once

#include <csignal>

// The screens of applicationstatus.
enum ApplicationScreen {
    SCREEN_LOAD,
    SCREEN_TABLE,
    SCREEN_INFO,
    SCREEN_STATS,
    SCREEN_MENU,
    SCREEN_DOUBLE,
    SCREEN_STRATEGY,  // the chosen game's strategy chart (app/strategyscreen)
    SCREEN_COUNT
};

// What the game asks the loop to do once the screen's frame is over, as bits of gamerequest (Doom's gameaction).
// Each is carried out in this order; a frame may ask for several.
enum GameRequest {
    REQUEST_NEW_GAME = 1,       // a new game of 100 credits (the new-game control)
    REQUEST_INFO = 2,           // the info screen (the info control or key)
    REQUEST_TABLE = 4,          // back to the table (a click or key on the info screen)
    REQUEST_QUIT = 8,           // the run ends after this frame (the quit control)
    REQUEST_STATS = 16,         // the statistics screen (its key at the table, its row in the menu)
    REQUEST_MENU = 32,          // the menu screen (its control and key at the table)
    REQUEST_FULLSCREEN = 64,    // full screen on or off (the menu's row)
    REQUEST_WINDOW_SIZE = 128,  // the window's next size (the menu's row)
    REQUEST_DOUBLE = 256,       // the double-up of the win on the table (its plate at a paid hand's result)
    REQUEST_STRATEGY = 512,     // the strategy chart's screen (its key at the table, its row in the menu)
};

extern int
    done;  // non-zero ends the loop after this frame; written by the loop (a close request, REQUEST_QUIT) and start-up
extern int
    applicationstatus;  // the ApplicationScreen of this frame; written by ChangeScreen (app/screens) and start-up
extern int
    gamerequest;  // GameRequest bits asked for in this frame, 0 for none; set by Request, cleared by the loop as it acts
extern volatile sig_atomic_t endsignal;  // a terminate, interrupt or hang-up signal came: the loop ends the run as a
                                         // close request does; written by the signal handler of app/startup

// Called by a screen during its frame: the loop carries request out once the frame is over.
void Request(GameRequest request);
