// Time of one table frame in its busiest states, through the real frame loop, against the bare loop (clear and
// swap) in the same window.
#include <GL/glew.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/loop.h"
#include "base/request.h"
#include "common.h"
#include "driven_frames.h"
#include "game.h"
#include "gfx/draw.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/layout.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

namespace {

void FiveFaces(int held)
{
    const int hand[6] = { 0, 201, 214, 227, 240, 211 };  // four aces and a jack
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = hand[i];
        cardFLYING[i] = -1;
        HOLDcard[i] = i <= held;
        flycardRotate[i] = (float)(i * 3 % 7) - 3;
    }
}

// The background texture's filters: nearest, or back to the loader's.
void SampleNearest(bool nearest)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
}

// The busiest states of the table, each held in place frame after frame.
void Flight()
{
    gameSTATUS = PLAY_BACKS_FALL;  // five backs on their way down
    Flyingposition = -150;
    cardflipX = 1;
    bet = 5;
    showtextID = 0;
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = -1;
        cardFLYING[i] = 200;
    }
}

void Holding()
{
    gameSTATUS = PLAY_HOLDING;
    bet = 5;
    showtextID = 1;
    FiveFaces(2);
}

void Result()
{
    gameSTATUS = PLAY_RESULT;
    bet = 0;
    creditwon = 125;
    showtextID = 8;
    FiveFaces(0);
}

// A draw of ten hands at once: the dealt hand laid, the nine others turning up one after another, the pay table
// compact beside them.
void TenHandDraw()
{
    gameSTATUS = PLAY_EXTRA_HANDS_TURN;
    bet = 0;
    lastbet = 5;
    showtextID = 0;
    FiveFaces(2);
    handsInPlay = 10;
    for (int i = 1; i <= 5; i++)
        extraHELD[i] = i <= 2;
    for (int h = 1; h < 10; h++)
        for (int i = 1; i <= 5; i++)
            extraCARDS[h][i] = i <= 2 ? cardonTABLE[i] : 201 + (h * 5 + i * 7) % 52;
    extraTogether = 0;
    extraTurn = 4.5f;
}
// Where a table frame's time goes: its first layer alone, the full-window background as the table draws it
// (blended, mipmapped, linear), with blending off, and sampled nearest (the same picture at 1:1).
void Background(bool blend, bool nearest)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    BeginScreen();
    glColor4f(1, 1, 1, 1);
    if (!blend)
        glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, myTexture[1].texID);
    if (nearest)
        SampleNearest(true);
    DrawBackgroundQuad();
    if (nearest)
        SampleNearest(false);
    glEnable(GL_BLEND);
    SDL_GL_SwapBuffers();
}
void BackgroundAsDrawn() { Background(true, false); }
void BackgroundNotBlended() { Background(false, false); }
void BackgroundNearest() { Background(true, true); }

// A whole holding frame with the background sampled nearest.
void HoldingNearest()
{
    Holding();
    glBindTexture(GL_TEXTURE_2D, myTexture[1].texID);
    SampleNearest(true);
}

struct Case {
    const char* name;
    void (*state)();  // the table state held in place, or null for a frame of its own
    void (*frame)();  // that frame, when there is no table state
    int x, y;         // the pointer
};

const Case cases[] = {
    { "bare loop (clear + swap)", nullptr, BareFrame, -100, -100 },
    { "hand in flight (deal)", Flight, nullptr, -100, -100 },
    { "holding, pointer on a card", Holding, nullptr, (int)PLACE_X[3], (int)PLACE_Y },
    { "result, pointer on next hand", Result, nullptr, (int)NEXT_X, (int)NEXT_Y },
    { "ten-hand draw, hands turning", TenHandDraw, nullptr, -100, -100 },
    { "background only, as drawn", nullptr, BackgroundAsDrawn, -100, -100 },
    { "background only, not blended", nullptr, BackgroundNotBlended, -100, -100 },
    { "background only, sampled nearest", nullptr, BackgroundNearest, -100, -100 },
    { "holding, background sampled nearest", HoldingNearest, nullptr, (int)PLACE_X[3], (int)PLACE_Y },
};
const int firstDiagnostic = 5;

void Restore()
{
    glBindTexture(GL_TEXTURE_2D, myTexture[1].texID);
    SampleNearest(false);
}

// Mean frame time in ms over `frames` frames of one case.
double Measure(const Case& c, int frames)
{
    if (c.state) {
        applicationstatus = 1;
        PushMotion(c.x, c.y);
    }
    for (int warm = 0; warm < 10 && !done; warm++) {
        if (c.state) {
            c.state();
            RunFrame();
        } else {
            c.frame();
        }
    }
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < frames && !done; n++) {
        if (c.state) {
            c.state();
            RunFrame();
        } else {
            c.frame();
        }
    }
    double ms = 1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    Restore();
    return ms;
}

}  // namespace

int main(int argc, char* argv[])
{
    int frames = argc > 1 ? atoi(argv[1]) : 100;
    int rounds = argc > 2 ? atoi(argv[2]) : 11;
    int only = argc > 3 ? atoi(argv[3]) : -1;  // one case alone, to be profiled
    if (int failed = StartGame())
        return failed;
    RunFrame();

    const int count = sizeof cases / sizeof cases[0];
    std::vector<std::vector<double>> ms(count);
    for (int r = 0; r < rounds && !done; r++)
        for (int c = 0; c < count && !done; c++)
            if (only < 0 || c == only)
                ms[c].push_back(Measure(cases[c], frames));
    if (done) {
        fprintf(stderr, "stopped by a quit request\n");
        return 1;
    }

    printf("Table frame time (%s): mean of %d frames, median of %d rounds taken in turn\n",
           (const char*)glGetString(GL_RENDERER), frames, rounds);
    double bare = Median(ms[0]);
    for (int c = 0; c < count; c++) {
        if (ms[c].empty())
            continue;
        double t = Median(ms[c]);
        if (c == firstDiagnostic)
            printf("Where the time goes:\n");
        printf("  %-36s %7.3f ms  %6.0f frames/s", cases[c].name, t, 1000 / t);
        if (c > 0 && bare > 0)
            printf("  %5.1f %% of the bare loop's rate", 100 * bare / t);
        printf("\n");
    }
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
