// Plays hands through the game's play state machine and its real loading and saving, without a window.
//   (no argument)  hand after hand until killed: the crash-safety test kills it at random moments. On standard
//                  output, unbuffered, "paying" when a hand has been paid and its save begins, "saved" when the save
//                  has returned.
//   --turns        loads as the game starts, then plays one hand for each line read on standard input and says
//                  "saved" after its save; ends at the end of the input. What the loads said comes first.
//   --settings     loads as the game starts and prints the settings it then plays with, as a fresh file has them.
#include <unistd.h>

#include <SDL_keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/loop.h"
#include "app/persist.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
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

// Hands whose pay has been counted and saved, by the --turns mode's hook.
static int paidHands = 0;

static void Counted(int hand, int stake, int paid)
{
    CountPaidHand(hand, stake, paid);
    paidHands++;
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

static void PlayHand()
{
    if (credits < MAX_BET)
        InitGAME();
    // The table clears after the last hand before a stake is taken.
    RunTo(PLAY_STAKING);
    Press(SDLK_m);
    RunTo(PLAY_HOLDING);
    for (int place = 1; place <= 5; place++)
        if (rand() % 2)
            Press(SDLK_1 + place - 1);
    Press(SDLK_SPACE);
    RunTo(PLAY_RESULT);
    Press(SDLK_n);
}

int main(int argc, char* argv[])
{
    srand((unsigned)getpid());
    realfps = 15;
    const char* mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "--turns") == 0 || strcmp(mode, "--settings") == 0) {
        // As start-up loads them and sets the hooks.
        LoadSettings();
        LoadStatistics(true);
        SettingsChanged = SaveSettings;
        HandPaid = Counted;
        fflush(stdout);
        if (mode[2] == 's') {
            fputs(PrintSettings("", settings).c_str(), stdout);
            return 0;
        }
        InitGAME();
        applicationstatus = SCREEN_TABLE;
        for (int c; (c = getchar()) != EOF;)
            if (c == '\n') {
                int before = paidHands;
                PlayHand();
                if (paidHands == before)
                    fprintf(stderr, "no hand paid\n");
                fflush(stdout);
                Say("saved\n", 6);
            }
        return 0;
    }
    LoadStatistics(true);
    HandPaid = Paid;
    InitGAME();
    applicationstatus = SCREEN_TABLE;
    for (;;)
        PlayHand();
}
