// Showing a frame that repainted only part of the picture in a window larger than the picture: full screen, or a
// window the player enlarged. The compatibility layer's swap copies the whole 640 x 512 picture scaled into the
// window and has the whole window put on the screen, which on a software rasteriser costs several times the frame
// itself; this copies and shows only the part that changed.
#pragma once

#include "gfx/view.h"

// Shows box (window pixels of the 640 x 512 picture, as ClipToBox took it) of the frame just drawn: the scaled copy
// of that part into the window's back buffer, the same pixels the whole copy gives there, and only that rectangle
// put on the screen. True when done; false where it cannot be (a GPU, which swaps whole at no cost and in step with
// the display; no framebuffer object drawn into; the window at the picture's own size; the GL without the
// sub-rectangle copy; presentPartOn off): the caller swaps as usual.
bool PresentPart(const PixelBox& box);

// Told after each whole swap, so that a part is shown only over a whole picture scaled to the window as it is now.
void PresentedWhole();
// Frames shown by PresentPart since the start; read by the tests and benchmarks.
extern long presentedParts;
// On unless switched off: the tests and benchmarks compare the two ways of showing a frame. Written by them.
extern bool presentPartOn;
