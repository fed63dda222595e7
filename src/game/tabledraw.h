// One frame of the card table: the state handlers, the keys, then the draw pass that tests the controls.
#pragma once

// Called by the frame loop while applicationstatus is 1.
void GAME_LOOP();
// True when the table after this frame's state handlers would look exactly as it did after the last frame's: a
// resting play state, nothing under the pointer, no pulsing held mark, no repeat stake under way, not game over.
// The loop then skips drawing.
bool TableStill(int statusBefore);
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
