// The keys at the table: what this frame's key press presses, the repeat stake, the hint.
#include "tablescreen/tablekeys.h"

#include "advisor/chartprep.h"
#include "advisor/solverprep.h"
#include "advisor/trainer.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "rules/table.h"
#include "tablescreen/play.h"

int keystake = -1;
int hintwaiting = 0;

void HintHolds()
{
    // Asked while the solver's tables still build (here or for a chart): answered in the first frame they are
    // ready, if still holding.
    hintwaiting = gameSTATUS == PLAY_HOLDING && (!ChartTablesReady() || !SolverReady());
    if (hintwaiting)
        return;
    int best = HintHold();
    if (best < 0)
        return;
    for (int i = 1; i <= 5; i++)
        if (HOLDcard[i] != (best >> (i - 1) & 1))
            PlacePress(i);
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
    if (bet < keystake && BetOneAffordable()) {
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
    now.fullscreen = settings.fullscreen != 0;
    now.choose = GameChoosable();
    return now;
}

void TableKeys()
{
    // a key that completed the cards' moves does nothing more
    KeyAction action = pressTaken ? KEY_NONE : KeyMap(input.keypressed, input.keyrepeat != 0, TableNow());

    // Whatever the player presses or clicks next takes over from a repeat stake.
    if (input.keypressed != 0 || mouseclick == 1)
        keystake = -1;
    else if (keystake >= 0)
        RepeatStakeStep();
    // the hint control's press of the frame before is answered here, as its key is
    if ((hintwaiting || hintasked) && action != KEY_HINT) {
        hintasked = 0;
        HintHolds();
    }

    switch (action) {
    case KEY_HOLD1:
    case KEY_HOLD2:
    case KEY_HOLD3:
    case KEY_HOLD4:
    case KEY_HOLD5:
        PlacePress(action - KEY_HOLD1 + 1);
        break;
    case KEY_DEAL:
        ControlPress(CTL_DEAL);
        break;
    case KEY_BETONE:
        ControlPress(CTL_BETONE);
        break;
    case KEY_MAXBET:
        ControlPress(CTL_MAXBET);
        break;
    case KEY_NEXT:
        ControlPress(CTL_NEXT);
        break;
    case KEY_INFO:
        ControlPress(CTL_INFO);
        break;
    case KEY_NEWGAME:
        ControlPress(CTL_NEWGAME);
        break;
    case KEY_HINT:
        HintHolds();
        break;
    case KEY_TRAINER:
        ToggleTrainer();
        break;
    case KEY_MENU:
        ControlPress(CTL_MENU);
        break;
    case KEY_GAME_NEXT:
        ChooseGame(1);
        break;
    case KEY_GAME_BACK:
        ChooseGame(-1);
        break;
    case KEY_TABLE_NEXT:
        ChooseTable(1);
        break;
    case KEY_REPEAT:
        ControlPress(CTL_NEXT);
        keystake = lastbet;
        break;
    default:
        break;
    }
}
