// The screens: loading, the table, the info and statistics screens over the dimmed table, one row each; the one
// place screens change.
#pragma once

#include "base/keys.h"
#include "base/request.h"
#include "tablescreen/frame.h"

struct Sketch;
struct SDL_Surface;

// One screen: what the loop calls while it is applicationstatus's, each frame in this order after the setting keys.
// A null entry does nothing.
struct ScreenRow {
    void (*enter)();                       // as the loop changes to it, between two frames
    void (*leave)();                       // as the loop changes away from it, before the next one's enter
    void (*update)();                      // the screen's time and state, before the frame's input is acted on
    void (*key)();                         // this frame's key (base/input's keypressed)
    void (*click)();                       // this frame's click (mouseclick), hit-tested against the screen's controls
    FrameDrawn (*draw)(bool changedOnly);  // the picture from the state the phases left: whole, or for a quiet frame
                                           // (no event, click or key, this screen drawn last) only what may differ
    bool quiet;                            // nothing on it moves by itself: a quiet frame neither runs nor draws it
};
extern const ScreenRow screenROWS[SCREEN_COUNT];  // by ApplicationScreen; constant

// The row of screen, the table's for one out of range.
const ScreenRow& ScreenOf(int screen);
// Changes the screen of applicationstatus (an ApplicationScreen, base/request) from the next frame on: the old
// row's leave, then the new one's enter. Called by the loop as it carries out the requests, and by start-up.
void ChangeScreen(int screen);
// This frame's key as the screen now shown maps it (base/keys), for the keys of every screen and the screens' own;
// KEY_NONE for the window-size key, which no screen takes.
KeyAction ScreenKey();
// Called by the loop while applicationstatus is SCREEN_INFO; draws one frame.
void GAME_INFO();
// Called by the loop while applicationstatus is SCREEN_STATS; draws one frame: this run's and the lifetime's
// statistics of the game played (app/persist) side by side.
void GAME_STATS();
// The row of the statistics screen's last line (its centre) for game: its rows close up so that it stays inside
// the window for every game.
int StatsLastLineY(int game);
// The load screen's update, on the first frame: shows the info screen sketched, loads the pictures the first
// picture needs, starts a new game and asks for the info screen; the frame then draws the info screen, and the
// pictures it did not need load as the load screen is left.
void LoadScreen();
// The info screen as LoadScreen first shows it, composed on the processor from the decoded background, title and
// info picture: the table at rest under the veil (the few glyph edges of the pay table beside the info picture
// left out). False, with nothing composed, where the GL must draw it: a mark shows, a picture is missing or would
// lie between whole pixels.
bool SketchInfoScreen(Sketch& s, const SDL_Surface* background, const SDL_Surface* title, const SDL_Surface* info);
