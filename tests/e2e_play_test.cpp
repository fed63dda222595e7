// The whole game as a player meets it: the real binary under the test's X server, clicked through xdotool,
// read from its screenshots and its standard streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "app/loop.h"
#include "base/input.h"
#include "base/timing.h"
#include "desktop.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

using namespace desktop;

namespace {

// ---- the game's own rules, replayed in this process ----
// The game seeds the C library's generator with the calendar second in which its loading ends, and draws from it
// only at fixed points of the play, so the same clicks from the same seed deal the same cards. The seed is known to
// within the second or two the start-up spans; a plan that holds for every candidate holds for the game.

struct PlannedHand {
    bool maxBet;   // one maximum-stake click, or five bet-one clicks
    int holdMask;  // bit i-1 set: the card on place i is held for the draw
};

struct Outcome {
    int won = 0;       // what the last hand paid
    int credits = 0;   // the balance after it
    int status = 0;    // gameSTATUS once the last hand is scored
};

void Frame(int x, int y, bool click)
{
    Mousex = (float)x;
    Mousey = (float)y;
    mouseclick = click ? 1 : 0;
    PlayStateHandlers();
    PlayControls();
}

void Tap(const int* c)
{
    Frame(c[0], c[1], true);
    Frame(-100, -100, false);
}

void SettleAt(int status)
{
    for (int i = 0; i < 10000 && gameSTATUS != status; i++)
        Frame(-100, -100, false);
}

Outcome Replay(unsigned seed, const std::vector<PlannedHand>& hands)
{
    realfps = 15;
    srand(seed);
    InitGAME();
    Outcome o;
    for (size_t h = 0; h < hands.size(); h++) {
        if (h > 0) {
            Tap(NextHand);
            SettleAt(0);
        }
        for (int n = 0; n < (hands[h].maxBet ? 1 : 5); n++)
            Tap(hands[h].maxBet ? MaxBet : BetOne);
        SettleAt(7);
        for (int i = 1; i <= 5; i++)
            if (hands[h].holdMask & (1 << (i - 1))) {
                int place[2] = { PlaceX[i], PlaceY };
                Tap(place);
            }
        Tap(DealDraw);
        for (int i = 0; i < 10000 && gameSTATUS != 15 && gameSTATUS != 17; i++)
            Frame(-100, -100, false);
        Frame(-100, -100, false);  // the result frame that notices a used-up balance
        o.won = creditwon;
    }
    o.credits = credits;
    o.status = gameSTATUS;
    return o;
}

// The best hold of the deal after `before` hands drawn holding nothing, each at a stake of 5 (one maximum-stake
// click), as the hint sets it.
int HintedHold(unsigned seed, int before)
{
    realfps = 15;
    srand(seed);
    InitGAME();
    for (int h = 0; h <= before; h++) {
        if (h > 0) {
            Tap(DealDraw);
            SettleAt(PLAY_RESULT);
            Tap(NextHand);
            SettleAt(PLAY_STAKING);
        }
        Tap(MaxBet);
        SettleAt(PLAY_HOLDING);
    }
    int ids[5];
    for (int i = 1; i <= 5; i++)
        ids[i - 1] = cardonTABLE[i] - SLOT_BACK;
    return BestHoldAt(ids, MAX_BET);
}

// ---- the real game ----

// A game started just after a calendar second begins, on its info screen, with the seeds it may have drawn.
struct Session {
    Game game;
    Window window = 0;
    std::vector<unsigned> seeds;
    std::string failure;  // why there is no window, with what the game said
};

Session StartOnInfoScreen()
{
    // Start early in a second so that the start-up most often ends within it.
    time_t now = time(nullptr);
    while (time(nullptr) == now)
        Sleep(0.01);
    Session s;
    time_t first = time(nullptr);
    s.game = Start(GAME_BINARY, ".");
    s.window = FindWindow();
    if (s.window == 0) {
        s.failure = "no window: " + s.game.Stdout() + s.game.Stderr();
        return s;
    }
    Shot shot;
    bool info = WaitFor(s.window, [](const Shot& sh) { return InfoScreen(sh); }, 20, &shot);
    time_t last = time(nullptr);
    if (!info) {
        s.window = 0;
        s.failure = "no info screen: " + s.game.Stdout() + s.game.Stderr();
    }
    for (time_t t = first; t <= last; t++)
        s.seeds.push_back((unsigned)t);
    return s;
}

// What the plan predicts for every candidate seed: the same number, or -1 when the candidates disagree.
int Predicted(const Session& s, const std::vector<PlannedHand>& plan, int Outcome::*field)
{
    int value = Replay(s.seeds[0], plan).*field;
    for (unsigned seed : s.seeds)
        if (Replay(seed, plan).*field != value)
            return -1;
    return value;
}

// A key typed into the game's window, as a player presses and lets it go.
void Press(Window w, const std::string& key)
{
    Raise(w);
    Xdotool({ "key", key });
    Sleep(0.3);
}

// The trainer's line, between the message box and the rule under it: the columns its glyphs light, or {0, 0}.
std::pair<int, int> TrainerLineSpan(const Shot& s)
{
    int first = 0, last = 0;
    for (int x = 100; x < 540; x++)
        if (s.Bright(x, 54, x + 1, 66, 170) > 0) {
            first = first ? first : x;
            last = x + 1;
        }
    return { first, last };
}

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne) && !GameOver(s); }

void ClickPlace(Window w, int i) { Click(w, PlaceX[i], PlaceY); }

// The screenshot of the table the first time it shows: 100 credits, no stake.
Shot EnterTable(Window w)
{
    Click(w, 320, 256);
    Shot s;
    WaitFor(w, Staking, 5, &s);
    return s;
}

}  // namespace

TEST(E2E, InfoScreenFirstThenAWholeHandToItsResultAndTheNext)
{
    Session s = StartOnInfoScreen();
    ASSERT_NE(s.window, 0u) << s.failure;
    Shot table = EnterTable(s.window);
    ASSERT_TRUE(Staking(table)) << "a click leads to the table";
    EXPECT_TRUE(MessageLine(table)) << "give your deal";
    EXPECT_TRUE(Lit(table, MaxBet));
    EXPECT_FALSE(Lit(table, DealDraw)) << "no deal without a stake";
    EXPECT_FALSE(Lit(table, NextHand));
    EXPECT_FALSE(ChipAt(table, 1));

    // Each bet-one click adds a chip and changes both numbers; the deal control lights with the first.
    Shot before = table;
    for (int n = 1; n <= 4; n++) {
        Click(s.window, BetOne);
        Shot now;
        EXPECT_TRUE(WaitFor(s.window, [n](const Shot& sh) { return ChipAt(sh, n); }, 3, &now)) << "chip " << n;
        EXPECT_FALSE(ChipAt(now, n + 1)) << "chip " << n + 1 << " too early";
        EXPECT_GT(DiffAt(before, now, Balance), 2) << "balance after bet " << n;
        EXPECT_GT(DiffAt(before, now, Stake), 2) << "stake after bet " << n;
        EXPECT_TRUE(Lit(now, DealDraw));
        before = now;
    }
    // The fifth deals by itself: backs fly in, turn, and five faces lie on the places.
    Click(s.window, BetOne);
    Shot holding;
    ASSERT_TRUE(WaitFor(s.window, Holding, 6, &holding)) << "the deal of a stake of 5";
    EXPECT_TRUE(MessageLine(holding)) << "click on the cards you want to hold";
    EXPECT_FALSE(Lit(holding, BetOne));
    EXPECT_FALSE(Lit(holding, MaxBet));

    ClickPlace(s.window, 1);
    ClickPlace(s.window, 2);
    Shot held;
    EXPECT_TRUE(WaitFor(s.window, [](const Shot& sh) { return HeldAt(sh, 1) && HeldAt(sh, 2); }, 3, &held));
    for (int i = 3; i <= 5; i++)
        EXPECT_FALSE(HeldAt(held, i)) << "place " << i;

    // The draw: three cards fly out and are replaced; the hand is scored as the replay of its seed says.
    Click(s.window, DealDraw);
    Shot result;
    ASSERT_TRUE(WaitFor(s.window, Result, 6, &result)) << "the result of the draw";
    EXPECT_TRUE(MessageLine(result)) << "the result message";
    EXPECT_FALSE(Lit(result, DealDraw));
    for (int i = 1; i <= 5; i++)
        EXPECT_FALSE(HeldAt(result, i)) << "holds are cleared by the draw, place " << i;
    std::vector<PlannedHand> plan = { { false, 0b00011 } };
    int won = Predicted(s, plan, &Outcome::won);
    if (won >= 0) {
        EXPECT_EQ(WonLine(result), won > 0) << "the hand paid " << won;
    }

    // The next hand clears the table; a win of exactly the stake brings the balance back to 100.
    Click(s.window, NextHand);
    Shot next;
    ASSERT_TRUE(WaitFor(s.window, Staking, 3, &next)) << "the next hand";
    EXPECT_FALSE(Lit(next, DealDraw));
    EXPECT_FALSE(WonLine(next));
    EXPECT_FALSE(ChipAt(next, 1));
    EXPECT_LT(DiffAt(table, next, Stake), 1) << "the stake is 0 again";
    if (won >= 0) {
        EXPECT_EQ(DiffAt(table, next, Balance) < 2, won == 5) << "balance 95 + " << won;
    }

    Close(s.window);
    EXPECT_EQ(Wait(s.game), 0) << s.game.Stderr();
    EXPECT_EQ(SanitizerReport(s.game.Stderr()), "");
    EXPECT_EQ(s.game.Stdout().find("texture not found"), std::string::npos) << s.game.Stdout();
}

TEST(E2E, InfoScreenFreezesTheTableAndGivesItBackAsItWas)
{
    Game g = Start(GAME_BINARY, ".");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
    Shot table = EnterTable(w);
    ASSERT_TRUE(Staking(table));

    // Into the info screen while the cards fly: they are where they were when the table comes back.
    Click(w, MaxBet);
    Click(w, Info);
    ASSERT_TRUE(WaitFor(w, InfoScreen, 3)) << "the info control";
    Sleep(2);
    EXPECT_TRUE(InfoScreen(Grab(w))) << "the info screen stays until a click";
    Click(w, 320, 450);
    Shot back;
    ASSERT_TRUE(WaitFor(w, TableScreen, 3, &back));
    EXPECT_FALSE(AllFaces(back)) << "the deal went on behind the info screen";
    ASSERT_TRUE(WaitFor(w, Holding, 5)) << "the deal goes on from where it stood";

    // Holding, with one card held: the info screen and back leave the table exactly so.
    ClickPlace(w, 3);
    ASSERT_TRUE(WaitFor(w, [](const Shot& sh) { return HeldAt(sh, 3); }, 3));
    Move(w, 320, 450);  // away from the cards: no halo
    Sleep(0.3);
    Shot before = Grab(w);
    Click(w, Info);
    ASSERT_TRUE(WaitFor(w, InfoScreen, 3));
    Click(w, 320, 450);
    Shot after;
    ASSERT_TRUE(WaitFor(w, TableScreen, 3, &after));
    Sleep(0.2);
    after = Grab(w);
    EXPECT_LT(Diff(before, after, 0, 0, 640, 120), 3) << "the numbers, the message and the chips";
    EXPECT_LT(Diff(before, after, PlaceX[1] - 48, PlaceY - 64, PlaceX[5] + 48, PlaceY + 64), 3) << "the cards";
    EXPECT_TRUE(HeldAt(after, 3));
    EXPECT_TRUE(Lit(after, DealDraw));

    // New game in the middle of the hand, asked once and clicked again: the table is cleared and the balance is
    // 100 again.
    Click(w, NewGame);
    Click(w, NewGame);
    Shot fresh;
    ASSERT_TRUE(WaitFor(w, Staking, 3, &fresh)) << "new game";
    EXPECT_LT(DiffAt(table, fresh, Balance), 1) << "100 credits";
    EXPECT_LT(DiffAt(table, fresh, Stake), 1) << "no stake";
    EXPECT_FALSE(ChipAt(fresh, 1));

    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
}

// Twenty hands at the maximum stake that lose for every candidate seed, which use up the 100 credits; empty when
// some hand has no holds that lose for all of them.
std::vector<PlannedHand> LosingPlan(const Session& s)
{
    std::vector<PlannedHand> plan;
    // Holds cost clicks: the fewest first.
    std::vector<int> order;
    for (int held = 0; held <= 5; held++)
        for (int mask = 0; mask < 32; mask++)
            if (__builtin_popcount(mask) == held)
                order.push_back(mask);
    for (int h = 0; h < 20; h++) {
        bool found = false;
        for (int mask : order) {
            plan.push_back({ true, mask });
            if (Predicted(s, plan, &Outcome::won) == 0) {
                found = true;
                break;
            }
            plan.pop_back();
        }
        if (!found)
            return {};
    }
    return plan;
}

TEST(E2E, BalancePlayedDownToGameOverThenANewGame)
{
    // Not every set of candidate seeds allows such a plan: a game whose seeds allow none is closed, and another
    // one started in a later second.
    Session s;
    std::vector<PlannedHand> plan;
    for (int attempt = 0; attempt < 5 && plan.empty(); attempt++) {
        if (attempt > 0) {
            Close(s.window);
            EXPECT_EQ(Wait(s.game), 0) << s.game.Stderr();
        }
        s = StartOnInfoScreen();
        ASSERT_NE(s.window, 0u) << s.failure;
        plan = LosingPlan(s);
    }
    ASSERT_FALSE(plan.empty()) << "no losing plan for the seeds of five games";
    ASSERT_EQ(Predicted(s, plan, &Outcome::status), 17) << "the plan ends in game over";

    Shot table = EnterTable(s.window);
    ASSERT_TRUE(Staking(table));
    Shot result;
    for (size_t h = 0; h < plan.size(); h++) {
        if (h > 0) {
            Click(s.window, NextHand);
            ASSERT_TRUE(WaitFor(s.window, Staking, 3)) << "hand " << h + 1;
        }
        Click(s.window, MaxBet);
        ASSERT_TRUE(WaitFor(s.window, Holding, 6)) << "deal of hand " << h + 1;
        for (int i = 1; i <= 5; i++)
            if (plan[h].holdMask & (1 << (i - 1)))
                ClickPlace(s.window, i);
        Click(s.window, DealDraw);
        bool last = h + 1 == plan.size();
        ASSERT_TRUE(WaitFor(s.window, last ? GameOver : Result, 6, &result)) << "result of hand " << h + 1;
        EXPECT_FALSE(WonLine(result)) << "hand " << h + 1 << " was to lose";
    }

    // Game over: the picture over the last hand, every stake and play control dim, new game pulsing.
    for (const int* c : { BetOne, MaxBet, DealDraw, NextHand })
        EXPECT_FALSE(Lit(result, c)) << "control at " << c[0] << "," << c[1];
    Click(s.window, BetOne);
    Click(s.window, NextHand);
    Sleep(0.3);
    EXPECT_TRUE(GameOver(Grab(s.window))) << "only new game leads on";

    Click(s.window, NewGame);
    Shot fresh;
    ASSERT_TRUE(WaitFor(s.window, Staking, 3, &fresh)) << "new game from game over";
    EXPECT_LT(DiffAt(table, fresh, Balance), 1) << "100 credits";
    EXPECT_TRUE(Lit(fresh, MaxBet));

    Close(s.window);
    EXPECT_EQ(Wait(s.game), 0) << s.game.Stderr();
}

TEST(E2E, ATapWithNoHoldTimeStakesACreditPacedOrNot)
{
    for (const char* pacing : { "MARVOLET_MAX_FPS=", "MARVOLET_MAX_FPS=0" }) {
        Game g = Start(GAME_BINARY, ".", { pacing });
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
        ASSERT_TRUE(Staking(EnterTable(w))) << pacing;
        Raise(w);
        Move(w, BetOne[0], BetOne[1]);
        Sleep(0.05);
        Xdotool({ "click", "1" });
        EXPECT_TRUE(WaitFor(w, [](const Shot& sh) { return ChipAt(sh, 1); }, 3)) << pacing;
        Shot one;
        Sleep(0.3);
        WaitFor(w, [](const Shot& sh) { return ChipAt(sh, 1); }, 3, &one);
        EXPECT_FALSE(ChipAt(one, 2)) << "one tap is one credit, " << pacing;
        CloseDuringHand(w);
        EXPECT_EQ(Wait(g), 0) << pacing << ": " << g.Stderr();
    }
}

TEST(E2E, QuitAndCloseEndTheGameWithExitCodeZero)
{
    enum How { CLOSE_ON_INFO, CLOSE_AT_TABLE, QUIT_CONTROL };
    for (How how : { CLOSE_ON_INFO, CLOSE_AT_TABLE, QUIT_CONTROL }) {
        Game g = Start(GAME_BINARY, ".");
        Window w = FindWindow();
        ASSERT_NE(w, 0u) << g.Stderr();
        ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stderr();
        if (how != CLOSE_ON_INFO) {
            ASSERT_TRUE(Staking(EnterTable(w)));
        }
        if (how == QUIT_CONTROL)
            Click(w, Quit);
        else
            Close(w);
        EXPECT_EQ(Wait(g), 0) << "case " << how << ": " << g.Stderr();
        EXPECT_EQ(SanitizerReport(g.Stderr()), "") << "case " << how;
    }
}

// H sets the holds the solver names for the deal; T turns the trainer on, and the draw of the hinted hold is judged
// the best, in the short line the verdict takes then.
TEST(E2E, HintHoldsTheBestCardsAndTheTrainerJudgesTheDraw)
{
    Session s = StartOnInfoScreen();
    ASSERT_NE(s.window, 0u) << s.failure;
    ASSERT_TRUE(Staking(EnterTable(s.window)));

    // Deals until one whose best hold keeps a card for every candidate seed: a hint that holds nothing would prove
    // nothing. The hands before are drawn holding nothing.
    std::vector<int> best;  // by candidate seed
    int hands = 0;
    for (; hands < 6; hands++) {
        if (hands > 0) {
            Click(s.window, DealDraw);
            ASSERT_TRUE(WaitFor(s.window, Result, 6)) << "the draw of hand " << hands;
            Click(s.window, NextHand);
            ASSERT_TRUE(WaitFor(s.window, Staking, 3)) << "the next hand after hand " << hands;
        }
        Click(s.window, MaxBet);
        ASSERT_TRUE(WaitFor(s.window, Holding, 6)) << "the deal of hand " << hands + 1;
        best.clear();
        for (unsigned seed : s.seeds)
            best.push_back(HintedHold(seed, hands));
        if (*std::min_element(best.begin(), best.end()) > 0)
            break;
    }
    ASSERT_LT(hands, 6) << "no deal in 6 whose best hold keeps a card";
    Shot dealt = Grab(s.window);
    EXPECT_EQ(TrainerLineSpan(dealt).second, 0) << "no trainer line before T";
    for (int i = 1; i <= 5; i++)
        ASSERT_FALSE(HeldAt(dealt, i)) << "place " << i << " held before the hint";

    Press(s.window, "h");
    Shot hinted;
    auto heldAsBest = [&best](const Shot& sh) {
        for (int mask : best) {
            bool same = true;
            for (int i = 1; i <= 5; i++)
                same = same && HeldAt(sh, i) == (mask >> (i - 1) & 1);
            if (same)
                return true;
        }
        return false;
    };
    // The first hint builds the solver's tables within its frame: on a loaded machine that can take seconds.
    EXPECT_TRUE(WaitFor(s.window, heldAsBest, 20, &hinted)) << "the solver's hold, " << best[0] << " for the first seed";
    Save(hinted, "e2e-hint.ppm");
    EXPECT_TRUE(Holding(hinted)) << "the hint leaves the choice open";

    Press(s.window, "t");
    EXPECT_TRUE(WaitFor(s.window, [&hinted](const Shot& sh) { return Diff(hinted, sh, 552, 78, 580, 106) > 20; }, 3))
        << "the trainer's mark";
    Click(s.window, DealDraw);
    Shot judged;
    ASSERT_TRUE(WaitFor(s.window, [](const Shot& sh) { return Result(sh) && TrainerLineSpan(sh).second > 0; }, 6,
                        &judged)) << "the trainer's line on the result";
    Save(judged, "e2e-trainer.ppm");
    std::pair<int, int> span = TrainerLineSpan(judged);
    EXPECT_NEAR((span.first + span.second) / 2.0, 320, 6) << "centred";
    // "best hold played" is 171 px at the panel lines' large size; a verdict naming cards and a cost is 230 or more
    EXPECT_LT(span.second - span.first, 171 + 6) << "the hinted hold is the best";

    Close(s.window);
    EXPECT_EQ(Wait(s.game), 0) << s.game.Stderr();
    EXPECT_EQ(SanitizerReport(s.game.Stderr()), "");
}
