// The one frame loop: window events to the input state, the frame's phases, the screen dispatch, the game's requests.
#pragma once

#include "tablescreen/frame.h"

union SDL_Event;

// ---- drawing ----
extern int drawnSTATUS;  // applicationstatus at the start of the last frame drawn, -1 before the first; written here

// Called by start-up once the window is open: MainLoopFrame until done is set, then the solver's builder joined.
void MainLoop();
// One frame of the game's loop: RunFrame, then, once a picture is shown, the solver's tables started on their thread.
FrameDrawn MainLoopFrame();
// One whole frame: events, click, pointer, key, setting keys, phase, screen, the game's requests, swap, pacing,
// GetFPS. Tests drive frames with it. When paced, a frame whose picture would not change polls and plays on but
// neither draws nor swaps, and one that changes only where something pulses repaints only there.
FrameDrawn RunFrame();
// Applies one window event to MouseX/MouseY, MouseClick, the key queue and done; losing the window lets go of the buttons.
void HandleEvent(const SDL_Event& event);
// The keys that act on every screen: sound on/off, volume, speed, full screen on/off, back to the window; and at
// the table the statistics key, which asks for the statistics screen.
void SettingKeys();
// Switches between the window and the whole screen, and back to the window's size before; says so on standard output
// when it cannot.
void SetFullScreen(int on);
// Sizes the window 640 x 512 times step scale's 1, 1.5 or 2 (base/settings) and keeps the step in settings; the
// window-size key's, and start-up's for the saved step. Nothing at full screen or where the window is no X window;
// one line on standard output where the window cannot scale its picture (WindowScalesPicture, app/xwindow).
void SetWindowScale(int scale);
// The screen of applicationstatus for one frame through its row (app/screens): update, key, click, then drawn
// whole; what it asks for waits for ActOnRequests. Tools drive screens with it.
void RunScreen();
// Called by RunFrame after the screen: carries out the requests of this frame (base/request) in their order, and
// clears them.
void ActOnRequests();
// Called at the end of every frame: feeds the frame clock, in whole milliseconds, to the frame-rate estimate
// (base/timing).
void GetFPS();
