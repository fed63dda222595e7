// The entry function: brings sound, video and GL up in order, runs the loop, shuts sound and SDL down.
#include "app/startup.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_thread.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <signal.h>
#include <unistd.h>

#include "app/analyse.h"
#include "app/loop.h"
#include "app/screens.h"
#include "base/datafile.h"
#include "base/request.h"
#include "base/timing.h"
#include "gfx/textures.h"
#include "gfx/view.h"
#include "platform/files.h"
#include "rules/messages.h"
#include "sound/sound.h"

void SetWindowIcon()
{
    static const char* const file = "./data/icon.png";
    const char* problem = NULL;
    int fd = OpenDataFile(file, &problem);
    if (problem != NULL)
        printf("icon not loaded: %s (%s)\n", file, problem);
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : NULL;
    if (stream == NULL) {
        if (fd >= 0)
            close(fd);
        return;
    }
    SDL_RWops* source = SDL_RWFromFP(stream, 1);
    if (source == NULL) {
        fclose(stream);
        return;
    }
    SDL_Surface* icon = IMG_Load_RW(source, 1);
    if (icon == NULL)
        return;
    SDL_WM_SetIcon(icon, NULL);
    SDL_FreeSurface(icon);
}

int OpenGameWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Where the swap waits for the display this paces the loop; elsewhere the frame loop sleeps.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, framePeriod != 0);
    SetWindowIcon();
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL) {
        fprintf(stderr, "Couldn't set %dx%d OpenGL video mode: %s\n", WINDOW_WIDTH, WINDOW_HEIGHT, SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_WM_SetCaption("Poker Marvolet", "Poker Marvolet");

    InitGLState();
    glewInit();  // on failure its flags stay off, and the drawing asks nothing of framebuffer objects
    return 0;
}

// Terminate, interrupt and hang-up end the run as a close request does, with sound and SDL shut down; during
// start-up, which may be waiting for anything (the sound thread, a decoding, the display), at once.
static void OnEndSignal(int)
{
    if (applicationstatus == SCREEN_LOAD)
        _exit(0);
    endsignal = 1;
}

static void CatchEndSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Installed before SDL starts, which then keeps them rather than its own.
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
}

static int StartSound(void*)
{
    InitFMOD();
    return 0;
}

int SDL_main(int argc, char* argv[])
{
    // Before anything opens a file: a closed standard stream would give its number to the display's
    // connection, and the next diagnostic would go into the X protocol stream and freeze the game.
    int closedStreams = OpenStandardStreams();
    // Prints the return with perfect play and ends; the game itself takes no arguments.
    if (argc > 1 && strcmp(argv[1], "--analyse") == 0)
        return RunAnalysis((closedStreams & 2) != 0);
    // Diagnostics reach a log or a pipe as they happen, not when the game ends.
    setvbuf(stdout, NULL, _IOLBF, 0);
    // Without any data folder its one line says it all; the pictures are not named one by one.
    if (!FindDataFolder())
        TextureReportMissing = 0;

    CatchEndSignals();
    InitLanguage();
    srand((unsigned)time(NULL));
    // The sound comes up on a thread of its own while the window opens, and is waited for before anything else is
    // said on stdout. The sound layer's one change to the environment is made here first, so that no thread reads
    // the environment while it changes.
    setenv("SDL_WAVE_TRUNCATION", "strict", 0);
    SDL_Thread* sound = SDL_CreateThread(StartSound, NULL);
    if (sound == NULL)
        InitFMOD();

    done = 0;
    // A setting that is no number is told once the sound has had its say, and paces at the default.
    bool rateRaised = false;
    framePeriod = FramePeriodFor(getenv("MARVOLET_MAX_FPS"), &rateRaised);
    int failure = OpenGameWindow();
    if (sound != NULL)
        SDL_WaitThread(sound, NULL);
    if (failure != 0) {
        FSOUND_Close();
        return failure;
    }
    if (framePeriod < 0) {
        printf("MARVOLET_MAX_FPS must be a whole number of frames per second, 0 for unpaced: using 60\n");
        framePeriod = FramePeriodFor(NULL);
    }
    if (rateRaised)
        printf("MARVOLET_MAX_FPS is below 15 frames per second: using 15\n");

    ChangeScreen(SCREEN_LOAD);
    MainLoop();

    // Closing the device ends OpenAL's output cleanly: a wave recording gets its final header.
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
