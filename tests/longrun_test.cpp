// Thousands of hands through the real frame loop, clicked at random and on purpose, in this process: the sanitizers
// stay silent (the sanitized build stops at the first fault) and the memory stays flat after the first hand.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "app/loop.h"
#include "app/startup.h"
#include "base/request.h"
#include "base/timing.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "driven_frames.h"
#include "memory_sampler.h"
#include "tablescreen/play.h"

// The leak checker runs at exit as in every suite; Mesa draws on this thread (below), so its stop-the-world meets no
// drawing threads. The quarantine of freed blocks is kept to 32 MB so that it fills during the warm-up: at its
// default of 256 MB it goes on filling for thousands of hands, and resident memory would grow by the sanitizer's own
// doing.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}

TEST(LongRun, ThousandsOfHandsWithRandomClicksKeepMemoryFlat)
{
    // The window and sound as start-up brings them up, out of the way of other suites' pointer. With most frames
    // scissored to one pixel (below) Mesa's drawing threads save no time: it draws on this one.
    setenv("SDL_VIDEO_WINDOW_POS", "3000,3000", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    InitLanguage();
    InitFMOD();
    ASSERT_EQ(OpenGameWindow(), 0);
    done = 0;
    applicationstatus = 0;

    // Memory settles within the first hundred hands (the heap in use to within a few kB over 1,000 and 3,000 hands,
    // resident memory to within half a MB), so 2,000 leave nineteen hundred to show a growth.
    const int hands = atoi(getenv("MARVOLET_LONGRUN_HANDS") ? getenv("MARVOLET_LONGRUN_HANDS") : "2000");
    std::mt19937 rng(12345);
    auto chance = [&](int percent) { return (int)(rng() % 100) < percent; };
    auto random = [&](int n) { return (int)(rng() % n); };

    // Memory. The heap in use must not grow after the first hand: it is sampled after every hand, and its least
    // value over the first and over the last tenth of the run are compared (a single sample may catch blocks in
    // passing). Resident memory settles while the
    // allocators and the GL driver warm up (under the sanitizers some hundred hands), then must stay flat.
    const int tenth = std::max(10, hands / 10), warmup = std::min(100, hands / 2);
    int played = 0;
    HandWatch watch;
    long heapFirst = -1, heapLast = -1, rssWarm = 0, rssMost = 0;
    // Drawing less often than it plays: every frame runs whole, with all its GL calls, but Mesa fills the window's
    // pixels in one frame of kFullEvery only, and a single pixel in the others. Filling pixels is most of a frame's
    // time under the software rasteriser, and none of the game's code or memory depends on it.
    const int kFullEvery = 16;
    glScissor(0, 0, 1, 1);
    while (played < hands) {
        ASSERT_LT(drivenFrames, hands * 400) << "the play got stuck in state " << gameSTATUS;
        if (drivenFrames % kFullEvery < 2)  // a click spans two frames
            glDisable(GL_SCISSOR_TEST);
        else
            glEnable(GL_SCISSOR_TEST);
        if (applicationstatus == 2) {
            DrivenClick(random(640), random(512));  // the info screen: anywhere leads back
        } else if (chance(6)) {
            // A stray click anywhere but quit and the web page; now and then another button or the wheel.
            int x = random(640), y = random(512);
            if (y > 467 && x > 403)
                y = random(467);
            // nor the menu's plate: the menu changes the game, the hands and the screens, each a run of its own
            // (the menu's suite plays every row), and a chart computed for each game chosen would stay in memory
            if (x > 480 && x < 578 && y > 225 && y < 298)
                x = random(480);
            static const Uint8 buttons[] = { SDL_BUTTON_LEFT, SDL_BUTTON_LEFT, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT,
                                             SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP };
            DrivenClick(x, y, buttons[random(6)]);
        } else if (gameSTATUS == 0) {
            if (credits > 4 && chance(50))
                DrivenClick((int)MAXBET_X, (int)MAXBET_Y);  // maximum stake, which deals by itself
            else if (bet > 0 && chance(30))
                DrivenClick((int)DEAL_X, (int)DEAL_Y);  // deal
            else
                DrivenClick((int)BETONE_X, (int)BETONE_Y);  // bet one
        } else if (gameSTATUS == 7) {
            if (chance(50))
                DrivenClick((int)placeX[1 + random(5)], (int)(PLACE_Y - PLACE_HALF_H) + random(2 * (int)PLACE_HALF_H));  // toggle a hold
            else
                DrivenClick((int)DEAL_X, (int)DEAL_Y);  // draw
        } else if (gameSTATUS == 15) {
            DrivenClick((int)NEXT_X, (int)NEXT_Y);  // next hand
        } else if (gameSTATUS == 17) {
            DrivenClick(339, 480);  // new game
        } else {
            PushMotion(random(640), random(512));
            DrivenFrame();
        }
        ASSERT_EQ(done, 0) << "nothing clicked quit";

        if (!watch.Scored())
            continue;
        played++;
        MemorySample m = SampleMemory();
        long heap = m.heapInUseKB, rss = m.residentKB;
        if (played <= tenth)
            heapFirst = played == 1 ? heap : std::min(heapFirst, heap);
        if (played > hands - tenth)
            heapLast = heapLast < 0 ? heap : std::min(heapLast, heap);
        if (played <= warmup)
            rssWarm = std::max(rssWarm, rss);
        else
            rssMost = std::max(rssMost, rss);
    }

    printf("%d hands in %d frames; resident: %ld kB most in the first %d hands, %ld kB most after, peak %ld kB; "
           "heap in use: %ld kB least in the first %d hands, %ld kB least in the last %d\n",
           played, drivenFrames, rssWarm, warmup, rssMost, StatusKB("VmHWM"), heapFirst, tenth, heapLast, tenth);
    EXPECT_LT(rssMost - rssWarm, 4096) << "resident memory grew after the first " << warmup << " hands";
    if (HeapCountedBySanitizer) {
        EXPECT_LT(heapLast - heapFirst, 64) << "the heap in use grew from the first hands to the last";
    }
}
