// The table screen's frame in its phases.
#include "tablescreen/frame.h"

#include "gfx/draw.h"
#include "gfx/view.h"
#include "platform/memory.h"
#include "rules/table.h"
#include "tablescreen/modes.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "tablescreen/tablekeys.h"

// gameSTATUS and confirming as this frame began, and gameSTATUS as the last table frame began (-1: none, or the
// next frame is drawn whole); written by TableUpdate and TableDrawWholeNext.
static int statusAtStart = -1, confirmAtStart = -1, statusLastFrame = -1;

bool TableWaiting(int statusBefore)
{
    if (gameSTATUS != statusBefore || !PlayStates[gameSTATUS].waits)
        return false;
    // a repeat stake under way puts down a chip a frame
    return keystake < 0;
}

void TableDrawWholeNext()
{
    statusAtStart = statusLastFrame = -1;
}

void TableUpdate()
{
    statusLastFrame = statusAtStart;
    // the result waits for the player: a moment for the heap to give its free pages back, once a hand
    if (gameSTATUS == PLAY_RESULT && statusLastFrame >= 0 && statusLastFrame != PLAY_RESULT)
        ReturnFreeMemory();
    statusAtStart = gameSTATUS;
    confirmAtStart = confirming;
    PlayStateHandlers();
}

void TableKey()
{
    TableKeys();
}

void TableClick()
{
    PlayControls();
    ModesClick();
}

FrameDrawn TableDraw(bool changedOnly)
{
    // A state entered at the end of the last frame's handlers has not yet run its own handler: that frame differs.
    // The message line changes while a confirmation is asked and as it ends.
    if (!changedOnly || statusAtStart != statusLastFrame || !TableWaiting(statusAtStart) || confirmAtStart >= 0
        || confirming >= 0) {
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

FrameDrawn TableFrame(TableDrawMode draw)
{
    TableUpdate();
    TableKey();
    TableClick();
    if (draw == TABLE_DRAW_NONE)
        return FRAME_SKIPPED;
    return TableDraw(draw == TABLE_DRAW_CHANGED);
}

void GAME_LOOP()
{
    TableFrame(TABLE_DRAW_WHOLE);
}
