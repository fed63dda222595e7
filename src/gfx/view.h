// The pixel projection every drawing routine sets first, the run's GL state, the repaint box and clipping, and the
// copy that presents each frame built ahead.
#pragma once

// The game's window in pixels; every screen covers it.
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 512;

// The GL state that holds for the whole run: blending, alpha test, colour material; set once the window is open
// (app/startup). Also reads the GL's largest texture side into largestTexture (gfx/decode).
void InitGLState();

// x 0..WINDOW_WIDTH left to right, y 0..WINDOW_HEIGHT top to bottom, z -100..100; modelview identity. The
// 640 x 512 layout fills the drawing buffer keeping its shape, centred between bars (ViewFit).
void viewPixel();

// ---- the drawing buffer's own pixels ----
// Called by the window's edge (app/xwindow) when the drawing buffer takes the window's size: width x height
// pixels, the layout drawn onto them at their resolution rather than scaled up after.
void SetDrawingSize(int width, int height);
// Where the layout lies in the drawing buffer: its scale (1 at 640 x 512) and its top left corner, in pixels.
struct ViewFit {
    float scale = 1, left = 0, top = 0;
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT;  // the drawing buffer's size
};
ViewFit CurrentViewFit();
// A point of the drawing buffer (x right, y down) in the layout's coordinates: the pointer as the game reads it.
void DrawingToLayout(int* x, int* y);

// A rectangle of window pixels, y down, as the pixel projection draws; empty while right <= left.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};
bool BoxEmpty(const PixelBox& box);
// Grows box to cover more as well; an empty box becomes more.
void GrowBox(PixelBox& box, const PixelBox& more);

// box of the layout in the drawing buffer's pixels.
PixelBox BoxInDrawing(const PixelBox& box);
// Limits every drawing to the whole pixels that box touches, and one more around them for filtering, until ClipEnd.
void ClipToBox(const PixelBox& box);
// The box the last ClipToBox was given: the part of the picture the frame repainted. Written by ClipToBox.
extern PixelBox clipBox;
void ClipEnd();
// True while a ClipToBox holds and box lies wholly outside what it lets through: a drawing there may be left out,
// which on a software rasteriser saves the work of the calls the clip would discard.
bool ClipMisses(const PixelBox& box);
// True while a ClipToBox holds.
bool Clipping();
// True when what is drawn stays in the drawing buffer across a swap, so that a frame may repaint part of it: the
// compatibility layer draws into a framebuffer object of its own and copies it to the window at each swap. A window's
// own back buffer may come back from a swap holding anything.
bool DrawBufferKept();
// Called by loadgraphic while the pictures decode, GL context current. The copy of that framebuffer object to the
// window at each swap has a pipeline the GL builds on its first use (about 45 ms of llvmpipe's); this makes the copy
// once into the window's back buffer, which the first swap overwrites whole before showing it, and leaves the
// bindings as they were. Nothing happens where the game draws straight into the window or the GL cannot copy.
void WarmUpPresent();
