// The double-up screen: the dealer's card, four to pick from, double again or take.
#include "tablescreen/doublescreen.h"

#include <cstdio>
#include <initializer_list>

#include "base/input.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "rules/evaluate.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/layout.h"
#include "tablescreen/modes.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

// Plays the double-up as rounds of two stages: entering stakes the win and deals, a pick settles
// the round, and then the player goes again or takes what is left. From entry to the take the
// stake lives in doubleWin and is out of credits, so both ends must move the same amount. The
// presses check the stage themselves, so keys and clicks may call them at either stage. Drawing
// reads the round's values and changes none of them.
int doubleStage = DOUBLE_PICKING;
int doubleWin = 0;
int doubleRounds = 0;
int doubleCards[DOUBLE_CARDS];
int doublePicked = 0;
int doubleOutcome = DOUBLE_PUSH;

// Leaves doubleWin alone, so the stake carries from round to round. doubleOutcome still holds the
// last round's result while picking, so test doubleStage before reading it.
static void NewRound()
{
    DealDoubleRound(doubleCards);
    doublePicked = 0;
    doubleStage = DOUBLE_PICKING;
    // Counted at the deal: the first round already reads 1.
    doubleRounds++;
    Play_Sound(SAMPLE_FLIGHT, 100, 127, 20000);
}

void DoubleEnter()
{
    // the win leaves the balance for the stake; taking it brings back what it has become
    doubleWin = creditwon;
    credits -= doubleWin;
    doubleRounds = 0;
    NewRound();
}

bool DoubleAgainOffered()
{
    // At the last round, or after a loss, taking is the only way on.
    return doubleStage == DOUBLE_SHOWN && doubleOutcome != DOUBLE_LOST && doubleRounds < DOUBLE_MOST;
}

void DoublePick(int card)
{
    // Index 0 is the dealer's card and can't be picked. The stage test also keeps one round from
    // changing doubleWin twice.
    if (doubleStage != DOUBLE_PICKING || card < 1 || card >= DOUBLE_CARDS)
        return;
    doublePicked = card;
    doubleOutcome = DoubleResult(doubleCards[0], doubleCards[card]);
    doubleWin = DoubledWin(doubleWin, (DoubleOutcome)doubleOutcome);
    doubleStage = DOUBLE_SHOWN;
    Play_Sound(doubleOutcome == DOUBLE_LOST ? SAMPLE_LOST : SAMPLE_WON, 150, 127, 30000);
}

void DoubleAgain()
{
    if (DoubleAgainOffered())
        NewRound();
}

// Also the way out after a loss, when it adds 0. With 100 in the balance and 40 at stake, credits
// become 140 and creditwon 40.
void DoubleTake()
{
    if (doubleStage != DOUBLE_SHOWN)
        return;
    credits += doubleWin;
    creditwon = doubleWin;
    // A win still in creditwon would bring the offer back at the table's result; this marks the
    // deal as done.
    DoubleOver();
    Play_Sound(SAMPLE_CLICK, 100, 127, 20000);
    Request(REQUEST_TABLE);
}

void DoubleKey()
{
    KeyContext now = {};
    now.screen = SCREEN_TABLE;
    now.holding = doubleStage == DOUBLE_PICKING;
    // Bits 1 to 4 stand for places 2 to 5; bit 0, the dealer's place, stays clear.
    now.cards = 0x1e;  // the places of the four face down
    now.deal = DoubleAgainOffered();
    now.next = doubleStage == DOUBLE_SHOWN;
    now.fullscreen = settings.fullscreen != 0;
    switch (KeyMap(input.keypressed, input.keyrepeat != 0, now)) {
    case KEY_HOLD2:
    case KEY_HOLD3:
    case KEY_HOLD4:
    case KEY_HOLD5:
        // Needs the hold keys numbered in a row: KEY_HOLD2 less KEY_HOLD1 gives card 1, which lies
        // on place 2.
        DoublePick(KeyMap(input.keypressed, false, now) - KEY_HOLD1);
        break;
    case KEY_DEAL:
        DoubleAgain();
        break;
    case KEY_NEXT:
        DoubleTake();
        break;
    default:
        break;
    }
}

void DoubleClick()
{
    if (mouseclick != 1)
        return;
    // Clears pointerTaken, since no plate or place counts as hovered while it is set.
    BeginControlTests();
    // The plates are tested even while not drawn; DoubleTake and DoubleAgain ignore a press out of
    // turn.
    if (PlateHovered(TAKE_X, TAKE_Y)) {
        DoubleTake();
        return;
    }
    if (PlateHovered(AGAIN_X, AGAIN_Y)) {
        DoubleAgain();
        return;
    }
    // The loop needs no break: the first pick ends the picking stage, so a further call does
    // nothing.
    for (int place = 2; place <= 5; place++)
        if (PlaceHovered(place))
            DoublePick(place - 1);
}

// The lines of the top panel: the balance, what the round asks or told, what is at stake.
static void DrawDoubleTexts()
{
    char text[64];
    snprintf(text, sizeof(text), "%i", credits);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 80, 33, 1.0f, text);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 560, 33, 1.0f, "0");
    const char* line = "double up: pick a higher card";
    if (doubleStage == DOUBLE_SHOWN)
        line = doubleOutcome == DOUBLE_WON ? "higher: the win doubles"
            : doubleOutcome == DOUBLE_PUSH ? "the same rank: a push"
                                           : "lower: the win is lost";
    int size = PanelLineSize(line, MESSAGE_BOX);
    DrawLine(line, size, (MESSAGE_BOX.x0 + MESSAGE_BOX.x1) / 2, size == LINE_LARGE ? 40 : 38, 1.0f);
    snprintf(text, sizeof(text), "double %i of %i - aces high", doubleRounds, DOUBLE_MOST);
    DrawLine(text, LINE_SMALL, (MESSAGE_BOX.x0 + MESSAGE_BOX.x1) / 2, 68, 1.0f);
    // Both formats take the same single int; after a loss the line reads "win 0 credits".
    snprintf(text, sizeof(text), doubleStage == DOUBLE_SHOWN ? "win %i credits" : "at stake %i credits", doubleWin);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 320, 90, 1.0f, text);
}

FrameDrawn DoubleDraw(bool)
{
    // The click that asked for this screen leaves pointerTaken set, which would keep the plates
    // and the halo unlit.
    BeginControlTests();
    ResetPulseBox();
    BeginScreen();
    DrawBackgroundQuad();
    DrawPayPanel();
    DrawDoubleTexts();
    DrawTitle();
    // the bottom row as the table has it, at rest: it answers again back at the table
    for (int control : { CTL_NEWGAME, CTL_QUIT, CTL_WEB })
        DrawSpriteAt({ ControlTable[control].slot,
                       ControlTable[control].x,
                       ControlTable[control].y,
                       { 0.6f, 0.6f, 0.6f, 0.9f } });

    for (int n = 0; n < DOUBLE_CARDS; n++) {
        int place = n + 1;
        bool up = n == 0 || doubleStage == DOUBLE_SHOWN;
        // doublePicked is 0 before the pick, so without n > 0 the dealer's card would drop as if
        // picked.
        PlaceAt(placeX[place], PLACE_ROW_Y + (n == doublePicked && n > 0 ? HOLD_DROP : 0));
        PlaceScale(CARD_SCALE, CARD_SCALE);
        // the cards left unpicked shown dimmer once the pick is told
        float dim = doubleStage == DOUBLE_SHOWN && n > 0 && n != doublePicked ? 0.55f : 1;
        PlaceTint({ dim, dim, dim, 1 });
        if (doubleStage == DOUBLE_PICKING && n > 0 && PlaceHovered(place)) {
            // Scales multiply: the halo is drawn a fifth larger, behind the card, then the scale
            // is undone for the card itself.
            PlaceScale(1.2f, 1.2f);
            DrawSprite(SLOT_HALO);
            PlaceScale(1 / 1.2f, 1 / 1.2f);
        }
        // A face's slot is its deck id past SLOT_BACK, as on the table.
        DrawSprite(up ? SLOT_BACK + doubleCards[n] : SLOT_BACK);
        PlaceEnd();
    }
    DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)placeX[1], (int)(PLACE_ROW_Y + 69), 1.0f, "dealer");
    if (doubleStage == DOUBLE_SHOWN && doublePicked > 0)
        DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)placeX[doublePicked + 1], (int)(PLACE_ROW_Y + 69),
                            1.0f, "yours");

    if (doubleStage == DOUBLE_SHOWN)
        DrawPlate(SLOT_TAKE_BUTTON, TAKE_X, TAKE_Y);
    if (DoubleAgainOffered())
        DrawPlate(SLOT_DOUBLE_BUTTON, AGAIN_X, AGAIN_Y);
    DrawMarks(1);
    return FRAME_WHOLE;
}
