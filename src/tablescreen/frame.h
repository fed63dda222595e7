// The table screen's frame in its phases: the play state, the key, the click, then the draw, which only reads.
#pragma once

// How much of the table a frame draws.
enum TableDrawMode {
    TABLE_DRAW_WHOLE,    // the whole window
    TABLE_DRAW_CHANGED,  // a quiet frame (no event, click or key, the table drawn last): only where it may differ
    TABLE_DRAW_NONE,     // nothing: the state, keys and click alone (tests, benchmarks)
};

// What a frame drew: nothing (and no swap), only the part of the table that pulses, or the whole window.
enum FrameDrawn { FRAME_SKIPPED, FRAME_PART, FRAME_WHOLE };

// ---- the phases, called by the loop through the table's row of screens (app/screens), in this order ----
// The play state's handlers (PlayStateHandlers): time, the cards' moves, a press completing them; and once a hand,
// the frame after its result first showed, the heap's free pages given back (platform/memory).
void TableUpdate();
// This frame's key (TableKeys).
void TableKey();
// This frame's click on the controls and places (PlayControls).
void TableClick();
// The table drawn from the state the phases left: whole, or for changedOnly (a quiet frame) only where it may differ
// from the last frame's picture: a frame that plays on from a waiting state unchanged repaints only what pulses
// (gfx/draw's pulseBox of the last pass), or nothing when nothing does.
FrameDrawn TableDraw(bool changedOnly);
// The next table frame is drawn whole: called as the table screen is entered and after a new game.
void TableDrawWholeNext();

// One table frame, its phases in order, drawn as draw says: tests and tools.
FrameDrawn TableFrame(TableDrawMode draw);
// One whole table frame, drawn whole.
void GAME_LOOP();
// True when, after this frame's state handlers and with no input, the table would look as it did after the last
// frame's but for what pulses: a waiting play state (rules/table's PlayStates) unchanged since the frame began, and
// no repeat stake under way.
bool TableWaiting(int statusBefore);
