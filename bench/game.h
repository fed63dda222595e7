// The game brought up in a benchmark's own process as start-up does it: messages, sound, the window and its GL
// state, in that order. The caller runs the loading frame.
#pragma once

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include "app/loop.h"
#include "app/startup.h"
#include "base/request.h"
#include "base/timing.h"
#include "rules/messages.h"
#include "sound/sound.h"

// 0 when the game is up in the source tree's data folder, else the exit code to stop with.
inline int StartGame()
{
    if (chdir(SOURCE_DIR) != 0)
        return 1;
    InitLanguage();
    InitFMOD();
    if (int failure = OpenGameWindow())
        return failure;
    applicationstatus = SCREEN_LOAD;
    return 0;
}

// The bare loop's frame in the game's window: events, clear, swap, and the limiter's wait when paced.
inline void BareFrame()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);  // a quit request (or SIGTERM) sets done
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    PaceFrame();
}
