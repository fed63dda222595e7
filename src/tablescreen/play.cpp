// The play state machine and the table's controls: hit tests and actions, no drawing.
#include "tablescreen/play.h"

#include "base/keys.h"
#include "app/loop.h"
#include "base/timing.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "advisor/trainer.h"
#include "platform/web.h"
#include "sound/sound.h"

int but1 = 0;
int but2 = 0;
int but3 = 0;
int but4 = 0;

int lastbet = 0;
int keystake = -1;

const ControlSpec ControlTable[CTL_COUNT] = {
    { 283, 395, 467, 513, 339, 480, SLOT_NEWGAME, LOOK_MENU_GLOWING, nullptr },
    { 403, 515, 467, 513, 459, 480, SLOT_QUIT, LOOK_MENU, nullptr },
    { 523, 635, 467, 513, 579, 480, SLOT_WEB, LOOK_MENU, nullptr },
    { 348, 416, 360, 428, 382, 394, SLOT_DEAL, LOOK_PLAY, &but3 },    // deal / draw
    { 128, 196, 347, 415, 162, 381, SLOT_BETONE, LOOK_PLAY, &but1 },
    { 224, 292, 360, 428, 258, 394, SLOT_MAXBET, LOOK_PLAY, &but2 },  // maximum stake
    { 444, 512, 360, 428, 478, 381, SLOT_NEXT, LOOK_PLAY, &but4 },    // next hand
    { 591, 627, 330, 366, 609, 348, SLOT_INFO_BUTTON, LOOK_INFO, nullptr },
};

const float placeX[6] = { 0, 94, 207, 320, 433, 546 };

static void NewTilt(int i, float f)
{
    flycardRotate[i] = (Random(80) - 40) * f;
}

static void DealSounds()
{
    Play_Sound(SAMPLE_FLIGHT, 10, 255, 20000);
    Play_Sound(SAMPLE_FLIGHT, 10, 0, 18000);
}

// Each place whose flight is a back (every place, or only those) takes the next card of the deck.
static void TakeCards(bool backsOnly)
{
    for (int i = 1; i <= 5; i++) {
        if (backsOnly && cardFLYING[i] != SLOT_BACK)
            continue;
        takeposition += 1;
        cardFLYING[i] = SLOT_BACK + ShuffledCARDS_ID[takeposition];
        NewTilt(i, 0.1f);
    }
}

// Backs come down to the row (both falls).
static void FlyDown(int next)
{
    Flyingposition = Flyingposition + vitessfps(400);
    if (Flyingposition > 0) {
        Flyingposition = 0;
        gameSTATUS = next;
    }
}

// Backs narrow to nothing (both turns).
static void TurnAway(int next)
{
    cardflipX = cardflipX - vitessfps(5);
    if (cardflipX < 0) {
        cardflipX = 0;
        gameSTATUS = next;
    }
}

void PlayStateHandlers()
{
    but1 = 0;
    but2 = 0;
    but3 = 0;
    but4 = 0;

    if (gameSTATUS == PLAY_STAKING) {
        but1 = 1;
        if (credits >= MAX_BET)
            but2 = 1;
        if (bet > 0)
            but3 = 1;
        if (bet == MAX_BET)
            gameSTATUS = PLAY_DEAL_BEGINS;
        showtextID = MSG_DEAL;
    }
    if (gameSTATUS == PLAY_DEAL_BEGINS) {
        lastbet = bet;
        showtextID = MSG_NONE;
        for (int i = 1; i <= 5; i++) {
            cardFLYING[i] = SLOT_BACK;
            NewTilt(i, 0.05f);
        }
        gameSTATUS = PLAY_BACKS_FALL;
        Flyingposition = -300;
        cardflipX = 1;
    }
    if (gameSTATUS == PLAY_BACKS_FALL)
        FlyDown(PLAY_BACKS_TURN);
    if (gameSTATUS == PLAY_BACKS_TURN)
        TurnAway(PLAY_FIVE_TAKEN);
    if (gameSTATUS == PLAY_FIVE_TAKEN) {
        TakeCards(false);
        gameSTATUS = PLAY_FACES_TURN;
        DealSounds();
    }
    if (gameSTATUS == PLAY_FACES_TURN) {
        cardflipX = cardflipX + vitessfps(5);
        if (cardflipX > 1) {
            cardflipX = 1;
            gameSTATUS = PLAY_CARDS_LAID;
        }
    }
    if (gameSTATUS == PLAY_CARDS_LAID) {
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = cardFLYING[i];
            cardFLYING[i] = NO_CARD;
            HOLDcard[i] = 0;
        }
        gameSTATUS = PLAY_HOLDING;
        Play_Sound(SAMPLE_HOLD, 150, 127, 30000);
    }
    if (gameSTATUS == PLAY_HOLDING) {
        but3 = 1;
        showtextID = MSG_HOLD;
    }
    if (gameSTATUS == PLAY_UNHELD_LIFTED) {
        TrainerDraw();
        showtextID = MSG_NONE;
        for (int i = 1; i <= 5; i++) {
            if (HOLDcard[i] == 0) {
                cardFLYING[i] = cardonTABLE[i];
                cardonTABLE[i] = NO_CARD;
            } else {
                cardFLYING[i] = NO_CARD;
            }
        }
        Flyingposition = 0;
        gameSTATUS = PLAY_UNHELD_FLY_OUT;
        for (int i = 1; i <= 5; i++)
            HOLDcard[i] = 0;
    }
    if (gameSTATUS == PLAY_UNHELD_FLY_OUT) {
        Flyingposition = Flyingposition - vitessfps(800);
        if (Flyingposition < -300) {
            Flyingposition = -300;
            gameSTATUS = PLAY_NEW_BACKS_FALL;
            for (int i = 1; i <= 5; i++) {
                if (cardFLYING[i] != NO_CARD) {
                    cardFLYING[i] = SLOT_BACK;
                    NewTilt(i, 0.1f);
                }
            }
        }
    }
    if (gameSTATUS == PLAY_NEW_BACKS_FALL)
        FlyDown(PLAY_NEW_BACKS_TURN);
    if (gameSTATUS == PLAY_NEW_BACKS_TURN)
        TurnAway(PLAY_REPLACEMENTS_TAKEN);
    if (gameSTATUS == PLAY_REPLACEMENTS_TAKEN) {
        TakeCards(true);
        gameSTATUS = PLAY_REPLACEMENTS_TURN;
        DealSounds();
    }
    if (gameSTATUS == PLAY_REPLACEMENTS_TURN) {
        cardflipX = cardflipX + vitessfps(5);
        if (cardflipX > 1) {
            for (int i = 1; i <= 5; i++) {
                if (cardFLYING[i] > SLOT_BACK)
                    cardonTABLE[i] = cardFLYING[i];
                cardFLYING[i] = NO_CARD;
            }
            cardflipX = 1;
            gameSTATUS = PLAY_EVALUATION;
        }
    }
    if (gameSTATUS == PLAY_EVALUATION) {
        gameSTATUS = PLAY_RESULT;
        TestBoard();
        TrainerPaid(creditwon);
    }
    if (gameSTATUS == PLAY_RESULT) {
        but4 = 1;
        if (credits <= 0)
            gameSTATUS = PLAY_GAME_OVER;
    }
    if (gameSTATUS == PLAY_TABLE_CLEARED) {
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = NO_CARD;
            cardFLYING[i] = NO_CARD;
        }
        ShuffleCARDS();
        gameSTATUS = PLAY_STAKING;
    }
    if (gameSTATUS == PLAY_GAME_OVER) {
        but1 = 0;
        but2 = 0;
        but3 = 0;
        but4 = 0;
    }
}

bool ControlHovered(int control)
{
    if (control < 0 || control >= CTL_COUNT)
        return false;
    const ControlSpec& c = ControlTable[control];
    return Mousex > c.left && Mousex < c.right && Mousey > c.top && Mousey < c.bottom;
}

bool ControlEnabled(int control)
{
    if (control < 0 || control >= CTL_COUNT)
        return false;
    const int* flag = ControlTable[control].flag;
    return flag == nullptr || *flag == 1;
}

void ControlClick(int control)
{
    if (ControlHovered(control) && mouseclick == 1)
        ControlPress(control);
}

void ControlPress(int control)
{
    if (!ControlEnabled(control))
        return;

    switch (control) {
    case CTL_NEWGAME:
        InitGAME();
        Play_Sound(SAMPLE_CLICK, 150, 127, 10000);
        break;
    case CTL_QUIT:
        done = 1;
        break;
    case CTL_WEB:
        OpenWebPage(WebPageAddress());
        // Nothing else under the pointer may respond in the frame the page was asked for.
        Mousex = -100;
        break;
    case CTL_DEAL:
        if (bet > 0 && gameSTATUS == PLAY_STAKING)
            gameSTATUS = PLAY_DEAL_BEGINS;
        if (gameSTATUS == PLAY_HOLDING)
            gameSTATUS = PLAY_UNHELD_LIFTED;
        break;
    case CTL_BETONE:
        if (bet < MAX_BET && credits >= 1) {
            credits -= 1;
            bet += 1;
            Play_Sound(SAMPLE_CLICK, 150, 127, 30000);
        }
        break;
    case CTL_MAXBET:
        if (bet < MAX_BET && credits >= MAX_BET) {
            credits = credits + bet - MAX_BET;
            bet = MAX_BET;
            Play_Sound(SAMPLE_CLICK, 150, 127, 30000);
            Play_Sound(SAMPLE_CLICK, 50, 127, 10000);
        }
        break;
    case CTL_NEXT:
        gameSTATUS = PLAY_TABLE_CLEARED;
        break;
    case CTL_INFO:
        applicationstatus = SCREEN_INFO;
        break;
    default:
        break;
    }
}

bool PlaceHovered(int place)
{
    if (place < 1 || place > 5)
        return false;
    return Mousex > placeX[place] - 50 && Mousex < placeX[place] + 50 && Mousey > 130 && Mousey < 280;
}

void PlaceClick(int place)
{
    if (PlaceHovered(place) && mouseclick == 1)
        PlacePress(place);
}

void PlacePress(int place)
{
    if (gameSTATUS != PLAY_HOLDING || place < 1 || place > 5 || cardonTABLE[place] == NO_CARD)
        return;
    HOLDcard[place] = 1 - HOLDcard[place];
    Play_Sound(SAMPLE_HOLD, 150, 127, 40000);
}

// One step of a repeat stake: a bet-one press a frame while the stake is short of the last one and the balance
// lasts, then the deal. A stake of MAX_BET deals by itself, which ends it too.
static void RepeatStakeStep()
{
    if (gameSTATUS != PLAY_STAKING) {
        keystake = -1;
        return;
    }
    if (!ControlEnabled(CTL_BETONE))
        return;  // the table was cleared this frame; staking opens in the next
    if (bet < keystake && credits >= 1) {
        ControlPress(CTL_BETONE);
        return;
    }
    ControlPress(CTL_DEAL);
    keystake = -1;
}

// What the key map needs to know of this table frame.
static KeyContext TableNow()
{
    KeyContext now = {};
    now.screen = applicationstatus;
    now.holding = gameSTATUS == PLAY_HOLDING;
    now.result = gameSTATUS == PLAY_RESULT;
    now.betone = ControlEnabled(CTL_BETONE);
    now.maxbet = ControlEnabled(CTL_MAXBET);
    now.deal = ControlEnabled(CTL_DEAL);
    now.next = ControlEnabled(CTL_NEXT);
    for (int i = 1; i <= 5; i++)
        if (cardonTABLE[i] != NO_CARD)
            now.cards |= 1 << (i - 1);
    now.fullscreen = fullscreen != 0;
    return now;
}

void TableKeys()
{
    int action = KeyMap(keypressed, keyrepeat != 0, TableNow());

    // Whatever the player presses or clicks next takes over from a repeat stake.
    if (keypressed != 0 || mouseclick == 1)
        keystake = -1;
    else if (keystake >= 0)
        RepeatStakeStep();

    switch (action) {
    case KEY_HOLD1: case KEY_HOLD2: case KEY_HOLD3: case KEY_HOLD4: case KEY_HOLD5:
        PlacePress(action - KEY_HOLD1 + 1);
        break;
    case KEY_DEAL: ControlPress(CTL_DEAL); break;
    case KEY_BETONE: ControlPress(CTL_BETONE); break;
    case KEY_MAXBET: ControlPress(CTL_MAXBET); break;
    case KEY_NEXT: ControlPress(CTL_NEXT); break;
    case KEY_INFO: ControlPress(CTL_INFO); break;
    case KEY_HINT: HintHolds(); break;
    case KEY_TRAINER: ToggleTrainer(); break;
    case KEY_REPEAT:
        ControlPress(CTL_NEXT);
        keystake = lastbet;
        break;
    default:
        break;
    }
}

void PlayControls()
{
    for (int control = 0; control < CTL_COUNT; control++)
        ControlClick(control);
    for (int place = 1; place <= 5; place++)
        PlaceClick(place);
}
