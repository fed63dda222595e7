// The game's window as the X server sees it: whether full screen took, and setting its size right when it did not.
#pragma once

// Called by SetFullScreen (app/loop) after a toggle: waits up to `seconds` for the window to cover the whole
// screen (full) or to be 640 x 512 again (!full); true when it is so. True where the window is no X window.
bool WindowBecomes(bool full, double seconds);
// Called by SetFullScreen when the window is not what SDL was told: sizes the window 640 x 512 and makes SDL take
// the size from the X server again, so the picture and the pointer map onto the window as it really is.
void SetWindowSizeRight();
