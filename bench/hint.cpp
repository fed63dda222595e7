// The first hint of a run, key to held marks, through the game's own loop paced as a player has it: a fresh process
// each round (so the solver's tables start unbuilt), beside a plain hold key in the same process, and beside the
// first hint with no builder thread started (the tables built when the hint needs them, as before).
//   bench_hint [ROUNDS]   (10)
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/loop.h"
#include "base/request.h"
#include "base/timing.h"
#include "common.h"
#include "game.h"
#include "rules/table.h"
#include "sound/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

void PushKey(SDLKey key)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

int HeldMask()
{
    int mask = 0;
    for (int i = 1; i <= 5; i++)
        mask |= (HOLDcard[i] != 0) << (i - 1);
    return mask;
}

struct Answer {
    double ms = -1;  // from the key's push to the return of the frame that drew the change (its swap done)
    int frames = 0;  // frames run, the key's own included
};

// Pushes the key and runs frames until the held marks change (at most two seconds' worth).
Answer KeyToMarks(SDLKey key, FrameDrawn (*frame)())
{
    Answer a;
    int before = HeldMask();
    auto start = Clock::now();
    PushKey(key);
    while (!done && a.frames < 120) {
        frame();
        a.frames++;
        if (HeldMask() != before) {
            a.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    return a;
}

// One fresh game: to the table, a stake of one, the deal (the game's own seed), then H, then 5. Writes hint ms, hint frames, hold ms,
// hold frames into out; false when this deal's best play holds nothing (no mark would show).
bool Round(bool builder, double out[4])
{
    if (StartGame() != 0)
        return false;
    FrameDrawn (*frame)() = builder ? MainLoopFrame : RunFrame;
    frame();  // loading
    frame();  // the first picture
    PushKey(SDLK_RETURN);  // the info screen leads to the table
    frame();
    PushKey(SDLK_b);
    frame();
    PushKey(SDLK_SPACE);
    for (int n = 0; n < 600 && gameSTATUS != PLAY_HOLDING && !done; n++)
        frame();
    for (int n = 0; n < 10; n++)  // the cards laid: a few frames of holding as a player takes them in
        frame();
    Answer hint = KeyToMarks(SDLK_h, frame);
    Answer hold = KeyToMarks(SDLK_5, frame);
    out[0] = hint.ms;
    out[1] = hint.frames;
    out[2] = hold.ms;
    out[3] = hold.frames;
    return hint.ms >= 0 && hold.ms >= 0;
}

// The figures of a round run in a child process of its own; false when the round gave none.
bool InChild(bool builder, double out[4])
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        double figures[4];
        bool ok = Round(builder, figures);
        if (ok && write(pipefd[1], figures, sizeof figures) != (ssize_t)sizeof figures)
            ok = false;
        FSOUND_Close();
        SDL_Quit();
        _exit(ok ? 0 : 1);
    }
    close(pipefd[1]);
    bool ok = read(pipefd[0], out, 4 * sizeof(double)) == (ssize_t)(4 * sizeof(double));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    int rounds = argc > 1 ? atoi(argv[1]) : 10;
    std::vector<double> ms[2][2], frames[2][2];  // [builder][hint, hold]
    for (int r = 0; r < rounds; r++) {
        for (int b = 1; b >= 0; b--) {
            double f[4] = { -1, 0, -1, 0 };
            // a deal whose best play holds nothing shows no marks: another deal
            for (int tries = 0; tries < 50 && !InChild(b == 1, f); tries++) {
            }
            ms[b][0].push_back(f[0]);
            frames[b][0].push_back(f[1]);
            ms[b][1].push_back(f[2]);
            frames[b][1].push_back(f[3]);
        }
    }
    printf("The first hint of a run, key to held marks (a fresh process each round, paced at %.1f Hz, median of %d)\n",
           1e6 / FramePeriodFor(getenv("MARVOLET_MAX_FPS")), rounds);
    const char* names[2] = { "tables built by the first hint (as before)", "tables built on a thread (the game)" };
    for (int b = 1; b >= 0; b--) {
        std::vector<double> worst = frames[b][0];
        printf("  %-44s first hint %6.1f ms, %.0f frames (worst %.0f)   then a hold key %5.1f ms, %.0f frames\n",
               names[b], Median(ms[b][0]), Median(frames[b][0]), *std::max_element(worst.begin(), worst.end()),
               Median(ms[b][1]), Median(frames[b][1]));
    }
    return 0;
}
