// The screens: loading, the table, the info and statistics screens over the dimmed table; the one place screens change.
#pragma once

// Changes the screen of applicationstatus (an ApplicationScreen, base/request) from the next frame on.
void ChangeScreen(int screen);
// Called by the loop while applicationstatus is SCREEN_INFO; draws one frame.
void GAME_INFO();
// Called by the loop while applicationstatus is SCREEN_STATS; draws one frame: this run's and the lifetime's
// statistics of the game played (app/persist) side by side.
void GAME_STATS();
// Called by the loop on the first frame: loads every picture, starts a new game and shows the info screen.
void LoadScreen();
