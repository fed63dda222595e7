// One frame of the card table: the state handlers, the keys, then the draw pass that tests the controls.
#pragma once

#include "gfx/view.h"

// Called by the frame loop while applicationstatus is 1.
void GAME_LOOP();
// True when, after this frame's state handlers and with no input, the table would look as it did after the last
// frame's but for what pulses: a waiting play state (staking, holding, the result, game over) unchanged since the
// frame began, and no repeat stake under way.
bool TableWaiting(int statusBefore);
// Where the last DrawTable drew something that pulses (a held mark, a control under the pointer, the new-game
// control's glow at game over), at the largest it grows; empty when nothing pulses. On a waiting table that is all
// a frame must repaint.
PixelBox TablePulse();
// The draw pass alone (after the state handlers): background, texts, controls, chips, places, flights, game over.
void DrawTable();
// What both screens do first: clear depth, the pixel projection, depth test and lighting off, texturing on.
void BeginScreen();
// The background texture over the whole window, its first row at the top, in the current colour.
void DrawBackgroundQuad();
// The title, white, at (125, 471).
void DrawTitle();
// What both screens draw last: the sound-off mark at (600, 92) and the trainer's at (566, 92), under the stake
// where no control lies.
void DrawMarks();
