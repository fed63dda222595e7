// Plays hand after hand through the game's play state machine and its real statistics saving, without a window,
// until it is killed: the crash-safety test kills it at random moments. On standard output, unbuffered, "paying"
// when a hand has been paid and its save begins, "saved" when the save has returned.
#include <unistd.h>

#include <SDL_keysym.h>

#include <cstdlib>

#include "app/loop.h"
#include "app/persist.h"
#include "base/input.h"
#include "base/request.h"
#include "base/timing.h"
#include "rules/table.h"
#include "tablescreen/frame.h"
#include "tablescreen/play.h"

static void Say(const char* line, size_t size)
{
    ssize_t ignored = write(STDOUT_FILENO, line, size);
    (void)ignored;
}

static void Paid(int hand, int stake, int paid)
{
    Say("paying\n", 7);
    CountPaidHand(hand, stake, paid);
    Say("saved\n", 6);
}

static void Press(int key)
{
    Mousex = -100;
    Mousey = -100;
    mouseclick = 0;
    input.keypressed = key;
    input.keyrepeat = 0;
    TableFrame(TABLE_DRAW_NONE);
    ActOnRequests();
    input.keypressed = 0;
}

static void RunTo(int state)
{
    for (int n = 0; n < 100000 && gameSTATUS != state; n++)
        Press(0);
}

int main()
{
    srand((unsigned)getpid());
    realfps = 15;
    LoadStatistics(true);
    HandPaid = Paid;
    InitGAME();
    applicationstatus = SCREEN_TABLE;
    for (;;) {
        if (credits < MAX_BET)
            InitGAME();
        Press(SDLK_m);
        RunTo(PLAY_HOLDING);
        for (int place = 1; place <= 5; place++)
            if (rand() % 2)
                Press(SDLK_1 + place - 1);
        Press(SDLK_SPACE);
        RunTo(PLAY_RESULT);
        Press(SDLK_n);
    }
}
