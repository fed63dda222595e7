// The browser's entry point: start-up as on the desktop, on one thread, with the frame loop handed to the browser's
// frame callback (the page's web/index.html gives the canvas, the full screen, the messages and the spoken
// announcements). The settings and statistics files live in the page's home folder, kept in the browser's storage.
#include <GL/glew.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <emscripten.h>

#include "app/loop.h"
#include "app/persist.h"
#include "app/reports.h"
#include "app/screens.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/view.h"
#include "platform/files.h"
#include "platform/storage.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

// The browser calls each frame when the display is due: the frame's own wait is that, not a sleep.
static void NoSleep(long long)
{
}

// What the page's live region says (Module.onAnnounce); first marks the result of a hand, said whatever came before.
EM_JS(void, Announce, (const char* text, int result), {
    if (Module.onAnnounce)
        Module.onAnnounce(UTF8ToString(text), result);
});

// The balance and the stake last told, -1 before the table shows them.
static int toldCredits = -1, toldBet = -1;

// The hook HandPaid: counted and saved as on the desktop, the save kept in the browser's storage, and the result
// told in words ("full house, you won 45 credits").
static void PaidAndKept(int hand, int stake, int paid)
{
    CountPaidHand(hand, stake, paid);
    KeepStorage();
    const GameRow& game = GameOf(settings.game);
    const char* name = hand > HAND_NOTHING && hand < HAND_COUNT && game.names[hand] ? game.names[hand] : "nothing";
    char text[160];
    if (paid > 0)
        snprintf(text, sizeof(text), "%s, you won %d credit%s.", name, paid, paid == 1 ? "" : "s");
    else
        snprintf(text, sizeof(text), "%s, no win.", name);
    Announce(text, 1);
    toldCredits = -1;
}

// The hook HandsPaid: a deal of several hands counted in its mode's section as on the desktop, kept, and its total
// told.
static void DealPaidAndKept(const int* hands, const int* paid, int count, int stake)
{
    CountPaidHands(hands, paid, count, stake);
    KeepStorage();
    int total = 0, won = 0;
    for (int h = 0; h < count; h++) {
        total += paid[h];
        won += paid[h] > 0;
    }
    char text[160];
    snprintf(text, sizeof(text), "%d hands, %d won: you won %d credit%s.", count, won, total, total == 1 ? "" : "s");
    Announce(text, 1);
    toldCredits = -1;
}

// The hook SettingsChanged: the file rewritten, then kept in the browser's storage.
static void SavedAndKept()
{
    SaveSettings();
    KeepStorage();
}

// The balance and the stake in words whenever either changes while the table waits for a stake.
static void TellTable()
{
    if (applicationstatus != SCREEN_TABLE || gameSTATUS != PLAY_STAKING)
        return;
    if (credits == toldCredits && bet == toldBet)
        return;
    char text[96];
    snprintf(text, sizeof(text), "Balance %d credits, stake %d.", credits, bet);
    Announce(text, 0);
    toldCredits = credits;
    toldBet = bet;
}

static bool firstFrameShown;

static void BrowserFrame()
{
    RunFrame();
    if (!firstFrameShown && drawnSTATUS >= 0) {
        // The loading overlay goes, and what the first picture did not need starts to load.
        firstFrameShown = true;
        EM_ASM({
            if (Module.onFirstFrame)
                Module.onFirstFrame();
        });
    }
    TellTable();
    if (!done)
        return;
    // QUIT: the sound closes and the page says the game has ended.
    emscripten_cancel_main_loop();
    FSOUND_Close();
    EM_ASM({
        if (Module.onQuit)
            Module.onQuit();
    });
}

// Whether the canvas has a WebGL context: the page checks before it loads the game, this once the window is open.
EM_JS(int, HasWebGL, (), { return typeof GLctx !== "undefined" && GLctx ? 1 : 0; });

// The page's canvas as the game's window; no icon (the page has its own) and no swap control (the browser's frame
// callback paces it). 0 when open, else the game's exit code.
static int OpenPageWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL || !HasWebGL()) {
        EM_ASM({
            if (Module.onNoWebGL)
                Module.onNoWebGL();
        });
        return 2;
    }
    InitGLState();
    glewInit();
    return 0;
}

// What the browser suite (tests/web_page_test.py) reads of the game through the page, as the native suites read
// these variables: 0 the screen, 1 the play state, 2 the balance, 3 the stake, 4 the last hand's pay, 5 the held
// places (bit 0 for place 1), 6 the speed step, 7 the game chosen, 8 the hands played in the lifetime statistics
// of the game chosen, 9 whether the trainer is on, 10 and 11 the hands the trainer judged and those played with a
// best hold, in the same statistics, 12 the hands played at once, 13 whether the double-up is offered.
extern "C" EMSCRIPTEN_KEEPALIVE int MarvoletWatch(int what)
{
    const GameStats* kept = nullptr;
    for (const StatsSection& section : lifetime.games)
        if (section.game == GameKey())
            kept = &section.stats;
    switch (what) {
    case 0:
        return applicationstatus;
    case 1:
        return gameSTATUS;
    case 2:
        return credits;
    case 3:
        return bet;
    case 4:
        return creditwon;
    case 5: {
        int held = 0;
        for (int place = 1; place <= 5; place++)
            held |= HOLDcard[place] ? 1 << (place - 1) : 0;
        return held;
    }
    case 6:
        return settings.speed;
    case 7:
        return settings.game;
    case 8:
        return kept ? (int)kept->hands : 0;
    case 9:
        return settings.trainerON;
    case 10:
        return kept ? (int)kept->judged : 0;
    case 11:
        return kept ? (int)kept->bestHolds : 0;
    case 12:
        return settings.hands;
    case 13:
        return settings.doubleup;
    default:
        return -1;
    }
}

// Whether leaving the page now gives up a hand (something staked, or cards dealt and not paid): the page then asks
// before the tab closes or reloads, as QUIT asks.
extern "C" EMSCRIPTEN_KEEPALIVE int MarvoletHandUnderWay()
{
    return HandUnderWay() ? 1 : 0;
}

// The page's reset control: the statistics file moved aside as --reset-stats does, the figures of this run and the
// lifetime cleared with it, and the change kept. 1 when reset.
extern "C" EMSCRIPTEN_KEEPALIVE int MarvoletResetStatistics()
{
    int failed = ResetStatistics();
    if (failed)
        return 0;
    lifetime = StatsFile();
    runfile = StatsFile();
    LoadStatistics(true);
    KeepStorage();
    return 1;
}

// Once the home folder is back from the browser's storage: what the player kept, the sound, the window, the loop.
static void StartGame()
{
    // A broken kept file is told once in the page (persist moves it aside and the next save replaces it).
    EM_ASM({ Module.loadingKept = true; });
    LoadSettings();
    LoadStatistics(true);
    EM_ASM({ Module.loadingKept = false; });
    // Full screen is the browser's own, never the game's window's; the page sizes the canvas at any scale.
    Settings kept = settings;
    kept.fullscreen = 0;
    kept.windowscale = 0;
    ReplaceSettings(kept);
    SettingsChanged = SavedAndKept;
    HandPaid = PaidAndKept;
    HandsPaid = DealPaidAndKept;
    // The page's audio context is made at the first click, tap or key; the samples load after the first picture.
    InitFMOD();
    if (OpenPageWindow() != 0)
        return;

    done = 0;
    MouseClick = 0;
    // Paced, so that a still screen draws nothing; the browser's frame callback keeps the time.
    framePeriod = FramePeriodFor(NULL);
    FrameSleep = NoSleep;
    ChangeScreen(SCREEN_LOAD);
    emscripten_set_main_loop(BrowserFrame, 0, 0);
}

int main()
{
    FindDataFolder();
    InitLanguage();
    srand((unsigned)time(NULL));
    // A player who asks for less motion gets the shortest flights unless a kept setting says otherwise.
    if (EM_ASM_INT({ return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; })) {
        Settings quick = settings;
        quick.speed = SPEED_STEPS;
        ReplaceSettings(quick);
    }
    OpenStorage(StartGame);
    return 0;
}
