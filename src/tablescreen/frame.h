// One frame of the card table, in the mode the loop or a test asks for.
#pragma once

// How much of the table a frame draws.
enum TableDrawMode {
    TABLE_DRAW_WHOLE,    // the whole window
    TABLE_DRAW_CHANGED,  // a quiet frame (no event, click or key, the table drawn last): only where it may differ
    TABLE_DRAW_NONE,     // nothing: the controls and places tested in the draw pass's order (tests, benchmarks)
};

// What a frame drew: nothing (and no swap), only the part of the table that pulses, or the whole window.
enum FrameDrawn { FRAME_SKIPPED, FRAME_PART, FRAME_WHOLE };

// One table frame: the state handlers, the keys, then the draw pass that tests the controls where it draws them, as
// draw says. For TABLE_DRAW_CHANGED, playedBefore is gameSTATUS at the start of the frame before (-1 when that was
// no table frame): a frame that plays on from a waiting state unchanged repaints only what pulses (gfx/draw's
// pulseBox of the last pass), or nothing when nothing does.
FrameDrawn TableFrame(TableDrawMode draw, int playedBefore = -1);
// Called by the loop while applicationstatus is SCREEN_TABLE: the whole table frame.
void GAME_LOOP();
// True when, after this frame's state handlers and with no input, the table would look as it did after the last
// frame's but for what pulses: a waiting play state (rules/table's PlayStates) unchanged since the frame began, and
// no repeat stake under way.
bool TableWaiting(int statusBefore);
