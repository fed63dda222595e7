// Cores kept busy (the program's and the X server's share) and the frames presented, paced and unpaced, for the
// game's quiet screens and pulsing ones beside the bare loop (clear and swap) paced by the same limiter, in one
// window of one process. A wake-up of the loop is not a frame: only a swap presents one.
//   bench_pacing [SECONDS [ROUNDS]]  each case runs SECONDS in all, in ROUNDS slices taken in turn (10 s, 5)
#include <GL/glew.h>
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/loop.h"
#include "base/request.h"
#include "base/timing.h"
#include "rules/table.h"
#include "common.h"
#include "xserver.h"
#include "driven_frames.h"
#include "game.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

namespace {

double Seconds(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

pid_t server = 0;  // the X server the window is on

// The screens, set up once and then left to the loop as a player leaves the game.
void InfoScreen()
{
    applicationstatus = SCREEN_INFO;
}

void Staking()
{
    applicationstatus = SCREEN_TABLE;
    InitGAME();
    bet = 1;
}

void Holding()
{
    const int hand[6] = { 0, 201, 214, 227, 240, 211 };
    applicationstatus = SCREEN_TABLE;
    gameSTATUS = PLAY_HOLDING;
    bet = 5;
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = hand[i];
        cardFLYING[i] = -1;
        HOLDcard[i] = i <= 2;
    }
}

struct Case {
    const char* name;
    void (*screen)();  // the game's screen, or null for the bare loop
    int x, y;          // the pointer
    bool paced;
};

const Case cases[] = {
    { "bare loop, paced", nullptr, -100, -100, true },
    { "info screen, pointer away, paced", InfoScreen, 5, 5, true },
    { "table, staking, pointer away, paced", Staking, 20, 300, true },
    { "holding, pointer on a card, paced", Holding, (int)PLACE_X[3], (int)PLACE_Y, true },
    { "holding, pointer on draw, paced", Holding, (int)DEAL_X, (int)DEAL_Y, true },
    { "bare loop, unpaced", nullptr, -100, -100, false },
    { "info screen, pointer away, unpaced", InfoScreen, 5, 5, false },
    { "table, staking, pointer away, unpaced", Staking, 20, 300, false },
    { "holding, pointer on a card, unpaced", Holding, (int)PLACE_X[3], (int)PLACE_Y, false },
    { "holding, pointer on draw, unpaced", Holding, (int)DEAL_X, (int)DEAL_Y, false },
};

struct Figures {
    double cpu = 0, xcpu = 0, wall = 0;  // seconds: this process, the X server, the clock
    long presented = 0;                  // frames swapped
    std::vector<double> intervals;       // ms between the loop's wake-ups
};

void Run(const Case& c, double seconds, Figures& f)
{
    framePeriod = c.paced ? FramePeriodFor(getenv("MARVOLET_MAX_FPS")) : 0;
    if (framePeriod < 0)
        framePeriod = FramePeriodFor(nullptr);
    frameDeadline = -1;
    drawnSTATUS = -1;
    TableDrawWholeNext();
    if (c.screen) {
        c.screen();
        PushMotion(c.x, c.y);
    }
    // settle: the estimate, and a first frame of the screen
    for (int n = 0; n < 30 && !done; n++)
        c.screen ? (void)RunFrame() : BareFrame();

    double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), x0 = ProcessSeconds(server);
    long long last = FrameClock();
    while (!done && Seconds(CLOCK_MONOTONIC) - wall0 < seconds) {
        if (!c.screen) {
            BareFrame();
            f.presented++;
        } else if (RunFrame() != FRAME_SKIPPED) {
            f.presented++;
        }
        long long now = FrameClock();
        f.intervals.push_back((now - last) / 1000.0);
        last = now;
    }
    f.wall += Seconds(CLOCK_MONOTONIC) - wall0;
    f.cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    f.xcpu += ProcessSeconds(server) - x0;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[(size_t)(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char* argv[])
{
    double seconds = argc > 1 ? atof(argv[1]) : 10;
    int rounds = argc > 2 ? atoi(argv[2]) : 5;
    if (int failed = StartGame())
        return failed;
    RunFrame();
    Display* x = XOpenDisplay(nullptr);
    server = ServerPid(x);

    const int count = sizeof cases / sizeof cases[0];
    std::vector<Figures> figures(count);
    for (int r = 0; r < rounds && !done; r++)
        for (int c = 0; c < count && !done; c++)
            Run(cases[c], seconds / rounds, figures[c]);
    if (done) {
        fprintf(stderr, "stopped by a quit request\n");
        return 1;
    }

    printf("Cores busy and frames presented (%s), %.0f s a case in %d slices taken in turn, paced at %.1f Hz\n",
           (const char*)glGetString(GL_RENDERER), seconds, rounds, 1e6 / FramePeriodFor(getenv("MARVOLET_MAX_FPS")));
    printf("  cores: this process + the X server (%s); wake-ups: the loop's, after the limiter's sleep; presented: "
           "frames swapped\n", server ? "its share measured" : "not found, left out");
    auto cores = [&](int c) { return (figures[c].cpu + figures[c].xcpu) / figures[c].wall; };
    for (int c = 0; c < count; c++) {
        const Figures& f = figures[c];
        printf("  %-40s %5.3f cores (%5.3f + X %5.3f)  wake-up interval median %6.2f ms  99th %6.2f ms  "
               "(%zu wake-ups, %ld presented)\n", cases[c].name, cores(c), f.cpu / f.wall, f.xcpu / f.wall,
               Median(f.intervals), Percentile(f.intervals, 0.99), f.intervals.size(), f.presented);
    }
    for (int c = 3; c <= 4; c++)
        printf("  %s: %.2f x the bare loop paced\n", cases[c].name, cores(c) / cores(0));
    if (x)
        XCloseDisplay(x);
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
