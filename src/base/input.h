// The input state: written by the loop's event handling and the frame's first steps, read by every screen.
#pragma once

// ---- the pointer and its button, as the events leave them ----
extern int MouseClick;      // button state: 0 none, 1 left down, 2 right down; written by HandleEvent (app/loop)
extern int MouseX, MouseY;  // pointer from the last motion event, window pixels from the top-left; -100 until it moves
                            // and while it is beyond the window (a motion or button event there); HandleEvent

// ---- what this frame reads ----
extern float Mousex, Mousey;  // MouseX/MouseY copied once a frame by the loop, read by every screen
extern int
    mouseclick;  // left click: 1 on the frame a press is first seen, -1 while held, 0 otherwise; DeriveFrameClick

// The project's own input, beside the pointer's: the press latch and the keys.
struct Input {
    int MousePressed;    // 1 when a left press came in this frame's events, even if released in the same batch;
                         // set by HandleEvent (app/loop), cleared by DeriveFrameClick
    int pressX, pressY;  // window pixels of the first left press latched in MousePressed, -100 beyond the
                         // window; HandleEvent
    int keyqueue[64];    // SDL key symbols of the presses not yet given to a frame, oldest first; a repeat is negative
    int keyqueued;       // entries in keyqueue; presses beyond 64 waiting are dropped
    unsigned char
        keyheld[1536];  // 1 while the key of that symbol is down, so a second press is its auto-repeat (symbols
                        // are below 512 on the desktop, below 1536 in the browser's SDL)
    int keypressed;     // this frame's key press, one a frame in the order pressed: SDL key symbol, 0 none
    int keyrepeat;      // 1 when keypressed is the auto-repeat of a key held down
};
extern Input input;  // written by HandleEvent (app/loop) and the functions below; read-only above them

// Turns this frame's MouseClick, its latched press and the previous mouseclick into the new mouseclick.
int DeriveClick(int MouseClickNow, int previous, bool pressed);
// Called once a frame after its events: the new mouseclick and this frame's pointer, and the latch cleared for the
// next frame. A click acts where its press was: on the frame a latched press makes the click, Mousex/Mousey are the
// press's coordinates however far the pointer moved before the frame; on any other frame, the last motion's.
void DeriveFrameClick();
// Takes the oldest queued key press into keypressed and keyrepeat (0 when none is queued).
void NextKeyPress();
