// The game brought up in a benchmark's own process as start-up does it: messages, sound, the window and its GL
// state, in that order. The caller runs the loading frame.
#pragma once

#include <GL/glew.h>
#include <SDL.h>
#include <unistd.h>

#include "app/loop.h"
#include "app/startup.h"
#include "game/messages.h"
#include "sound/sound.h"

// 0 when the game is up in the source tree's data folder, else the exit code to stop with.
inline int StartGame()
{
    if (chdir(SOURCE_DIR) != 0)
        return 1;
    InitLanguage();
    InitFMOD();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SetWindowIcon();
    if (SDL_SetVideoMode(640, 512, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL)
        return 2;
    SDL_WM_SetCaption("Poker Marvolet", "Poker Marvolet");
    InitGLState();
    glewInit();
    applicationstatus = 0;
    return 0;
}
