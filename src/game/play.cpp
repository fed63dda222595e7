// The play state machine and the table's controls: hit tests and actions, no drawing.
#include "game/play.h"

#include "app/loop.h"
#include "app/timing.h"
#include "game/evaluate.h"
#include "game/table.h"
#include "platform/web.h"
#include "sound/sound.h"

// Moves a hand from staking to payout, frame by frame, and turns clicks into changes of that
// state. gameSTATUS links the two halves: PlayStateHandlers advances it and sets but1 to but4,
// then the click functions read those flags in the same frame and may set a new state, whose
// handler runs in the next. The handlers are separate ifs in rising order, so a state that ends
// lets the following one run at once. Cards pass between cardonTABLE and cardFLYING, where -1
// means none and 200 a back.
int but1 = 0;
int but2 = 0;
int but3 = 0;
int but4 = 0;

// Click rectangles of the controls, bounds excluded, in Control order.
static const struct { float left, right, top, bottom; } controlRect[CTL_COUNT] = {
    { 283, 395, 467, 513 },  // new game
    { 403, 515, 467, 513 },  // quit
    { 523, 635, 467, 513 },  // web page
    { 348, 416, 360, 428 },  // deal / draw
    { 128, 196, 347, 415 },  // bet one
    { 224, 292, 360, 428 },  // maximum stake
    { 444, 512, 360, 428 },  // next hand
    { 591, 627, 330, 366 },  // info
};

// Entry 0 only fills the gap, as places count from 1. Centres lie 113 apart and PlaceHovered
// reaches 50 to each side, so neighbours do not overlap: place 1 ends at 144, place 2 begins at
// 157.
const float placeX[6] = { 0, 94, 207, 320, 433, 546 };

// Subtracting 40 lets the tilt fall to either side, and f sets its size: a Random result of 60
// gives 2 degrees at f 0.1 and 1 degree at 0.05.
static void NewTilt(int i, float f)
{
    flycardRotate[i] = (Random(80) - 40) * f;
}

static void DealSounds()
{
    Play_Sound(5, 10, 255, 20000);
    Play_Sound(5, 10, 0, 18000);
}

// Backs come down to the row (states 2 and 10).
static void FlyDown(int next)
{
    Flyingposition = Flyingposition + vitessfps(400);
    if (Flyingposition > 0) {
        Flyingposition = 0;
        gameSTATUS = next;
    }
}

// Backs narrow to nothing (states 3 and 11).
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
    // Cleared first so that a flag lasts only for the frame whose handler sets it.
    but1 = 0;
    but2 = 0;
    but3 = 0;
    but4 = 0;

    if (gameSTATUS == 0) {
        but1 = 1;
        if (credits > 4)
            but2 = 1;
        if (bet > 0)
            but3 = 1;
        // A full stake deals without a click on deal.
        if (bet == 5)
            gameSTATUS = 1;
        showtextID = 2;
    }
    if (gameSTATUS == 1) {
        showtextID = 0;
        for (int i = 1; i <= 5; i++) {
            cardFLYING[i] = 200;
            NewTilt(i, 0.05f);
        }
        gameSTATUS = 2;
        Flyingposition = -300;
        cardflipX = 1;
    }
    if (gameSTATUS == 2)
        FlyDown(3);
    if (gameSTATUS == 3)
        TurnAway(4);
    if (gameSTATUS == 4) {
        for (int i = 1; i <= 5; i++) {
            // Advancing before the read leaves takeposition on the last card taken, so the
            // replacements in state 12 go on from there; a hand takes at most ten cards.
            takeposition += 1;
            cardFLYING[i] = 200 + ShuffledCARDS_ID[takeposition];
            NewTilt(i, 0.1f);
        }
        gameSTATUS = 5;
        DealSounds();
    }
    if (gameSTATUS == 5) {
        cardflipX = cardflipX + vitessfps(5);
        if (cardflipX > 1) {
            cardflipX = 1;
            gameSTATUS = 6;
        }
    }
    if (gameSTATUS == 6) {
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = cardFLYING[i];
            cardFLYING[i] = -1;
            HOLDcard[i] = 0;
        }
        gameSTATUS = 7;
        Play_Sound(0, 150, 127, 30000);
    }
    if (gameSTATUS == 7) {
        but3 = 1;
        showtextID = 1;
    }
    if (gameSTATUS == 8) {
        showtextID = 0;
        // Held cards stay in cardonTABLE and get -1 in flight, which keeps states 9 to 13 from
        // touching them. HOLDcard is cleared only after this loop has read it.
        for (int i = 1; i <= 5; i++) {
            if (HOLDcard[i] == 0) {
                cardFLYING[i] = cardonTABLE[i];
                cardonTABLE[i] = -1;
            } else {
                cardFLYING[i] = -1;
            }
        }
        Flyingposition = 0;
        gameSTATUS = 9;
        for (int i = 1; i <= 5; i++)
            HOLDcard[i] = 0;
    }
    if (gameSTATUS == 9) {
        Flyingposition = Flyingposition - vitessfps(800);
        if (Flyingposition < -300) {
            Flyingposition = -300;
            gameSTATUS = 10;
            for (int i = 1; i <= 5; i++) {
                if (cardFLYING[i] != -1) {
                    cardFLYING[i] = 200;
                    NewTilt(i, 0.1f);
                }
            }
        }
    }
    if (gameSTATUS == 10)
        FlyDown(11);
    if (gameSTATUS == 11)
        TurnAway(12);
    if (gameSTATUS == 12) {
        for (int i = 1; i <= 5; i++) {
            // 200 marks a place whose card flew out; held places are at -1 and take nothing from
            // the deck.
            if (cardFLYING[i] == 200) {
                takeposition += 1;
                cardFLYING[i] = 200 + ShuffledCARDS_ID[takeposition];
                NewTilt(i, 0.1f);
            }
        }
        gameSTATUS = 13;
        DealSounds();
    }
    if (gameSTATUS == 13) {
        cardflipX = cardflipX + vitessfps(5);
        if (cardflipX > 1) {
            for (int i = 1; i <= 5; i++) {
                if (cardFLYING[i] > 200)
                    cardonTABLE[i] = cardFLYING[i];
                cardFLYING[i] = -1;
            }
            cardflipX = 1;
            gameSTATUS = 14;
        }
    }
    if (gameSTATUS == 14) {
        gameSTATUS = 15;
        TestBoard();
    }
    if (gameSTATUS == 15) {
        but4 = 1;
        // TestBoard has already run, so a hand that pays out of an empty balance does not end the
        // game.
        if (credits <= 0)
            gameSTATUS = 17;
    }
    if (gameSTATUS == 16) {
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = -1;
            cardFLYING[i] = -1;
        }
        ShuffleCARDS();
        // State 0's test has already passed in this frame, so staking starts in the next.
        gameSTATUS = 0;
    }
    if (gameSTATUS == 17) {
        // Needed because state 15 may have set but4 and moved here within the same frame.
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
    return Mousex > controlRect[control].left && Mousex < controlRect[control].right
        && Mousey > controlRect[control].top && Mousey < controlRect[control].bottom;
}

bool ControlEnabled(int control)
{
    switch (control) {
    case CTL_NEWGAME:
    case CTL_QUIT:
    case CTL_WEB:
    case CTL_INFO:
        return true;
    case CTL_DEAL: return but3 == 1;
    case CTL_BETONE: return but1 == 1;
    case CTL_MAXBET: return but2 == 1;
    case CTL_NEXT: return but4 == 1;
    default: return false;
    }
}

void ControlClick(int control)
{
    // The rectangles do not overlap, so one click reaches at most one control.
    if (!ControlEnabled(control) || !ControlHovered(control) || mouseclick != 1)
        return;

    switch (control) {
    case CTL_NEWGAME:
        InitGAME();
        Play_Sound(6, 150, 127, 10000);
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
        if (bet > 0 && gameSTATUS == 0)
            gameSTATUS = 1;
        if (gameSTATUS == 7)
            gameSTATUS = 8;
        break;
    case CTL_BETONE:
        if (bet <= 4 && credits >= 1) {
            credits -= 1;
            bet += 1;
            Play_Sound(6, 150, 127, 30000);
        }
        break;
    case CTL_MAXBET:
        if (bet <= 4 && credits > 4) {
            // Tops the stake up and charges the difference: with 10 credits and bet 2, credits
            // become 7 and bet 5. The test above asks for more than 4 credits whatever is already
            // staked.
            credits = credits + bet - 5;
            bet = 5;
            Play_Sound(6, 150, 127, 30000);
            Play_Sound(6, 50, 127, 10000);
        }
        break;
    case CTL_NEXT:
        gameSTATUS = 16;
        break;
    case CTL_INFO:
        applicationstatus = 2;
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
    // PlaceHovered comes before the cardonTABLE read because it turns away places outside 1 to 5.
    if (gameSTATUS != 7 || !PlaceHovered(place) || cardonTABLE[place] == -1 || mouseclick != 1)
        return;
    HOLDcard[place] = 1 - HOLDcard[place];
    Play_Sound(0, 150, 127, 40000);
}

void PlayControls()
{
    for (int control = 0; control < CTL_COUNT; control++)
        ControlClick(control);
    for (int place = 1; place <= 5; place++)
        PlaceClick(place);
}
