// Draws the table in the states a player meets and saves each frame as a BMP, for the README's pictures.
// Every frame is the game's own draw pass over a table state set up here; nothing is drawn by this file.
#include <GL/gl.h>
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "advisor/strategy.h"
#include "advisor/trainer.h"
#include "app/loop.h"
#include "app/menu.h"
#include "app/persist.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/strategyscreen.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/view.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"

static std::string outdir = ".";

// Two frames of the current screen (the first lets the state handlers settle), then the picture.
static void Shoot(const char* name)
{
    for (int i = 0; i < 2; i++) {
        glClear(GL_DEPTH_BUFFER_BIT);
        RunScreen();
    }
    SDL_Surface* shot = SDL_CreateRGBSurface(SDL_SWSURFACE, WINDOW_WIDTH, WINDOW_HEIGHT, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    unsigned char row[WINDOW_WIDTH * 3];
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, shot->pixels);
    for (int y = 0; y < WINDOW_HEIGHT / 2; y++) {  // GL's first row is the bottom one
        unsigned char* a = (unsigned char*)shot->pixels + y * shot->pitch;
        unsigned char* b = (unsigned char*)shot->pixels + (WINDOW_HEIGHT - 1 - y) * shot->pitch;
        memcpy(row, a, sizeof(row));
        memcpy(a, b, sizeof(row));
        memcpy(b, row, sizeof(row));
    }
    SDL_SaveBMP(shot, (outdir + "/" + name + ".bmp").c_str());
    SDL_FreeSurface(shot);
    SDL_GL_SwapBuffers();
}

static void Deal(const int (&ids)[5], float tilt)
{
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        cardFLYING[i] = NO_CARD;
        HOLDcard[i] = 0;
        flycardRotate[i] = tilt * ((i * 37) % 7 - 3);
    }
}

static void Point(float x, float y)
{
    Mousex = x;
    Mousey = y;
    mouseclick = 0;
}

int main(int argc, char* argv[])
{
    if (argc > 1)
        outdir = argv[1];
    InitLanguage();
    InitFMOD();
    if (int failure = OpenGameWindow())
        return failure;
    loadgraphic();
    InitGAME();
    realfps = 60;
    cyclefader = 40;
    // what the game derives beside the play, derived here before the pictures that show it
    for (int game = 0; game < GAME_COUNT; game++)
        VolatilityOf(game);
    ChartOf(GAME_MARVOLET, MAX_BET);

    applicationstatus = SCREEN_INFO;
    Point(-100, -100);
    Shoot("info");

    applicationstatus = SCREEN_TABLE;
    credits = 97;
    bet = 3;
    Point(BETONE_X, BETONE_Y);
    Shoot("staking");

    // jack of hearts, jack of spades, 4 of clubs, 9 of diamonds, king of hearts
    Deal({ 24, 37, 43, 9, 26 }, 0.3f);
    credits = 95;
    bet = 5;
    gameSTATUS = PLAY_HOLDING;
    HOLDcard[1] = HOLDcard[2] = 1;
    Point(PLACE_X[3], PLACE_Y);
    Shoot("holding");

    // a full house of jacks over fours, paid at a stake of 5
    Deal({ 24, 37, 43, 11, 4 }, 0.3f);
    credits = 95;
    bet = lastbet = 5;  // the stake the deal would have kept, lighting its column at the result
    gameSTATUS = PLAY_EVALUATION;
    Point(-100, -100);
    Shoot("paid");

    // the trainer on: the jacks let go for the king at a stake of 5, judged at the draw, then the hand that came
    Deal({ 24, 37, 43, 9, 26 }, 0.3f);
    ToggleTrainer();
    credits = 90;
    bet = lastbet = 5;
    gameSTATUS = PLAY_HOLDING;
    HOLDcard[5] = 1;
    TrainerDraw();
    Deal({ 7, 31, 45, 20, 26 }, 0.3f);
    gameSTATUS = PLAY_EVALUATION;
    Shoot("trainer");
    ToggleTrainer();

    // the warning before a draw: the jacks let go for the king, the first draw press held back
    Deal({ 24, 37, 43, 9, 26 }, 0.3f);
    SetSetting(&Settings::drawwarning, 1);
    credits = 90;
    bet = lastbet = 5;
    gameSTATUS = PLAY_HOLDING;
    HOLDcard[5] = 1;
    WarnBeforeDraw();
    Point(-100, -100);
    Shoot("warning");
    TrainerDraw();
    SetSetting(&Settings::drawwarning, 0);

    // the last credit lost on a hand of nothing
    Deal({ 2, 17, 34, 48, 10 }, 0.3f);
    credits = 0;
    bet = lastbet = 1;
    gameSTATUS = PLAY_EVALUATION;
    Shoot("gameover");

    // each other game: its info screen, and a hand only its own pay table pays as it does, at a stake of 5
    // the first table of each family, the game the game key lands on
    constexpr int FAMILY_FIRSTS = 5;
    static const int paid[FAMILY_FIRSTS][5] = {
        {},
        { 9, 50, 39, 51, 23 },   // 9 to king, a straight only where every run is one
        { 3, 16, 29, 42, 39 },   // four 3s
        { 1, 14, 27, 40, 28 },   // four aces with a 2 for a kicker
        { 18, 41, 20, 28, 21 },  // two deuces and 5 7 8 of hearts: a straight flush
    };
    for (int game = GAME_MARVOLET + 1; game < FAMILY_FIRSTS; game++) {
        InitGAME();
        SetSetting(&Settings::game, game);
        std::string key = gameTABLE[game].key;
        applicationstatus = SCREEN_INFO;
        Point(-100, -100);
        Shoot(("info-" + key).c_str());
        applicationstatus = SCREEN_TABLE;
        Deal(paid[game], 0.3f);
        credits = 95;
        bet = lastbet = 5;
        gameSTATUS = PLAY_EVALUATION;
        cyclefader = 40;  // the winning row in its lit phase
        Shoot(("paid-" + key).c_str());
    }
    SetSetting(&Settings::game, GAME_MARVOLET);

    // the strategy chart's screen of three games, the first page; the second of the last
    const char* const charted[] = { "marvolet", "jacks-9-6", "deuces-full" };
    for (const char* key : charted) {
        int game = GameByKey(key);
        if (game < 0)
            continue;
        InitGAME();
        SetSetting(&Settings::game, game);
        ChartOf(game, MAX_BET);
        VolatilityOf(game);
        applicationstatus = SCREEN_STRATEGY;
        StrategyEnter();
        Point(-100, -100);
        Shoot(game == GAME_MARVOLET ? "strategy" : ("strategy-" + std::string(key)).c_str());
    }
    strategypage = 1;
    Shoot("strategy-deuces-full-2");
    InitGAME();
    SetSetting(&Settings::game, GAME_MARVOLET);
    // the menu, its rows sharing its room
    applicationstatus = SCREEN_MENU;
    MenuEnter();
    Shoot("menu");

    // the statistics screen: a session of 40 hands beside a lifetime of 2,500, the trainer on now and then
    GameStats& life = GameSection(lifetime, GameKey());
    GameStats& run = GameSection(runfile, GameKey());
    const uint64_t lifeEnds[HAND_COUNT] = { 1372, 534, 322, 187, 14, 27, 29, 13, 1, 1 };
    const uint64_t runEnds[HAND_COUNT] = { 22, 9, 4, 3, 0, 1, 1, 0, 0, 0 };
    for (int h = 0; h < HAND_COUNT; h++) {
        life.ends[h] = lifeEnds[h];
        run.ends[h] = runEnds[h];
    }
    life.hands = 2500, life.staked = 11380, life.stakedTop = 9900, life.paid = 10874, life.longestRun = 7;
    life.best = HAND_ROYAL_FLUSH, life.bestWhen = 1796000000;
    life.judged = 800, life.bestHolds = 694, life.lostMilli = 131250;
    run.hands = 40, run.staked = 200, run.stakedTop = 200, run.paid = 187, run.longestRun = 4;
    run.best = HAND_FULL_HOUSE, run.bestWhen = 1797000000;
    run.judged = 40, run.bestHolds = 36, run.lostMilli = 4870;
    applicationstatus = SCREEN_TABLE;
    ChangeScreen(SCREEN_STATS);
    Shoot("statistics");

    // the menu over the table between hands, the pointer on its volume row
    applicationstatus = SCREEN_TABLE;
    gameSTATUS = PLAY_STAKING;
    bet = 0;
    ChangeScreen(SCREEN_MENU);
    Point(300, MENU_TOP + MENU_PITCH * (MENU_VOLUME + 0.5f));
    Shoot("menu");

    // new game asked for in the middle of a hand: the message line asks for the second click
    applicationstatus = SCREEN_TABLE;
    Deal({ 24, 37, 43, 9, 26 }, 0.3f);
    credits = 104;
    bet = 5;
    gameSTATUS = PLAY_HOLDING;
    HOLDcard[1] = HOLDcard[2] = 1;
    confirming = CTL_NEWGAME;
    confirmLeft = CONFIRM_SECONDS;
    Point(339, 490);
    Shoot("confirm");
    confirming = -1;

    // the speed steps' marks, the second with the pointer on it and its label; the volume turned down
    SetSetting(&Settings::speed, 2);
    Point(-100, -100);
    Shoot("speed2");
    SetSetting(&Settings::speed, 3);
    SetSetting(&Settings::volume, 5);
    Point(530, 92);
    Shoot("speed3");

    // every mark on the info screen, dimmed with the table under the veil
    SetSetting(&Settings::soundON, 0);
    ToggleTrainer();
    applicationstatus = SCREEN_INFO;
    Point(-100, -100);
    Shoot("info-marks");

    SDL_Quit();
    return 0;
}
