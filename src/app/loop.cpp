// The one frame loop: window events to input variables, the colour phase, the screen dispatch.
#include "app/loop.h"

#include <SDL.h>
#include <GL/gl.h>
#include <cstdio>

#include "base/keys.h"
#include "base/timing.h"
#include "tablescreen/catalogue.h"
#include "app/screens.h"
#include "tablescreen/play.h"
#include "rules/table.h"
#include "tablescreen/tabledraw.h"
#include "gfx/view.h"
#include "sound/sound.h"

int done = 0;
int applicationstatus = SCREEN_LOAD;

int MouseClick = 0;
int MouseX = -100, MouseY = -100;
float Mousex = -100, Mousey = -100;
int mouseclick = 0;
int keyqueue[16];
int keyqueued = 0;
unsigned char keyheld[512];
int keypressed = 0;
int keyrepeat = 0;

int fullscreen = 0;
int MousePressed = 0;

int drawnSTATUS = -1;
int playedSTATUS = -1;

float cyclefader = 0;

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

void HandleEvent(const SDL_Event& event)
{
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
            MousePressed = 1;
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
        break;
    case SDL_KEYDOWN: {
        int key = event.key.keysym.sym;
        if (key <= 0 || key >= (int)sizeof(keyheld))
            break;
        if (keyqueued < (int)(sizeof(keyqueue) / sizeof(keyqueue[0])))
            keyqueue[keyqueued++] = keyheld[key] ? -key : key;
        keyheld[key] = 1;
        break;
    }
    case SDL_KEYUP:
        if (event.key.keysym.sym > 0 && event.key.keysym.sym < (int)sizeof(keyheld))
            keyheld[event.key.keysym.sym] = 0;
        break;
    case SDL_QUIT:
        done = 1;
        break;
    default:
        break;
    }
}

int DeriveClick(int MouseClickNow, int previous, int pressed)
{
    // A press counts even when its release came in the same batch, or it followed a release of a held one.
    if (pressed)
        return 1;
    int c = previous;
    if (MouseClickNow == 0 && c == -1)
        c = 0;
    if (c == 1)
        c = -1;
    if (MouseClickNow == 1 && c == 0)
        c = 1;
    return c;
}

void NextKeyPress()
{
    keypressed = 0;
    keyrepeat = 0;
    if (keyqueued == 0)
        return;
    keypressed = keyqueue[0] < 0 ? -keyqueue[0] : keyqueue[0];
    keyrepeat = keyqueue[0] < 0;
    keyqueued--;
    for (int n = 0; n < keyqueued; n++)
        keyqueue[n] = keyqueue[n + 1];
}

void SetFullScreen(int on)
{
    on = on ? 1 : 0;
    if (on == fullscreen)
        return;
    // The scaling and the pointer's mapping back to 640 x 512 are sdl12-compat's, on its OpenGL path.
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen == NULL || !SDL_WM_ToggleFullScreen(screen)) {
        printf("full screen is not available: %s\n", SDL_GetError());
        return;
    }
    fullscreen = on;
}

// This frame's key where no play rule matters: the setting keys, and the info screen.
static int ScreenKey()
{
    KeyContext now = {};
    now.screen = applicationstatus;
    now.fullscreen = fullscreen != 0;
    return KeyMap(keypressed, keyrepeat != 0, now);
}

void SettingKeys()
{
    switch (ScreenKey()) {
    case KEY_SOUND:
        SetSoundOn(!soundON);
        break;
    case KEY_FULLSCREEN:
        SetFullScreen(!fullscreen);
        break;
    case KEY_WINDOW:
        SetFullScreen(0);
        break;
    default:
        break;
    }
}

void DeriveFrameClick()
{
    mouseclick = DeriveClick(MouseClick, mouseclick, MousePressed);
    MousePressed = 0;
}

void AdvanceCycleFader()
{
    cyclefader += (float)vitessfps(20);
    if (cyclefader > 360)
        cyclefader -= 360;
}

void RunScreen()
{
    switch (applicationstatus) {
    case SCREEN_LOAD:
        loadgraphic();
        applicationstatus = SCREEN_INFO;
        InitGAME();
        break;
    case SCREEN_TABLE:
        GAME_LOOP();
        break;
    case SCREEN_INFO:
        GAME_INFO();
        if (mouseclick == 1 || ScreenKey() == KEY_TABLE)
            applicationstatus = SCREEN_TABLE;
        break;
    default:
        break;
    }
}

void GetFPS()
{
    // The estimate was made for a millisecond counter: it gets whole milliseconds, as SDL_GetTicks gave.
    UpdateFPS((double)(FrameClock() / 1000));
}

// Paced, with no event, no click and no key, on the screen drawn last frame: a frame that may show what is already shown.
static bool QuietFrame(int events)
{
    return framePeriod != 0 && events == 0 && mouseclick == 0 && keypressed == 0 && drawnSTATUS == applicationstatus;
}

FrameDrawn RunQuietScreen()
{
    if (applicationstatus == SCREEN_INFO)
        return FRAME_SKIPPED;
    if (applicationstatus != SCREEN_TABLE) {
        RunScreen();
        return FRAME_WHOLE;
    }
    // A state entered at the end of the last frame's handlers has not yet run its own handler: that frame differs.
    int before = gameSTATUS;
    PlayStateHandlers();
    TableKeys();
    // the rest of GAME_LOOP, drawn only where the picture may change
    if (before != playedSTATUS || !TableWaiting(before)) {
        DrawTable();
        return FRAME_WHOLE;
    }
    PixelBox pulse = TablePulse();
    if (BoxEmpty(pulse))
        return FRAME_SKIPPED;
    if (!DrawBufferKept()) {
        DrawTable();
        return FRAME_WHOLE;
    }
    ClipToBox(pulse);
    DrawTable();
    ClipEnd();
    return FRAME_PART;
}

FrameDrawn RunFrame()
{
    SDL_Event event;
    int events = 0;

    // input
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        events++;
    }
    DeriveFrameClick();
    Mousex = (float)MouseX;
    Mousey = (float)MouseY;
    NextKeyPress();
    SettingKeys();
    AdvanceCycleFader();

    // the screen of this frame, drawn and shown only where its picture may have changed
    int status = applicationstatus, played = gameSTATUS;
    FrameDrawn drawn = FRAME_WHOLE;
    if (QuietFrame(events)) {
        drawn = RunQuietScreen();
    } else {
        // every screen covers the whole window, so only depth needs clearing
        glClear(GL_DEPTH_BUFFER_BIT);
        RunScreen();
    }
    if (drawn != FRAME_SKIPPED) {
        // a frame that changed screens drew the old one: the next frame differs
        drawnSTATUS = status;
        SDL_GL_SwapBuffers();
    }
    playedSTATUS = status == SCREEN_TABLE ? played : -1;

    // wait out the period, then time the frame
    PaceFrame();
    GetFPS();
    return drawn;
}

void MainLoop()
{
    MouseClick = 0;
    while (!done)
        RunFrame();
}
