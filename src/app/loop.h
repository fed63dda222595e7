// The one frame loop: window events to input variables, the colour phase, the screen dispatch.
#pragma once

union SDL_Event;

// ---- loop control ----
// The screens of applicationstatus.
enum ApplicationScreen { SCREEN_LOAD, SCREEN_TABLE, SCREEN_INFO };

extern int done;               // non-zero ends the loop after this frame; set by a close request here and by the quit control (game/play)
extern int applicationstatus;  // the ApplicationScreen of this frame; also written by start-up and the info control (game/play)

// ---- input ----
extern int MouseClick;         // button state as the events leave it: 0 none, 1 left down, 2 right down
extern int MouseX, MouseY;     // pointer from the last motion event, window pixels from the top-left; -100 until it moves
                               // and while it is beyond the window (a motion or button event there)
extern float Mousex, Mousey;   // MouseX/MouseY copied once a frame, read by every screen; the web-page control sets Mousex to -100 (game/play)
extern int mouseclick;         // left click: 1 on the frame a press is first seen, -1 while held, 0 otherwise
extern int MousePressed;       // 1 when a left press came in this frame's events, even if released in the same batch;
                               // set by HandleEvent, cleared by DeriveFrameClick
extern int keyqueue[16];       // SDL key symbols of the presses not yet given to a frame, oldest first; a repeat is negative
extern int keyqueued;          // entries in keyqueue; presses beyond 16 in one frame are dropped
extern unsigned char keyheld[512];  // 1 while the key of that symbol is down, so a second press is its auto-repeat
extern int keypressed;         // this frame's key press, one a frame in the order pressed: SDL key symbol, 0 none
extern int keyrepeat;          // 1 when keypressed is the auto-repeat of a key held down

// ---- drawing ----
extern int drawnSTATUS;        // applicationstatus at the start of the last frame drawn, -1 before the first; written here
extern int playedSTATUS;       // gameSTATUS at the start of the last frame, -1 when it was not a table frame; written here

// ---- window ----
extern int fullscreen;         // 1 while the table fills the screen (scaled, black bars), 0 in the 640 x 512 window

// ---- shared animation phase ----
extern float cyclefader;       // degrees, +20 per second of estimated time, kept within 0..360

// Called by start-up once the window is open; returns after the frame in which done is set.
void MainLoop();
// What a frame drew: nothing (and no swap), only the part of the table that pulses, or the whole window.
enum FrameDrawn { FRAME_SKIPPED, FRAME_PART, FRAME_WHOLE };
// One whole frame: events, click, pointer, key, setting keys, clear, phase, screen, swap, pacing, GetFPS. Tests
// drive frames with it. When paced, a frame whose picture would not change polls and plays on but neither draws
// nor swaps, and one that changes only where something pulses repaints only there.
FrameDrawn RunFrame();
// Applies one window event to MouseX/MouseY, MouseClick, the key queue and done; losing the window lets go of the buttons.
void HandleEvent(const SDL_Event& event);
// Turns this frame's MouseClick, its latched press and the previous mouseclick into the new mouseclick.
int DeriveClick(int MouseClickNow, int previous, int pressed);
// Called once a frame after its events: the new mouseclick, and the latch cleared for the next frame.
void DeriveFrameClick();
// Takes the oldest queued key press into keypressed and keyrepeat (0 when none is queued).
void NextKeyPress();
// The keys that act on every screen: sound on/off, full screen on/off, back to the window.
void SettingKeys();
// Switches between the 640 x 512 window and the whole screen; says so on standard output when it cannot.
void SetFullScreen(int on);
// Advances cyclefader by one frame's worth of 20 degrees per second.
void AdvanceCycleFader();
// Runs the screen chosen by applicationstatus for this frame.
void RunScreen();
// RunScreen for a paced frame with no event and no click on the screen drawn last: plays on as RunScreen does, but
// draws only where the picture would change.
FrameDrawn RunQuietScreen();
// Called at the end of every frame: feeds the frame clock, in whole milliseconds, to the frame-rate estimate
// (app/timing).
void GetFPS();
