// The real frame loop driven from outside, as a player would drive it: mouse events pushed into SDL's queue, and
// frames that seem a second long, for the long run and the memory benchmark.
#pragma once

#include <SDL.h>

#include <cstring>

#include "app/loop.h"
#include "base/timing.h"

inline void PushMotion(int x, int y)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = (Uint16)x;
    e.motion.y = (Uint16)y;
    SDL_PushEvent(&e);
}

inline void PushButton(Uint8 type, Uint8 button, int x, int y)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = (Uint16)x;
    e.button.y = (Uint16)y;
    SDL_PushEvent(&e);
}

// Frames run so far through DrivenFrame.
inline int drivenFrames = 0;

// One frame of the real loop with game time forced forward: a frame that seems a second long keeps the estimate at
// its floor of 15, so each frame moves the play on by 1/15 s however fast it really ran.
inline void DrivenFrame()
{
    drivenFrames++;
    thenTicks = (double)(FrameClock() / 1000) - 1000;
    RunFrame();
}

// A click at (x, y): pressed in one frame, released in the next.
inline void DrivenClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    PushMotion(x, y);
    PushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
    DrivenFrame();
    PushButton(SDL_MOUSEBUTTONUP, button, x, y);
    DrivenFrame();
}
