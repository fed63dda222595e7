// The game's window as the X server sees it: whether full screen took, and setting its size right when it did not.
#pragma once

#include <SDL.h>

// Called by SetFullScreen (app/loop) after a toggle: waits up to `seconds` for the window to cover the whole
// screen (full) or to be width x height again (!full); true when it is so. True where the window is no X window.
bool WindowBecomes(bool full, int width, int height, double seconds);
// Called by SetFullScreen when the window is not what SDL was told, and by SetWindowScale (app/loop) for the
// window-size key: sizes the window width x height, moved to stay on the screen's work area where it would pass an
// edge (about its centre, with or without a window manager), waits up to half a second for it, and makes SDL take
// the size from the X server again, so the picture and the pointer map onto the window as it really is. True when the
// window has that size; false where it is no X window or the window manager sized it otherwise.
bool SetWindowSize(int width, int height);
// The window's size, and the room on the screen for a window's inside: the work area the window manager leaves
// (the whole screen without one), less the frame it puts around the window; in pixels, as the X server has them
// now; false where it is no X window. What a step of the window's size must fit.
bool WindowAndScreenSize(int* width, int* height, int* screenWidth, int* screenHeight);
// Called by HandleEvent (app/loop) when the window comes back: a button the X server has up but SDL may still hold
// down (its release went elsewhere while the window was hidden) is let go of in SDL too, by a release sent to the
// window; SDL would otherwise take the next press for one it has and drop it.
void ReleaseButtonsNotHeld();
// Called by the load screen (app/screens) before the GL has drawn anything: shows width x height pixels (RGB, rows
// top first, packed) in the window, drawn by the X server; false, showing nothing, unless the window is an X window
// of just that size.
bool PutWindowPicture(const unsigned char* rgb, int width, int height);
// True where the compatibility layer scales the 640 x 512 picture to the window and maps the pointer back, as it
// does at full screen: unless the player turned its OpenGL scaling off (SDL12COMPAT_OPENGL_SCALING=0). OpenGameWindow
// (app/startup) lets the window manager resize the window only then.
bool WindowScalesPicture();
// Called by HandleEvent (app/loop) when the window takes a new size: the drawing buffer is made width x height
// too (the GL context and its textures kept), so the table is drawn at the window's resolution rather than drawn at
// 640 x 512 and scaled up; and by SetFullScreen (app/loop) once full screen is granted or left. The size is the
// window's as the X server has it now, whatever was passed, where it is an X window.
void FollowWindowSize(int width, int height);
// Called by HandleEvent first: event with the pointer's place in the layout's 640 x 512 coordinates, where the
// drawing buffer is larger; a place in the bars or beyond lies outside the layout.
SDL_Event InLayout(const SDL_Event& event);
