// The game's window as the X server sees it: whether full screen took, and setting its size right when it did not.
#pragma once

// Called by SetFullScreen (app/loop) after a toggle: waits up to `seconds` for the window to cover the whole
// screen (full) or to be 640 x 512 again (!full); true when it is so. True where the window is no X window.
bool WindowBecomes(bool full, double seconds);
// Called by SetFullScreen when the window is not what SDL was told: sizes the window 640 x 512 and makes SDL take
// the size from the X server again, so the picture and the pointer map onto the window as it really is.
void SetWindowSizeRight();
// Called by HandleEvent (app/loop) when the window comes back: a button the X server has up but SDL may still hold
// down (its release went elsewhere while the window was hidden) is let go of in SDL too, by a release sent to the
// window; SDL would otherwise take the next press for one it has and drop it.
void ReleaseButtonsNotHeld();
