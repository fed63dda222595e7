// The one frame loop: window events to the input state, the frame's phases, the screen dispatch.
#include "app/loop.h"

#include <GL/gl.h>
#include <SDL.h>
#include <cstdio>

#include "advisor/chartprep.h"
#include "advisor/solverprep.h"
#include "app/screens.h"
#include "app/xwindow.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/present.h"
#include "gfx/view.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

int drawnSTATUS = -1;

// A screen's phases before its picture: its time and state, the key, the click.
static void RunPhases(const ScreenRow& screen)
{
    if (screen.update)
        screen.update();
    if (screen.key)
        screen.key();
    if (screen.click)
        screen.click();
}

// While a button is held the pointer is reported beyond the window too; there it is over no control.
static bool InWindow(int x, int y)
{
    return x >= 0 && x < WINDOW_WIDTH && y >= 0 && y < WINDOW_HEIGHT;
}

static void PointerOutside()
{
    MouseX = -100;
    MouseY = -100;
}

void HandleEvent(const SDL_Event& drawnEvent)
{
    const SDL_Event event = InLayout(drawnEvent);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        MouseX = event.motion.x;
        MouseY = event.motion.y;
        if (!InWindow(MouseX, MouseY))
            PointerOutside();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (!InWindow(event.button.x, event.button.y))
            PointerOutside();
        // Any other button, the wheel included, ends a held left press.
        MouseClick = 0;
        if (event.button.button == SDL_BUTTON_LEFT) {
            MouseClick = 1;
            if (!input.MousePressed) {
                bool inside = InWindow(event.button.x, event.button.y);
                input.pressX = inside ? event.button.x : -100;
                input.pressY = inside ? event.button.y : -100;
            }
            input.MousePressed = 1;
        }
        if (event.button.button == SDL_BUTTON_RIGHT)
            MouseClick = 2;
        break;
    case SDL_MOUSEBUTTONUP:
        if (!InWindow(event.button.x, event.button.y))
            PointerOutside();
        MouseClick = 0;
        break;
    case SDL_ACTIVEEVENT:
        // The release of a press made before the window went away never comes: the next press must count.
        if (event.active.gain == 0)
            MouseClick = 0;
        else
            ReleaseButtonsNotHeld();
        break;
    case SDL_KEYDOWN: {
        int key = event.key.keysym.sym;
        if (key <= 0 || key >= (int)sizeof(input.keyheld))
            break;
        if (input.keyqueued < (int)(sizeof(input.keyqueue) / sizeof(input.keyqueue[0])))
            input.keyqueue[input.keyqueued++] = input.keyheld[key] ? -key : key;
        input.keyheld[key] = 1;
        break;
    }
    case SDL_KEYUP:
        if (event.key.keysym.sym > 0 && event.key.keysym.sym < (int)sizeof(input.keyheld))
            input.keyheld[event.key.keysym.sym] = 0;
        break;
    case SDL_VIDEORESIZE:
        FollowWindowSize(event.resize.w, event.resize.h);
        break;
    case SDL_VIDEOEXPOSE:
        // A frame with an event is drawn whole and swapped, which fills the window at its size at once.
        break;
    case SDL_QUIT:
        // during a hand the close asks as quit does, on the table where its line shows
        if (CloseLikeQuit())
            done = 1;
        else
            Request(REQUEST_TABLE);
        break;
    default:
        break;
    }
}

// Said once a run: full screen was asked for and not granted.
static bool fullScreenRefusedSaid = false;
// The window's size before full screen, which leaving full screen gives back.
static int windowedWidth = WINDOW_WIDTH, windowedHeight = WINDOW_HEIGHT;

void SetFullScreen(int on)
{
    on = on ? 1 : 0;
    if (on == settings.fullscreen)
        return;
    int screenW, screenH;
    if (on)
        WindowAndScreenSize(&windowedWidth, &windowedHeight, &screenW, &screenH);
    // The scaling and the pointer's mapping back to 640 x 512 are sdl12-compat's, on its OpenGL path.
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen == NULL || !SDL_WM_ToggleFullScreen(screen)) {
        printf("full screen is not available: %s\n", SDL_GetError());
        return;
    }
    // SDL takes the toggle as done; the window manager grants it or not (a bare X server has none to).
    if (on && !WindowBecomes(true, 0, 0, 1.0)) {
        SDL_WM_ToggleFullScreen(screen);
        SetWindowSize(windowedWidth, windowedHeight);
        if (!fullScreenRefusedSaid)
            printf("full screen was not granted by the window manager: staying in the window\n");
        fullScreenRefusedSaid = true;
        return;
    }
    // Back from full screen with no window manager left to size the window, the game sizes it.
    if (!on && !WindowBecomes(false, windowedWidth, windowedHeight, 1.0))
        SetWindowSize(windowedWidth, windowedHeight);
    FollowWindowSize(0, 0);
    SetSetting(&Settings::fullscreen, on);
}

void SetWindowScale(int scale)
{
    int width, height, screenW, screenH;
    if (settings.fullscreen || !WindowAndScreenSize(&width, &height, &screenW, &screenH))
        return;
    if (!WindowScalesPicture()) {
        printf("the window keeps its size: the compatibility layer's OpenGL scaling is off\n");
        return;
    }
    SetWindowSize(ScaledSide(WINDOW_WIDTH, scale), ScaledSide(WINDOW_HEIGHT, scale));
    SetSetting(&Settings::windowscale, scale);
}

// The window's next size that fits the screen (the window-size key, the menu's row).
static void StepWindowSize()
{
    int width, height, screenW, screenH;
    if (WindowAndScreenSize(&width, &height, &screenW, &screenH))
        SetWindowScale(NextWindowScale(settings.windowscale, WINDOW_WIDTH, WINDOW_HEIGHT, screenW, screenH));
}

void SettingKeys()
{
    if (StatsKey(input.keypressed, input.keyrepeat != 0, applicationstatus))
        Request(REQUEST_STATS);
    if (ChartKey(input.keypressed, input.keyrepeat != 0, applicationstatus))
        Request(REQUEST_STRATEGY);
    if (WindowScaleKey(input.keypressed, input.keyrepeat != 0, settings.fullscreen != 0))
        StepWindowSize();
    switch (ScreenKey()) {
    case KEY_SOUND:
        SetSoundOn(!settings.soundON);
        break;
    case KEY_FULLSCREEN:
        SetFullScreen(!settings.fullscreen);
        break;
    case KEY_WINDOW:
        SetFullScreen(0);
        // the key is spent: at the table Escape in the window would open the menu as well
        input.keypressed = 0;
        break;
    case KEY_SPEED:
        SetSetting(&Settings::speed, NextSpeedStep(settings.speed));
        break;
    case KEY_VOLUME_UP:
        SetVolume(settings.volume + 1);
        break;
    case KEY_VOLUME_DOWN:
        SetVolume(settings.volume - 1);
        break;
    default:
        break;
    }
}

void ActOnRequests()
{
    int asked = gamerequest;
    gamerequest = 0;
    if (asked & REQUEST_NEW_GAME) {
        StartNewGame();
        // The pass that asked for it drew the old table: the next frame is drawn whole.
        TableDrawWholeNext();
    }
    if (asked & REQUEST_INFO)
        ChangeScreen(SCREEN_INFO);
    if (asked & REQUEST_STATS)
        ChangeScreen(SCREEN_STATS);
    if (asked & REQUEST_MENU)
        ChangeScreen(SCREEN_MENU);
    if (asked & REQUEST_DOUBLE)
        ChangeScreen(SCREEN_DOUBLE);
    if (asked & REQUEST_STRATEGY)
        ChangeScreen(SCREEN_STRATEGY);
    if (asked & REQUEST_FULLSCREEN)
        SetFullScreen(!settings.fullscreen);
    if (asked & REQUEST_WINDOW_SIZE)
        StepWindowSize();
    if (asked & REQUEST_TABLE)
        ChangeScreen(SCREEN_TABLE);
    if (asked & REQUEST_QUIT)
        done = 1;
}

void RunScreen()
{
    const ScreenRow& screen = ScreenOf(applicationstatus);
    RunPhases(screen);
    screen.draw(false);
}

void GetFPS()
{
    // The estimate was made for a millisecond counter: it gets whole milliseconds, as SDL_GetTicks gave.
    UpdateFPS((double)(FrameClock() / 1000));
}

// Paced, with no event, no click and no key, on the screen drawn last frame: a frame that may show what is already shown.
static bool QuietFrame(int events)
{
    return framePeriod != 0 && events == 0 && mouseclick == 0 && input.keypressed == 0
        && drawnSTATUS == applicationstatus;
}

FrameDrawn RunFrame()
{
    SDL_Event event;
    int events = 0;

    // a sample asked for twice in this frame starts once
    BeginSoundFrame();

    // input
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        events++;
    }
    if (endsignal)
        done = 1;
    DeriveFrameClick();
    NextKeyPress();
    SettingKeys();
    AdvanceCycleFader();

    // the screen of this frame: its state, its key and click, then its picture, drawn and shown only where it may
    // have changed
    int status = applicationstatus;
    const ScreenRow& screen = ScreenOf(status);
    bool quiet = QuietFrame(events);
    FrameDrawn drawn = FRAME_SKIPPED;
    if (!quiet || !screen.quiet) {
        // every screen covers the whole window, so only depth needs clearing
        if (!quiet)
            glClear(GL_DEPTH_BUFFER_BIT);
        RunPhases(screen);
        drawn = screen.draw(quiet);
    }
    if (drawn != FRAME_SKIPPED) {
        // a frame that changed screens drew the old one: the next frame differs
        drawnSTATUS = status;
        if (drawn != FRAME_PART || !PresentPart(clipBox)) {
            SDL_GL_SwapBuffers();
            PresentedWhole();
        }
    }

    // what the screen asked for: a new game, another screen (the load screen's, once its first picture is shown,
    // loads the pictures it did not need), the end
    ActOnRequests();
    EndSoundFrame();

    // wait out the period, then time the frame
    PaceFrame();
    GetFPS();
    return drawn;
}

FrameDrawn MainLoopFrame()
{
    FrameDrawn drawn = RunFrame();
    // From the first picture on, the solver's tables build beside the game, ready before the first hint; then the
    // game's volatility, which the info screen shows.
    if (drawnSTATUS == SCREEN_INFO || drawnSTATUS == SCREEN_TABLE) {
        StartSolverPrep();
        StartVolatility(settings.game);
    }
    return drawn;
}

void MainLoop()
{
    MouseClick = 0;
    while (!done)
        MainLoopFrame();
    WaitSolverPrep();
}
