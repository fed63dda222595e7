// The browser's entry point: start-up as on the desktop, on one thread, with the frame loop handed to the browser's
// frame callback (the page's web/index.html gives the canvas, the full screen and the pointer leaving it).
#include <GL/glew.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <emscripten.h>

#include "app/loop.h"
#include "app/screens.h"
#include "base/input.h"
#include "base/request.h"
#include "base/timing.h"
#include "gfx/view.h"
#include "platform/files.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"

// The browser calls each frame when the display is due: the frame's own wait is that, not a sleep.
static void NoSleep(long long)
{
}

static void BrowserFrame()
{
    RunFrame();
    if (!done)
        return;
    // QUIT: the sound closes and the page says the game has ended.
    emscripten_cancel_main_loop();
    FSOUND_Close();
    EM_ASM({
        if (Module['onQuit'])
            Module['onQuit']();
    });
}

// The page's canvas as the game's window; no icon (the page has its own) and no swap control (the browser's frame
// callback paces it). 0 when open, else the game's exit code.
static int OpenPageWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL) {
        fprintf(stderr, "Couldn't set %dx%d OpenGL video mode: %s\n", WINDOW_WIDTH, WINDOW_HEIGHT, SDL_GetError());
        return 2;
    }
    InitGLState();
    glewInit();
    return 0;
}

// What the browser suite (tests/web_page_test.py) reads of the game through the page, as the native suites read
// these variables: 0 the screen, 1 the play state, 2 the balance, 3 the stake, 4 the last hand's pay, 5 the held
// places (bit 0 for place 1).
extern "C" EMSCRIPTEN_KEEPALIVE int MarvoletWatch(int what)
{
    switch (what) {
    case 0:
        return applicationstatus;
    case 1:
        return gameSTATUS;
    case 2:
        return credits;
    case 3:
        return bet;
    case 4:
        return creditwon;
    case 5: {
        int held = 0;
        for (int place = 1; place <= 5; place++)
            held |= HOLDcard[place] ? 1 << (place - 1) : 0;
        return held;
    }
    default:
        return -1;
    }
}

int main()
{
    FindDataFolder();
    InitLanguage();
    srand((unsigned)time(NULL));
    // The page's audio starts suspended and wakes at the first click or key; the samples load before that.
    InitFMOD();
    int failure = OpenPageWindow();
    if (failure != 0)
        return failure;

    done = 0;
    MouseClick = 0;
    // Paced, so that a still screen draws nothing; the browser's frame callback keeps the time.
    framePeriod = FramePeriodFor(NULL);
    FrameSleep = NoSleep;
    ChangeScreen(SCREEN_LOAD);
    emscripten_set_main_loop(BrowserFrame, 0, 0);
    return 0;
}
