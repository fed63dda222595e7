// The holding frame at full screen, scaled up between black bars, beside the same frame in the 640 x 512 window,
// in rounds taken in turn: its time unpaced, and the cores it keeps busy paced at 60 Hz (this process and the X
// server). Full screen is the window manager's to grant: without one there is no figure.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/loop.h"
#include "base/request.h"
#include "gfx/present.h"
#include "base/settings.h"
#include "common.h"
#include "driven_frames.h"
#include "game.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"
#include "x_windows.h"
#include "xserver.h"

namespace {

void Holding()
{
    const int hand[6] = { 0, 201, 214, 227, 240, 211 };  // four aces and a jack
    gameSTATUS = PLAY_HOLDING;
    bet = MAX_BET;
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = hand[i];
        cardFLYING[i] = NO_CARD;
        HOLDcard[i] = i <= 2;
        flycardRotate[i] = (float)(i * 3 % 7) - 3;
    }
}

// Mean frame time in ms over `frames` holding frames, the pointer on the middle card.
double Measure(int frames)
{
    PushMotion(320, PLACE_ROW_Y);
    for (int warm = 0; warm < 10 && !done; warm++) {
        Holding();
        RunFrame();
    }
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < frames && !done; n++) {
        Holding();
        RunFrame();
    }
    return 1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

double Seconds(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Cores busy (this process and the X server) over `seconds` of holding paced at 60 Hz, the pointer on the middle
// card: only the card's glow and the held marks change, as a player waiting sees it.
// With bare, the bare loop's frame instead (clear and swap, paced alike): what presenting alone costs there.
double PacedCores(double seconds, pid_t server, bool bare = false)
{
    int unpaced = framePeriod;
    framePeriod = FramePeriodFor(nullptr);
    frameDeadline = -1;
    PushMotion(320, PLACE_ROW_Y);
    Holding();
    for (int warm = 0; warm < 30 && !done; warm++)
        RunFrame();
    double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), x0 = ProcessSeconds(server);
    while (!done && Seconds(CLOCK_MONOTONIC) - wall0 < seconds)
        bare ? BareFrame() : (void)RunFrame();
    double cores = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0 + ProcessSeconds(server) - x0)
                 / (Seconds(CLOCK_MONOTONIC) - wall0);
    framePeriod = unpaced;
    return cores;
}

// Switches and lets the window system catch up: the first frames after a switch wait on the new size.
void Switch(int on)
{
    SetFullScreen(on);
    for (int n = 0; n < 30 && !done; n++) {
        RunFrame();
        SDL_Delay(10);
    }
}

// Whether the game's window really is w x h on the X server: without a window manager SDL takes full screen as
// granted while the window keeps its size.
bool WindowIs(int w, int h)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XSetErrorHandler(IgnoreXErrors);
    Window found = 0;
    XWindowAttributes a = {};
    bool is = FindByName(d, DefaultRootWindow(d), "Poker Marvolet", getpid(), &found)
           && XGetWindowAttributes(d, found, &a) && a.width == w && a.height == h;
    XCloseDisplay(d);
    return is;
}

}  // namespace

int main(int argc, char* argv[])
{
    int frames = argc > 1 ? atoi(argv[1]) : 100;
    int rounds = argc > 2 ? atoi(argv[2]) : 11;
    double paced = argc > 3 ? atof(argv[3]) : 2;  // seconds of each paced measure
    if (int failed = StartGame())
        return failed;
    RunFrame();
    applicationstatus = SCREEN_TABLE;

    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    int screenW = info->current_w, screenH = info->current_h;
    Display* x = XOpenDisplay(nullptr);
    pid_t server = ServerPid(x);
    std::vector<double> window, full, windowCores, fullCores, windowBare, fullBare, fullWhole;
    long partsBefore = presentedParts;
    for (int r = 0; r < rounds && !done; r++) {
        window.push_back(Measure(frames));
        windowCores.push_back(PacedCores(paced, server));
        windowBare.push_back(PacedCores(paced, server, true));
        Switch(1);
        if (!settings.fullscreen || !WindowIs(screenW, screenH))
            break;
        full.push_back(Measure(frames));
        fullCores.push_back(PacedCores(paced, server));
        fullBare.push_back(PacedCores(paced, server, true));
        // the same frames each swapped whole, as the compatibility layer alone shows them
        presentPartOn = false;
        fullWhole.push_back(PacedCores(paced, server));
        presentPartOn = true;
        Switch(0);
    }
    if (x)
        XCloseDisplay(x);
    if (done) {
        fprintf(stderr, "stopped by a quit request\n");
        return 1;
    }

    printf("Holding frame at full screen: mean of %d frames, median of %d rounds taken in turn\n", frames, rounds);
    printf("  %-36s %7.3f ms  %6.0f frames/s\n", "640 x 512 window", Median(window), 1000 / Median(window));
    if (full.empty()) {
        printf("  full screen not granted (no window manager?)\n");
    } else {
        printf("  %-36s %7.3f ms  %6.0f frames/s  %5.1f %% of the window's rate\n",
               (std::to_string(screenW) + " x " + std::to_string(screenH) + " screen").c_str(),
               Median(full), 1000 / Median(full), 100 * Median(window) / Median(full));
    }
    printf("Holding paced at 60 Hz, the pointer on a card: cores busy (this process + the X server%s), %.1f s a "
           "round, median\n", server ? "" : ": not found, left out", paced);
    printf("  %-36s %6.3f cores   the bare loop there %6.3f\n", "640 x 512 window", Median(windowCores),
           Median(windowBare));
    if (!fullCores.empty())
        printf("  %-36s %6.3f cores   the bare loop there %6.3f   game %4.2f x the window's, bare loop %4.2f x\n",
               "full screen", Median(fullCores), Median(fullBare), Median(fullCores) / Median(windowCores),
               Median(fullBare) / Median(windowBare));
    if (!fullWhole.empty())
        printf("  %-36s %6.3f cores   %4.2f x the window's; frames shown in part in all: %ld\n",
               "full screen, every frame swapped whole", Median(fullWhole), Median(fullWhole) / Median(windowCores),
               presentedParts - partsBefore);
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
