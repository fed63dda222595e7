// A soak by hand, never a test: the game's own frame loop in this process, played at random through the X server
// (clicks, drags, keys, F11) by xdotool while every frame is audited: each hand paid what an evaluation of its own
// says, credits conserved, memory flat. Run under a window manager on the sanitized build:
//     tools/soak-run SECONDS        (or: marvolet-soak SECONDS, with DISPLAY set and a window manager running)
#include <SDL.h>
#include <SDL_syswm.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/loop.h"
#include "app/screens.h"
#include "app/startup.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/layout.h"
#include "../tests/memory_sampler.h"

extern char** environ;

static std::atomic<bool> stopping{ false };
static std::atomic<long> actions{ 0 };

static void Run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0)
        waitpid(pid, nullptr, 0);
}

// Presses never start on quit or the web page; a drag may end anywhere.
static void Player(unsigned long window, unsigned seed)
{
    std::mt19937 rng(seed);
    auto random = [&](int n) { return (int)(rng() % n); };
    std::string w = std::to_string(window);
    static const char* const keys[] = { "b", "m", "space", "Return", "1", "2", "3", "4", "5", "h", "t", "s", "n",
                                        "i", "F11", "Escape", "KP_3", "x" };
    while (!stopping) {
        int x = random(640), y = random(512);
        if (y > 460 && x > 395)
            y = random(460);
        // Mostly what the play waits for, so that many hands are played; the rest at random.
        int wanted[PLAY_STATE_COUNT][2] = {};
        wanted[PLAY_STAKING][0] = (int)BETONE_X, wanted[PLAY_STAKING][1] = (int)BETONE_Y;  // bet one
        wanted[PLAY_HOLDING][0] = (int)DEAL_X, wanted[PLAY_HOLDING][1] = (int)DEAL_Y;      // draw
        wanted[PLAY_RESULT][0] = (int)NEXT_X, wanted[PLAY_RESULT][1] = (int)NEXT_Y;        // next hand
        wanted[PLAY_GAME_OVER][0] = 339, wanted[PLAY_GAME_OVER][1] = 480;  // new game
        int state = gameSTATUS;
        if (state == PLAY_STAKING && random(3) == 0)
            x = (int)MAXBET_X, y = (int)MAXBET_Y;  // maximum stake
        else if (state == PLAY_HOLDING && random(2) == 0)
            x = (int)PLACE_X[1 + random(5)], y = (int)(PLACE_Y - PLACE_HALF_H) + 10 + random(100);  // a hold
        else if (wanted[state][0] != 0 && random(3) != 0)
            x = wanted[state][0], y = wanted[state][1];
        if (applicationstatus == SCREEN_INFO)
            x = 320, y = 256;
        int kind = random(100);
        if (kind < 60) {
            Run({ "xdotool", "mousemove", "--window", w, std::to_string(x), std::to_string(y), "click", "1" });
        } else if (kind < 75) {
            Run({ "xdotool", "mousemove", "--window", w, std::to_string(x), std::to_string(y), "mousedown", "1",
                  "mousemove", "--window", w, std::to_string(random(700)), std::to_string(random(560)), "mouseup",
                  "1" });
        } else if (kind < 97) {
            Run({ "xdotool", "key", "--window", w, keys[random(sizeof(keys) / sizeof(keys[0]) - 2)] });
        } else {
            Run({ "xdotool", "key", "--window", w, random(2) ? "F11" : "Escape" });
        }
        actions++;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random(120)));
    }
}

// This soak's own evaluation: ace-to-five and ten-to-ace are the only straights, as the game's rules have it.
static Hand OwnClass(const int ids[5])
{
    int count[14] = {}, suits[5] = {};
    for (int i = 0; i < 5; i++) {
        count[cardKIND[ids[i]]]++;
        suits[cardCOLOR[ids[i]]]++;
    }
    bool flush = suits[cardCOLOR[ids[0]]] == 5;
    bool low = count[1] && count[2] && count[3] && count[4] && count[5];
    bool high = count[1] && count[10] && count[11] && count[12] && count[13];
    int pairs = 0, three = 0, four = 0, highPair = 0;
    for (int r = 1; r <= 13; r++) {
        pairs += count[r] == 2;
        three += count[r] == 3;
        four += count[r] == 4;
        highPair += count[r] == 2 && (r == 1 || r >= 11);
    }
    if (flush && high)
        return HAND_ROYAL_FLUSH;
    if (flush && low)
        return HAND_STRAIGHT_FLUSH;
    if (four)
        return HAND_FOUR;
    if (three && pairs)
        return HAND_FULL_HOUSE;
    if (flush)
        return HAND_FLUSH;
    if (low || high)
        return HAND_STRAIGHT;
    if (three)
        return HAND_THREE;
    if (pairs == 2)
        return HAND_TWO_PAIRS;
    if (highPair)
        return HAND_HIGH_PAIR;
    return HAND_NOTHING;
}

int main(int argc, char* argv[])
{
    double seconds = argc > 1 ? atof(argv[1]) : 60;
    // The preload is the soak's own: xdotool runs without it.
    unsetenv("LD_PRELOAD");
    InitLanguage();
    InitFMOD();
    if (OpenGameWindow() != 0)
        return 2;
    framePeriod = FramePeriodFor(NULL);
    done = 0;
    ChangeScreen(SCREEN_LOAD);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0)
        return 2;
    std::thread player(Player, (unsigned long)info.info.x11.window, (unsigned)time(NULL));

    long frames = 0, hands = 0, newGames = 0, faults = 0, fullScreens = 0;
    long wins[HAND_COUNT] = {};
    int stake = 0, lastTotal = -1, lastFull = 0;
    std::vector<MemorySample> samples;
    auto start = std::chrono::steady_clock::now(), nextSample = start;
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
        int before = gameSTATUS;
        RunFrame();
        frames++;
        if (before == PLAY_STAKING && gameSTATUS != PLAY_STAKING && gameSTATUS != PLAY_TABLE_CLEARED)
            stake = bet;
        int total = credits + bet;
        // A hand is scored in the frame the play passes the evaluation, even when the next hand is asked for in
        // that same frame (the result then lasts no frame at all).
        bool scored = before >= PLAY_UNHELD_LIFTED && before <= PLAY_EVALUATION && gameSTATUS >= PLAY_RESULT;
        if (scored) {
            hands++;
            int ids[5];
            for (int i = 0; i < 5; i++)
                ids[i] = cardonTABLE[i + 1] - SLOT_BACK;
            Hand own = OwnClass(ids);
            wins[own]++;
            int pay = GamePay(GAME_MARVOLET, own, stake);
            if (creditwon != pay || total != lastTotal - stake + pay || stake < 1 || stake > MAX_BET) {
                faults++;
                printf("FAULT hand %ld: class %d stake %d paid %d (own %d), total %d -> %d\n", hands, (int)own, stake,
                       creditwon, pay, lastTotal, total);
            }
        } else if (lastTotal >= 0 && total != lastTotal) {
            if (credits == 100 && bet == 0) {
                newGames++;
            } else {
                faults++;
                printf("FAULT frame %ld: credits %d + bet %d = %d, was %d, state %d\n", frames, credits, bet, total,
                       lastTotal, (int)gameSTATUS);
            }
        }
        lastTotal = total;
        if (settings.fullscreen && !lastFull)
            fullScreens++;
        lastFull = settings.fullscreen;
        if (std::chrono::steady_clock::now() >= nextSample) {
            samples.push_back(SampleMemory());
            nextSample += std::chrono::seconds(10);
            if (samples.size() % 6 == 1)
                printf("at %3zu s: %ld hands, heap in use %ld kB, resident %ld kB\n", (samples.size() - 1) * 10, hands,
                       samples.back().heapInUseKB, samples.back().residentKB);
        }
    }
    stopping = true;
    player.join();
    int quitBy = done;
    samples.push_back(SampleMemory());

    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t tenth = std::max<size_t>(1, samples.size() / 10);
    long heapFirst = samples[0].heapInUseKB, heapLast = samples.back().heapInUseKB;
    long rssWarm = 0, rssLate = 0;
    for (size_t i = 0; i < samples.size(); i++) {
        if (i < tenth)
            heapFirst = std::min(heapFirst, samples[i].heapInUseKB), rssWarm = std::max(rssWarm, samples[i].residentKB);
        if (i + tenth >= samples.size())
            heapLast = std::min(heapLast, samples[i].heapInUseKB), rssLate = std::max(rssLate, samples[i].residentKB);
    }
    printf("soak: %.0f s, %ld frames, %ld actions, %ld hands, %ld new games, %ld times full screen, %ld faults%s\n",
           wall, frames, actions.load(), hands, newGames, fullScreens, faults, quitBy ? " (ended: done set)" : "");
    printf("hands by class:");
    for (int c = 0; c < HAND_COUNT; c++)
        printf(" %ld", wins[c]);
    printf("\nmemory: heap in use %ld kB least in the first tenth, %ld kB least in the last; resident %ld kB most in "
           "the first tenth, %ld kB most in the last; %zu samples\n",
           heapFirst, heapLast, rssWarm, rssLate, samples.size());
    FSOUND_Close();
    SDL_Quit();
    return faults == 0 && !quitBy ? 0 : 1;
}
