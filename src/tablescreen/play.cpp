// The play state machine and the table's controls: each state's handler, the controls' hit tests and presses.
#include "tablescreen/play.h"

#include "advisor/chartprep.h"
#include "advisor/solverprep.h"
#include "advisor/trainer.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/random.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "platform/web.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "sound/sound.h"
#include "tablescreen/marks.h"

int but1 = 0;
int but2 = 0;
int but3 = 0;
int but4 = 0;
int butHINT = 0;
int hintasked = 0;

int lastbet = 0;
int pointerTaken = 0;
int pressTaken = 0;
int confirming = -1;
double confirmLeft = 0;
void (*HandPaid)(int hand, int stake, int paid) = nullptr;
void (*HandsPaid)(const int* hands, const int* paid, int count, int stake) = nullptr;
int extraHAND[MAX_HANDS];
int extraWON[MAX_HANDS];
float extraTurn = 0;
int extraTogether = 0;
int dealsDealt = 0;
static int extraHeard = 0;  // the other hands whose turn was heard

// The round buttons and the info button drawn smaller than their pictures, so the pay table and the cards fit.
#define ROUND(x, y) x - BUTTON_HALF, x + BUTTON_HALF, y - BUTTON_HALF, y + BUTTON_HALF, x, y
const ControlSpec ControlTable[CTL_COUNT] = {
    { 283, 395, 467, 513, 339, 480, SLOT_NEWGAME, LOOK_MENU_GLOWING, nullptr },
    { 403, 515, 467, 513, 459, 480, SLOT_QUIT, LOOK_MENU, nullptr },
    { 523, 635, 467, 513, 579, 480, SLOT_WEB, LOOK_MENU, nullptr },
    { ROUND(DEAL_X, DEAL_Y), SLOT_DEAL, LOOK_PLAY, &but3, BUTTON_SCALE },  // deal / draw
    { ROUND(BETONE_X, BETONE_Y), SLOT_BETONE, LOOK_PLAY, &but1, BUTTON_SCALE },
    { ROUND(MAXBET_X, MAXBET_Y), SLOT_MAXBET, LOOK_PLAY, &but2, BUTTON_SCALE },  // maximum stake
    { ROUND(NEXT_X, NEXT_Y), SLOT_NEXT, LOOK_PLAY, &but4, BUTTON_SCALE },        // next hand
    { INFO_X - INFO_HALF, INFO_X + INFO_HALF, INFO_Y - INFO_HALF, INFO_Y + INFO_HALF, INFO_X, INFO_Y, SLOT_INFO_BUTTON,
      LOOK_INFO, nullptr },
    { CORNER_PLATE_LEFT, CORNER_PLATE_RIGHT, CORNER_PLATE_TOP, (HINT_Y + MENU_Y) / 2, CORNER_PLATE_X, HINT_Y,
      SLOT_HINT_BUTTON, LOOK_PLAY, &butHINT },
    { CORNER_PLATE_LEFT, CORNER_PLATE_RIGHT, (HINT_Y + MENU_Y) / 2, CORNER_PLATE_BOTTOM, CORNER_PLATE_X, MENU_Y,
      SLOT_MENU_BUTTON, LOOK_MENU, nullptr },
};
#undef ROUND

int lastHand = HAND_NOTHING;

int LitPayColumn(int status, int stake, int playedStake)
{
    int column = stake > 0 ? stake : status == PLAY_RESULT ? playedStake : 0;
    return column >= 1 && column <= MAX_BET ? column : 0;
}

int FlashingPayRow(int game, int status, int hand)
{
    if (status != PLAY_RESULT)
        return -1;
    Hand rows[HAND_COUNT];
    int count = PayRows(game, rows);
    for (int r = 0; r < count; r++)
        if (rows[r] == hand)
            return r;
    return -1;
}

// While a press completes the animation, every move reaches its end in one step.
static bool completing = false;

// One frame's share of an amount per second of the animation, at the speed step set: the same wall-clock motion
// at every frame rate, two or four times as fast at steps 2 and 3.
static double Step(double perSecond)
{
    if (completing)
        return 1e9;
    int speed = settings.speed < 1 ? 1 : settings.speed > SPEED_STEPS ? SPEED_STEPS : settings.speed;
    return vitessfps(perSecond * (1 << (speed - 1)));
}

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
static void FlyDown(PlayState next)
{
    Flyingposition = Flyingposition + Step(400);
    if (Flyingposition > 0) {
        Flyingposition = 0;
        gameSTATUS = next;
    }
}

// Backs narrow to nothing (both turns).
static void TurnAway(PlayState next)
{
    cardflipX = cardflipX - Step(5);
    if (cardflipX < 0) {
        cardflipX = 0;
        gameSTATUS = next;
    }
}

// ---- the handler of each play state, run while gameSTATUS is that state ----

bool BetOneAffordable()
{
    // one more credit on every hand: this one's from the balance now, the others' at the deal
    return credits >= 1 + (settings.hands - 1) * (bet + 1);
}

bool MaxBetAffordable()
{
    if (settings.hands <= 1)
        return credits >= MAX_BET;
    return credits + bet >= settings.hands * MAX_BET;
}

static void Staking()
{
    but1 = 1;
    if (MaxBetAffordable())
        but2 = 1;
    if (bet > 0)
        but3 = 1;
    if (bet == MAX_BET)
        gameSTATUS = PLAY_DEAL_BEGINS;
    showtextID = MSG_DEAL;
}

static void DealBegins()
{
    lastbet = bet;
    dealsDealt++;
    // the other hands' stakes are taken now; a balance that cannot pay them all plays fewer
    handsInPlay = settings.hands < 1 ? 1 : settings.hands > MAX_HANDS ? MAX_HANDS : settings.hands;
    if (bet > 0 && (handsInPlay - 1) * bet > credits)
        handsInPlay = 1 + credits / bet;
    credits -= (handsInPlay - 1) * bet;
    ClearExtraHands();
    showtextID = MSG_NONE;
    for (int i = 1; i <= 5; i++) {
        cardFLYING[i] = SLOT_BACK;
        NewTilt(i, 0.05f);
    }
    gameSTATUS = PLAY_BACKS_FALL;
    Flyingposition = -300;
    cardflipX = 1;
}

static void BacksFall()
{
    FlyDown(PLAY_BACKS_TURN);
}
static void BacksTurn()
{
    TurnAway(PLAY_FIVE_TAKEN);
}

static void FiveTaken()
{
    TakeCards(false);
    gameSTATUS = PLAY_FACES_TURN;
    DealSounds();
}

static void FacesTurn()
{
    cardflipX = cardflipX + Step(5);
    if (cardflipX > 1) {
        cardflipX = 1;
        gameSTATUS = PLAY_CARDS_LAID;
    }
}

static void CardsLaid()
{
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = cardFLYING[i];
        cardFLYING[i] = NO_CARD;
        HOLDcard[i] = 0;
    }
    gameSTATUS = PLAY_HOLDING;
    Play_Sound(SAMPLE_HOLD, 150, 127, 30000);
}

static void Holding()
{
    but3 = 1;
    showtextID = MSG_HOLD;
}

static void UnheldLifted()
{
    TrainerDraw();
    if (handsInPlay > 1)
        DealExtraHands(handsInPlay, cardonTABLE, HOLDcard);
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

static void UnheldFlyOut()
{
    Flyingposition = Flyingposition - Step(800);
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

static void NewBacksFall()
{
    FlyDown(PLAY_NEW_BACKS_TURN);
}
static void NewBacksTurn()
{
    TurnAway(PLAY_REPLACEMENTS_TAKEN);
}

static void ReplacementsTaken()
{
    TakeCards(true);
    gameSTATUS = PLAY_REPLACEMENTS_TURN;
    DealSounds();
}

static void ReplacementsTurn()
{
    cardflipX = cardflipX + Step(5);
    if (cardflipX > 1) {
        for (int i = 1; i <= 5; i++) {
            if (cardFLYING[i] > SLOT_BACK)
                cardonTABLE[i] = cardFLYING[i];
            cardFLYING[i] = NO_CARD;
        }
        cardflipX = 1;
        gameSTATUS = handsInPlay > 1 ? PLAY_EXTRA_HANDS_TURN : PLAY_EVALUATION;
        extraTurn = 0;
        extraHeard = 0;
        // at the game's own speed hand after hand, faster all at once
        extraTogether = settings.speed > 1;
    }
}

// The other hands' drawn cards turn up: a tenth of a second a hand in turn, or all of them in one turn.
static void ExtraHandsTurn()
{
    float end = extraTogether ? 1.0f : (float)(handsInPlay - 1);
    extraTurn = extraTurn + Step(extraTogether ? 5 : 10);
    if (extraTurn >= end) {
        extraTurn = end;
        gameSTATUS = PLAY_EVALUATION;
    }
    // each hand's turn heard softly as it begins, all of them at once as one
    int begun = extraTogether ? 1 : (int)extraTurn + 1;
    for (; extraHeard < begun && extraHeard < handsInPlay - 1; extraHeard++)
        Play_Sound(SAMPLE_FLIGHT, 40, 127, 24000);
}

static void Evaluation()
{
    gameSTATUS = PLAY_RESULT;
    TestBoard();
    TrainerPaid(creditwon);
}

static void Result()
{
    but4 = 1;
    if (credits <= 0)
        gameSTATUS = PLAY_GAME_OVER;
}

static void TableCleared()
{
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = NO_CARD;
        cardFLYING[i] = NO_CARD;
    }
    ClearExtraHands();
    ShuffleCARDS();
    gameSTATUS = PLAY_STAKING;
}

static void GameOver()
{
    but1 = 0;
    but2 = 0;
    but3 = 0;
    but4 = 0;
}

// By PlayState.
static void (*const StateHandler[PLAY_STATE_COUNT])() = {
    Staking,    DealBegins,   BacksFall,    BacksTurn,    FiveTaken,      FacesTurn,         CardsLaid,
    Holding,    UnheldLifted, UnheldFlyOut, NewBacksFall, NewBacksTurn,   ReplacementsTaken, ReplacementsTurn,
    Evaluation, Result,       TableCleared, GameOver,     ExtraHandsTurn,
};

// A click away from the menu row and the info control, or a key that is no setting, made while the cards move.
static bool CompletingPress()
{
    if (PlayStates[gameSTATUS].waits)
        return false;
    // a click beyond the window's edge acts on nothing
    if (mouseclick == 1 && Mousex >= 0 && Mousey >= 0) {
        // a mark is a setting's, which plays on as its key does
        bool menu = MarkAt(Mousex, Mousey) >= 0;
        for (int control = 0; control < CTL_COUNT; control++) {
            const ControlSpec& c = ControlTable[control];
            if (c.flag == nullptr && Mousex > c.left && Mousex < c.right && Mousey > c.top && Mousey < c.bottom)
                menu = true;
        }
        if (!menu)
            return true;
    }
    if (input.keypressed == 0 || input.keyrepeat)
        return false;
    KeyContext now = {};
    now.screen = SCREEN_TABLE;
    now.fullscreen = settings.fullscreen != 0;
    if (WindowScaleKey(input.keypressed, false, now.fullscreen))
        return false;
    switch (KeyMap(input.keypressed, false, now)) {
    case KEY_SOUND:
    case KEY_FULLSCREEN:
    case KEY_WINDOW:
    case KEY_SPEED:
    case KEY_VOLUME_UP:
    case KEY_VOLUME_DOWN:
    case KEY_TRAINER:
    case KEY_INFO:
    case KEY_NEWGAME:
        return false;
    default:
        return !ModifierKey(input.keypressed);
    }
}

void CompleteAnimation()
{
    completing = true;
    while (!PlayStates[gameSTATUS].waits)
        StateHandler[gameSTATUS]();
    completing = false;
}

void PlayStateHandlers()
{
    ConfirmationTick();
    pressTaken = 0;
    if (CompletingPress()) {
        CompleteAnimation();
        pressTaken = 1;
    }
    but1 = 0;
    but2 = 0;
    but3 = 0;
    but4 = 0;
    for (int state = 0; state < PLAY_STATE_COUNT; state++)
        if (gameSTATUS == state)
            StateHandler[state]();
    butHINT = gameSTATUS == PLAY_HOLDING ? 1 : 0;
}

// ---- a game and a hand ----

void InitGAME()
{
    // The rank and suit tables are set again below, and the solver's builder and the chart's read them.
    WaitSolverPrep();
    StopChartPrep();
    Play_Sound(SAMPLE_SHUFFLE, 150, 127, 30000);
    NewGameTable();
    gameSTATUS = PLAY_STAKING;
    TrainerNewGame();
}

void StartNewGame()
{
    InitGAME();
    Play_Sound(SAMPLE_CLICK, 150, 127, 10000);
}

// Each other hand of the deal classed and paid at the stake, its pay added to the dealt hand's; then every hand
// counted at once.
static void PayExtraHands(Hand dealt, int stake)
{
    int hands[MAX_HANDS], paid[MAX_HANDS];
    hands[0] = dealt;
    paid[0] = creditwon;
    extraHAND[0] = dealt;
    extraWON[0] = creditwon;
    for (int h = 1; h < handsInPlay; h++) {
        int ids[5];
        for (int i = 1; i <= 5; i++)
            ids[i - 1] = extraCARDS[h][i] - SLOT_BACK;
        extraHAND[h] = ClassifyGame(ids, settings.game);
        extraWON[h] = GamePay(settings.game, (Hand)extraHAND[h], stake);
        hands[h] = extraHAND[h];
        paid[h] = extraWON[h];
        credits += extraWON[h];
        creditwon += extraWON[h];
    }
    if (HandsPaid)
        HandsPaid(hands, paid, handsInPlay, stake);
    else if (HandPaid)
        for (int h = 0; h < handsInPlay; h++)
            HandPaid(hands[h], stake, paid[h]);
}

void TestBoard()
{
    int ids[5];
    if (!HandOnTable(ids))
        return;
    Hand gagne = ClassifyGame(ids, settings.game);
    lastHand = gagne;
    int stake = bet;
    if (handsInPlay > 1) {
        // several hands: heard as one, by what they paid together and the best of them
        PayHand(gagne);
        PayExtraHands(gagne, stake);
        int best = HAND_NOTHING;
        for (int h = 0; h < handsInPlay; h++)
            if (extraWON[h] > 0 && extraHAND[h] > best)
                best = extraHAND[h];
        Play_Sound(creditwon > 0 ? SAMPLE_WON : SAMPLE_LOST, 150, 127, 30000);
        if (best == HAND_ROYAL_FLUSH)
            Play_Sound(SAMPLE_BIG_WIN, 250, 127, 30008);
        if (best >= HAND_STRAIGHT)
            Play_Sound(SAMPLE_BIG_WIN, 150, 127, 30000);
        return;
    }
    if (gagne == HAND_NOTHING)
        Play_Sound(SAMPLE_LOST, 150, 127, 30000);
    else
        Play_Sound(SAMPLE_WON, 150, 127, 30000);
    PayHand(gagne);
    if (HandPaid)
        HandPaid(gagne, stake, creditwon);
    if (gagne == HAND_ROYAL_FLUSH)
        Play_Sound(SAMPLE_BIG_WIN, 250, 127, 30008);
    if (gagne >= HAND_STRAIGHT)
        Play_Sound(SAMPLE_BIG_WIN, 150, 127, 30000);
}

bool GameChoosable()
{
    return (gameSTATUS == PLAY_STAKING && bet == 0) || gameSTATUS == PLAY_RESULT;
}

// The game or table chosen, between hands only.
static void Choose(int chosen)
{
    if (!GameChoosable())
        return;
    // The result on the table was paid by the game left: no row of the new one flashes for it.
    if (chosen != settings.game)
        lastHand = HAND_NOTHING;
    // the next solve may build the new game's tables, which a chart's derivation must not be reading
    if (chosen != settings.game)
        StopChartPrep();
    SetSetting(&Settings::game, chosen);
    Play_Sound(SAMPLE_CLICK, 150, 127, 10000);
}

void ChooseGame(int step)
{
    Choose(FamilyStep(settings.game, step));
}

void ChooseTable(int step)
{
    Choose(TableStep(settings.game, step));
}

// ---- controls and places ----

bool HandUnderWay()
{
    // Once paid (the result, the table cleared) the hand is over; a stake put down starts the next.
    return bet > 0 || (gameSTATUS >= PLAY_DEAL_BEGINS && gameSTATUS <= PLAY_EVALUATION)
        || gameSTATUS == PLAY_EXTRA_HANDS_TURN;
}

void ConfirmationTick()
{
    if (confirming < 0)
        return;
    confirmLeft -= vitessfps(1);
    bool onIt = mouseclick == 1 && Mousex > ControlTable[confirming].left && Mousex < ControlTable[confirming].right
        && Mousey > ControlTable[confirming].top && Mousey < ControlTable[confirming].bottom;
    KeyContext table = {};
    table.screen = SCREEN_TABLE;
    bool key = input.keypressed != 0 && !input.keyrepeat && !ModifierKey(input.keypressed);
    bool itsKey = confirming == CTL_NEWGAME && KeyMap(input.keypressed, false, table) == KEY_NEWGAME;
    bool other = (mouseclick == 1 && !onIt) || (key && !itsKey);
    if (confirmLeft <= 0 || other || !HandUnderWay())
        confirming = -1;
}

bool CloseLikeQuit()
{
    if (!HandUnderWay() || confirming == CTL_QUIT) {
        confirming = -1;
        return true;
    }
    confirming = CTL_QUIT;
    confirmLeft = CONFIRM_SECONDS;
    return false;
}

void BeginControlTests()
{
    pointerTaken = 0;
}

bool ControlHovered(int control)
{
    if (control < 0 || control >= CTL_COUNT || pointerTaken)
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

void PlayControls()
{
    BeginControlTests();
    for (int control = 0; control < CTL_COUNT; control++)
        ControlClick(control);
    for (int i = 1; i <= 5; i++)
        PlaceClick(i);
    // the marks are the setting keys' shortcuts
    int mark = MarkAt(Mousex, Mousey);
    if (mark >= 0 && mouseclick == 1 && !pointerTaken)
        MarkPress(mark);
}

void ControlClick(int control)
{
    if (ControlHovered(control) && mouseclick == 1 && !pressTaken)
        ControlPress(control);
}

void ControlPress(int control)
{
    if (!ControlEnabled(control))
        return;

    switch (control) {
    case CTL_NEWGAME:
    case CTL_QUIT:
        // A hand under way is given up only by a second press within the time, the message line saying so.
        if (HandUnderWay() && confirming != control) {
            confirming = control;
            confirmLeft = CONFIRM_SECONDS;
            break;
        }
        confirming = -1;
        Request(control == CTL_NEWGAME ? REQUEST_NEW_GAME : REQUEST_QUIT);
        break;
    case CTL_WEB:
        OpenWebPage(WebPageAddress());
        // Nothing else under the pointer may respond in the frame the page was asked for.
        pointerTaken = 1;
        break;
    case CTL_DEAL:
        if (bet > 0 && gameSTATUS == PLAY_STAKING)
            gameSTATUS = PLAY_DEAL_BEGINS;
        // the warning before a draw holds back the first press on a hold worth less than the best
        if (gameSTATUS == PLAY_HOLDING && !WarnBeforeDraw())
            gameSTATUS = PLAY_UNHELD_LIFTED;
        break;
    case CTL_BETONE:
        if (bet < MAX_BET && BetOneAffordable()) {
            credits -= 1;
            bet += 1;
            Play_Sound(SAMPLE_CLICK, 150, 127, 30000);
        }
        break;
    case CTL_MAXBET:
        if (bet < MAX_BET && MaxBetAffordable()) {
            credits = credits + bet - MAX_BET;
            bet = MAX_BET;
            Play_Sound(SAMPLE_CLICK, 150, 127, 30000);
            Play_Sound(SAMPLE_CLICK, 50, 127, 10000);
        }
        break;
    case CTL_NEXT:
        gameSTATUS = PLAY_TABLE_CLEARED;
        Play_Sound(SAMPLE_CLICK, 100, 127, 20000);
        break;
    case CTL_INFO:
        Request(REQUEST_INFO);
        break;
    case CTL_HINT:
        hintasked = 1;
        break;
    case CTL_MENU:
        Request(REQUEST_MENU);
        break;
    default:
        break;
    }
}

bool PlaceHovered(int place)
{
    if (place < 1 || place > 5 || pointerTaken)
        return false;
    return Mousex > placeX[place] - PLACE_HALF_W && Mousex < placeX[place] + PLACE_HALF_W
        && Mousey > PLACE_Y - PLACE_HALF_H && Mousey < PLACE_Y + PLACE_HALF_H;
}

void PlaceClick(int place)
{
    if (PlaceHovered(place) && mouseclick == 1 && !pressTaken)
        PlacePress(place);
}

void PlacePress(int place)
{
    if (gameSTATUS != PLAY_HOLDING || place < 1 || place > 5 || cardonTABLE[place] == NO_CARD)
        return;
    HOLDcard[place] = 1 - HOLDcard[place];
    Play_Sound(SAMPLE_HOLD, 150, 127, 40000);
}
