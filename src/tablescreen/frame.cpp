// One frame of the card table, in the mode the loop or a test asks for.
#include "tablescreen/frame.h"

#include "gfx/draw.h"
#include "gfx/view.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "tablescreen/tablekeys.h"

bool TableWaiting(int statusBefore)
{
    if (gameSTATUS != statusBefore || !PlayStates[gameSTATUS].waits)
        return false;
    // a repeat stake under way puts down a chip a frame
    return keystake < 0;
}

// The draw of a quiet frame: what may have changed since the frame before.
static FrameDrawn DrawChanged(int statusBefore, int playedBefore, int confirmBefore)
{
    // A state entered at the end of the last frame's handlers has not yet run its own handler: that frame differs.
    // The message line changes while a confirmation is asked and as it ends.
    if (statusBefore != playedBefore || !TableWaiting(statusBefore) || confirmBefore >= 0 || confirming >= 0) {
        DrawTable();
        return FRAME_WHOLE;
    }
    PixelBox pulse = pulseBox;
    if (BoxEmpty(pulse))
        return FRAME_SKIPPED;
    if (!DrawBufferKept()) {
        DrawTable();
        return FRAME_WHOLE;
    }
    ClipToBox(pulse);
    DrawTable();
    ClipEnd();
    return FRAME_PART;
}

FrameDrawn TableFrame(TableDrawMode draw, int playedBefore)
{
    int before = gameSTATUS, confirmBefore = confirming;
    PlayStateHandlers();
    TableKeys();
    switch (draw) {
    case TABLE_DRAW_WHOLE:
        DrawTable();
        return FRAME_WHOLE;
    case TABLE_DRAW_CHANGED:
        return DrawChanged(before, playedBefore, confirmBefore);
    case TABLE_DRAW_NONE:
        PlayControls();
        return FRAME_SKIPPED;
    }
    return FRAME_SKIPPED;
}

void GAME_LOOP()
{
    TableFrame(TABLE_DRAW_WHOLE);
}
