// The screens: loading, the table, the info and statistics screens over the dimmed table; the one place screens change.
#pragma once

struct Sketch;
struct SDL_Surface;

// Changes the screen of applicationstatus (an ApplicationScreen, base/request) from the next frame on.
void ChangeScreen(int screen);
// Called by the loop while applicationstatus is SCREEN_INFO; draws one frame.
void GAME_INFO();
// Called by the loop while applicationstatus is SCREEN_STATS; draws one frame: this run's and the lifetime's
// statistics of the game played (app/persist) side by side.
void GAME_STATS();
// The row of the statistics screen's last line (its centre) for game: its rows close up so that it stays inside
// the window for every game.
int StatsLastLineY(int game);
// Called by the loop on the first frame: shows the info screen sketched, loads the pictures the first picture
// needs and starts a new game; the loop then draws the info screen and loads the other pictures.
void LoadScreen();
// The info screen as LoadScreen first shows it, composed on the processor from the decoded background, title and
// info picture: the table at rest under the veil (the few glyph edges of the pay table beside the info picture
// left out). False, with nothing composed, where the GL must draw it: a mark shows, a picture is missing or would
// lie between whole pixels.
bool SketchInfoScreen(Sketch& s, const SDL_Surface* background, const SDL_Surface* title, const SDL_Surface* info);
