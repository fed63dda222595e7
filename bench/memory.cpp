// Peak resident memory of a game that has played 1,000 hands through the real frame loop, and how flat it stays,
// against the bare window's peak.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "advisor/solverprep.h"
#include "app/loop.h"
#include "base/request.h"
#include "common.h"
#include "driven_frames.h"
#include "memory_sampler.h"
#include "game.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

namespace {

// The bare window's peak resident memory after as many frames, in kB; -1 when it cannot be run.
long BarePeakKB(int frames)
{
    std::string cmd = std::string("'") + BARE_BINARY + "' --frames " + std::to_string(frames);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, p)) {
        const char* at = strstr(line, "peak_rss_kB ");
        if (at)
            kb = atol(at + strlen("peak_rss_kB "));
    }
    pclose(p);
    return kb;
}

}  // namespace

int main(int argc, char* argv[])
{
    int hands = argc > 1 ? atoi(argv[1]) : 1000;
    if (int failed = StartGame())
        return failed;
    DrivenFrame();  // loading
    DrivenFrame();  // the first picture
    const long firstPictureKB = StatusKB("VmRSS");
    StartSolverPrep();  // as the game's loop does after it: the solver's tables are part of what a game holds
    DrivenClick(320, 256);  // the info screen leads to the table

    // A player who stakes, holds a card or two at random and draws, hand after hand, starting again at game over.
    std::mt19937 rng(7);
    int played = 0;
    HandWatch watch;
    std::vector<long> rss, heap, held;  // after the first hand, then after every hundredth
    while (played < hands && drivenFrames < hands * 400 && !done) {
        if (gameSTATUS == 0 && bet == 0 && credits > 4)
            DrivenClick((int)MAXBET_X, (int)MAXBET_Y);  // maximum stake, which deals by itself
        else if (gameSTATUS == 0 && bet == 0)
            DrivenClick((int)BETONE_X, (int)BETONE_Y);  // bet one
        else if (gameSTATUS == 0)
            DrivenClick((int)DEAL_X, (int)DEAL_Y);  // deal
        else if (gameSTATUS == 7 && rng() % 2)
            DrivenClick((int)placeX[1 + rng() % 5], (int)PLACE_ROW_Y);
        else if (gameSTATUS == 7)
            DrivenClick((int)DEAL_X, (int)DEAL_Y);  // draw
        else if (gameSTATUS == 15)
            DrivenClick((int)NEXT_X, (int)NEXT_Y);  // next hand
        else if (gameSTATUS == 17)
            DrivenClick(339, 480);  // new game
        else
            DrivenFrame();
        if (!watch.Scored())
            continue;
        played++;
        if (played == 1 || played % 100 == 0) {
            MemorySample m = SampleMemory();
            rss.push_back(m.residentKB);
            heap.push_back(m.heapInUseKB);
            held.push_back(m.heapHeldKB);
        }
    }
    if (done) {
        fprintf(stderr, "stopped by a quit request\n");
        return 1;
    }
    long gamePeak = StatusKB("VmHWM");
    long barePeak = BarePeakKB(std::min(drivenFrames, 5000));

    printf("Peak resident memory after %d hands (%d frames)\n", played, drivenFrames);
    printf("  bare window              %8.1f MB   (after %d frames)\n", barePeak / 1024.0,
           std::min(drivenFrames, 5000));
    printf("  game                     %8.1f MB   %+.1f MB over the bare window (target: at most +40 MB)\n",
           gamePeak / 1024.0, (gamePeak - barePeak) / 1024.0);
    printf("  game at its first picture %7.1f MB resident\n", firstPictureKB / 1024.0);
    auto row = [](const char* what, const std::vector<long>& kb) {
        printf("  %-44s", what);
        for (long k : kb)
            printf(" %6.1f", k / 1024.0);
        printf("\n");
    };
    printf("  after hand 1 and every 100th, in MB:\n");
    row("game resident", rss);
    row("heap in use (malloc)", heap);
    row("heap held by malloc", held);
    if (rss.size() > 2)
        printf("  from hand 100 to hand %d: resident %+.1f MB, heap in use %+.2f MB\n", played,
               (rss.back() - rss[1]) / 1024.0, (heap.back() - heap[1]) / 1024.0);
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
