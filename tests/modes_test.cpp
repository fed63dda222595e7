// Several hands at once and the double-up, driven through the play state machine and the double-up's presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/persist.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "rules/doubleup.h"
#include "rules/evaluate.h"
#include "rules/savedtext.h"
#include "rules/table.h"
#include "tablescreen/doublescreen.h"
#include "tablescreen/play.h"

namespace {

// The class of five cards under the usual rules of Jacks or Better (every run a straight, the ace high or low),
// worked out here from the ranks and suits alone, apart from rules/evaluate.
Hand UsualClass(const int ids[5])
{
    int count[15] = {}, suits[5] = {};
    for (int n = 0; n < 5; n++) {
        count[(ids[n] - 1) % 13 + 1]++;
        suits[(ids[n] - 1) / 13 + 1]++;
    }
    count[14] = count[1];  // the ace high too
    bool flush = *std::max_element(suits + 1, suits + 5) == 5;
    int top = 0;  // the highest rank of a run of five, 0 for none
    for (int high = 5; high <= 14; high++) {
        bool run = true;
        for (int r = high - 4; r <= high; r++)
            run = run && count[r] == 1;
        if (run)
            top = high;
    }
    std::vector<int> groups;
    for (int r = 1; r <= 13; r++)
        if (count[r] > 1)
            groups.push_back(count[r]);
    std::sort(groups.rbegin(), groups.rend());
    if (top == 14 && flush)
        return HAND_ROYAL_FLUSH;
    if (top && flush)
        return HAND_STRAIGHT_FLUSH;
    if (!groups.empty() && groups[0] == 4)
        return HAND_FOUR;
    if (groups.size() == 2 && groups[0] == 3)
        return HAND_FULL_HOUSE;
    if (flush)
        return HAND_FLUSH;
    if (top)
        return HAND_STRAIGHT;
    if (!groups.empty() && groups[0] == 3)
        return HAND_THREE;
    if (groups.size() == 2)
        return HAND_TWO_PAIRS;
    for (int r : { 1, 11, 12, 13 })
        if (count[r] == 2)
            return HAND_HIGH_PAIR;
    return HAND_NOTHING;
}

// Jacks or Better 9/6 by its printed table, per credit: what a class pays at a stake.
int PrintedPay(Hand hand, int stake)
{
    switch (hand) {
    case HAND_ROYAL_FLUSH:
        return stake == 5 ? 4000 : 250 * stake;
    case HAND_STRAIGHT_FLUSH:
        return 50 * stake;
    case HAND_FOUR:
        return 25 * stake;
    case HAND_FULL_HOUSE:
        return 9 * stake;
    case HAND_FLUSH:
        return 6 * stake;
    case HAND_STRAIGHT:
        return 4 * stake;
    case HAND_THREE:
        return 3 * stake;
    case HAND_TWO_PAIRS:
        return 2 * stake;
    case HAND_HIGH_PAIR:
        return stake;
    default:
        return 0;
    }
}

class Modes : public ::testing::Test {
protected:
    void SetUp() override
    {
        srand(2718);
        realfps = 64;
        Settings s = settings;
        s.game = GAME_JACKS_9_6;
        s.hands = 10;
        s.doubleup = 0;
        s.trainerON = 0;
        s.speed = 1;
        ReplaceSettings(s);
        InitGAME();
        gamerequest = 0;
    }
    void TearDown() override
    {
        Settings s = settings;
        s.hands = 1;
        s.game = 0;
        ReplaceSettings(s);
        realfps = 1000;
    }

    // One frame of the state handlers with no input, so that the controls' flags are set.
    static void Frame()
    {
        mouseclick = 0;
        input.keypressed = 0;
        PlayStateHandlers();
    }

    // A deal at the stake by bet-one presses (MAX_BET by the max-bet control), holding the places of mask, drawn and
    // paid; the balance before the stake was put down.
    static int PlayHand(int stake, int mask)
    {
        Frame();
        int before = credits;
        if (stake == MAX_BET)
            ControlPress(CTL_MAXBET);
        else
            for (int n = 0; n < stake; n++)
                ControlPress(CTL_BETONE);
        Frame();
        if (gameSTATUS == PLAY_STAKING)
            ControlPress(CTL_DEAL);
        CompleteAnimation();
        EXPECT_EQ(gameSTATUS, PLAY_HOLDING);
        for (int i = 1; i <= 5; i++)
            HOLDcard[i] = mask >> (i - 1) & 1;
        Frame();
        ControlPress(CTL_DEAL);
        CompleteAnimation();
        EXPECT_EQ(gameSTATUS, PLAY_RESULT);
        return before;
    }

    static void NextHand()
    {
        Frame();
        ControlPress(CTL_NEXT);
        CompleteAnimation();
    }
};

// Every other hand holds exactly the held cards on their places, draws the others from the 47 the dealt hand left
// (five different cards, none of the dealt ones), and is classed and paid by the chosen table.
TEST_F(Modes, EachOtherHandHoldsTheHeldCardsAndDrawsFromItsOwnFortySeven)
{
    for (int mask : { 0x00, 0x01, 0x06, 0x15, 0x1f, 0x0f }) {
        int dealt[6] = {};
        int before = credits;
        Frame();
        ControlPress(CTL_MAXBET);
        Frame();
        CompleteAnimation();
        ASSERT_EQ(gameSTATUS, PLAY_HOLDING);
        EXPECT_EQ(credits, before - 10 * MAX_BET) << "five on each of ten hands, taken at the deal";
        for (int i = 1; i <= 5; i++) {
            dealt[i] = cardonTABLE[i];
            HOLDcard[i] = mask >> (i - 1) & 1;
        }
        Frame();
        ControlPress(CTL_DEAL);
        CompleteAnimation();
        ASSERT_EQ(gameSTATUS, PLAY_RESULT);
        ASSERT_EQ(handsInPlay, 10);
        std::set<int> dealtSet(dealt + 1, dealt + 6);
        int total = 0;
        for (int h = 0; h < handsInPlay; h++) {
            int ids[5];
            std::set<int> cards;
            for (int i = 1; i <= 5; i++) {
                int card = h == 0 ? cardonTABLE[i] : extraCARDS[h][i];
                ASSERT_GE(card, SLOT_FACE_FIRST);
                ASSERT_LE(card, SLOT_FACE_LAST);
                cards.insert(card);
                ids[i - 1] = card - SLOT_BACK;
                bool held = mask >> (i - 1) & 1;
                if (h > 0 && held) {
                    EXPECT_EQ(card, dealt[i]) << "hand " << h << " place " << i << " holds the held card";
                } else if (h > 0) {
                    EXPECT_EQ(dealtSet.count(card), 0u) << "hand " << h << " place " << i << " drew a dealt card";
                }
            }
            EXPECT_EQ(cards.size(), 5u) << "hand " << h << " five different cards";
            Hand made = UsualClass(ids);
            EXPECT_EQ(extraHAND[h], made) << "hand " << h;
            EXPECT_EQ(extraWON[h], PrintedPay(made, MAX_BET)) << "hand " << h;
            total += extraWON[h];
        }
        EXPECT_EQ(creditwon, total);
        EXPECT_EQ(credits, before - 10 * MAX_BET + total);
        NextHand();
        credits = 1000;
    }
}

// Over 10,000 ten-hand deals at random stakes and holds, balance and stake are conserved deal by deal: what the
// balance loses is ten stakes, what it gains each hand's pay as its class, worked out apart, pays it.
TEST_F(Modes, TenThousandTenHandDealsConserveCreditsAndPayEachHandsClass)
{
    long long staked = 0, paid = 0;
    for (int deal = 0; deal < 10000; deal++) {
        credits = 1000;
        int stake = deal % 5 + 1;
        int before = PlayHand(stake, rand() % 32);
        ASSERT_EQ(handsInPlay, 10);
        int total = 0;
        for (int h = 0; h < 10; h++) {
            int ids[5];
            for (int i = 1; i <= 5; i++)
                ids[i - 1] = (h == 0 ? cardonTABLE[i] : extraCARDS[h][i]) - SLOT_BACK;
            Hand made = UsualClass(ids);
            ASSERT_EQ(extraHAND[h], made) << "deal " << deal << " hand " << h;
            ASSERT_EQ(extraWON[h], PrintedPay(made, stake)) << "deal " << deal << " hand " << h;
            total += extraWON[h];
        }
        ASSERT_EQ(credits, before - 10 * stake + total) << "deal " << deal;
        staked += 10 * stake;
        paid += total;
        NextHand();
    }
    // a sanity bound on the session: random holds return far less than the table's best play
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, staked);
}

// Where one card lands across the other hands is even: over many deals of the same dealt hand, a card of the 47
// comes to each drawn place of each other hand equally often (chi-square, 26 degrees of freedom).
TEST(ModesDeal, ACardsPlaceAcrossTheOtherHandsIsUniform)
{
    srand(31337);
    int table[6] = { NO_CARD };
    const int ids[5] = { 1, 15, 29, 43, 5 };  // ace, 2, 3, 4 of four suits and a 5
    for (int i = 1; i <= 5; i++)
        table[i] = SLOT_BACK + ids[i - 1];
    const int held[6] = { 0, 1, 1, 0, 0, 0 };  // places 1 and 2 held: three drawn on each hand
    const int watched = SLOT_BACK + 52;
    const int deals = 20000;
    std::vector<int> seen(9 * 3, 0);
    for (int n = 0; n < deals; n++) {
        DealExtraHands(10, table, held);
        for (int h = 1; h < 10; h++)
            for (int i = 3; i <= 5; i++)
                if (extraCARDS[h][i] == watched)
                    seen[(h - 1) * 3 + (i - 3)]++;
    }
    double expected = deals / 47.0, chi = 0;
    for (int count : seen)
        chi += (count - expected) * (count - expected) / expected;
    // 54.05 is the 0.999 quantile of chi-square with 26 degrees of freedom
    EXPECT_LT(chi, 54.05);
    EXPECT_GT(chi, 9.22) << "too even for chance: the 0.001 quantile";
}

// The stake's controls need the balance for every hand: bet one one more credit on each, max bet five on each.
TEST_F(Modes, StakesNeedTheBalanceForEveryHand)
{
    credits = 19;
    Frame();
    EXPECT_FALSE(ControlEnabled(CTL_MAXBET)) << "50 needed";
    ControlPress(CTL_BETONE);
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(credits, 18);
    ControlPress(CTL_BETONE);
    EXPECT_EQ(bet, 1) << "20 needed for two on each of ten, 19 there";
    EXPECT_EQ(credits, 18);
    Frame();
    ControlPress(CTL_DEAL);
    Frame();
    CompleteAnimation();
    EXPECT_EQ(credits, 9) << "the other nine hands' credit taken at the deal";
}

// The double-up's outcomes: higher doubles, the same rank pushes, lower loses; the ace is high; taking brings back
// what is at stake, and a lost round leaves nothing to take.
TEST(DoubleUp, EachOutcomeAndTakingTheWin)
{
    const struct {
        int dealer, picked;
        DoubleOutcome outcome;
        int win;
    } cases[] = {
        { 13, 1, DOUBLE_WON, 40 },   // king of diamonds, ace of diamonds: the ace high
        { 1, 13, DOUBLE_LOST, 0 },   // ace, king
        { 2, 15, DOUBLE_PUSH, 20 },  // two of diamonds, two of hearts
        { 14, 1, DOUBLE_PUSH, 20 },  // ace of hearts, ace of diamonds
        { 9, 10, DOUBLE_WON, 40 },   // nine, ten
        { 40, 52, DOUBLE_LOST, 0 },  // ace of clubs, king of clubs: the king below the ace
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleResult(c.dealer, c.picked), c.outcome) << c.dealer << " " << c.picked;
        EXPECT_EQ(DoubledWin(20, c.outcome), c.win);
    }
    EXPECT_EQ(DoubleRank(1), 14);
    EXPECT_EQ(DoubleRank(27), 14);
    EXPECT_EQ(DoubleRank(2), 2);
    EXPECT_EQ(DoubleRank(52), 13);

    // through the screen's presses: a win of 30 staked, doubled, then taken
    srand(5);
    gameSTATUS = PLAY_RESULT;
    credits = 130;
    creditwon = 30;
    DoubleEnter();
    EXPECT_EQ(credits, 100) << "the win staked";
    EXPECT_EQ(doubleStage, DOUBLE_PICKING);
    DoubleTake();
    EXPECT_EQ(credits, 100) << "no taking before the pick";
    doubleCards[0] = 5;   // the dealer's five
    doubleCards[2] = 10;  // a ten under the second card
    DoublePick(2);
    EXPECT_EQ(doubleOutcome, DOUBLE_WON);
    EXPECT_EQ(doubleWin, 60);
    EXPECT_TRUE(DoubleAgainOffered());
    DoubleAgain();
    EXPECT_EQ(doubleRounds, 2);
    doubleCards[0] = 18;  // five of hearts
    doubleCards[1] = 44;  // five of clubs
    DoublePick(1);
    EXPECT_EQ(doubleOutcome, DOUBLE_PUSH);
    EXPECT_EQ(doubleWin, 60) << "a push gives the win back";
    gamerequest = 0;
    DoubleTake();
    EXPECT_EQ(credits, 160);
    EXPECT_EQ(creditwon, 60);
    EXPECT_TRUE(gamerequest & REQUEST_TABLE);

    // a lost round: nothing to take, no double again
    creditwon = 30;
    credits = 130;
    DoubleEnter();
    doubleCards[0] = 13;
    doubleCards[3] = 12;
    DoublePick(3);
    EXPECT_EQ(doubleOutcome, DOUBLE_LOST);
    EXPECT_FALSE(DoubleAgainOffered());
    DoubleTake();
    EXPECT_EQ(credits, 100);
    EXPECT_EQ(creditwon, 0);

    // five doubles in a row at most
    creditwon = 1;
    credits = 1;
    DoubleEnter();
    for (int round = 1; round <= DOUBLE_MOST; round++) {
        doubleCards[0] = 2;
        doubleCards[1] = 1;
        DoublePick(1);
        EXPECT_EQ(DoubleAgainOffered(), round < DOUBLE_MOST) << "round " << round;
        DoubleAgain();
    }
    EXPECT_EQ(doubleWin, 32);
    gamerequest = 0;
}

// A round's five cards are five different cards of the deck, and over 100,000 rounds a double returns its stake:
// the mean within three standard errors of 1 (8/17 doubled, 1/17 given back).
TEST(DoubleUp, AHundredThousandRoundsReturnTheStakeOnAverage)
{
    srand(8675309);
    const int rounds = 100000;
    double sum = 0, squares = 0;
    int pushes = 0;
    for (int n = 0; n < rounds; n++) {
        int cards[DOUBLE_CARDS];
        DealDoubleRound(cards);
        std::set<int> distinct(cards, cards + DOUBLE_CARDS);
        ASSERT_EQ(distinct.size(), 5u);
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), 52);
        DoubleOutcome outcome = DoubleResult(cards[0], cards[1 + rand() % 4]);
        double back = DoubledWin(1, outcome);
        sum += back;
        squares += back * back;
        pushes += outcome == DOUBLE_PUSH;
    }
    double mean = sum / rounds, variance = squares / rounds - mean * mean;
    double standardError = std::sqrt(variance / rounds);
    EXPECT_NEAR(mean, 1.0, 3 * standardError);
    EXPECT_NEAR(pushes / (double)rounds, 1 / 17.0, 3 * std::sqrt(1 / 17.0 * 16 / 17.0 / rounds));
}

// The two settings: read from a file, a bad value told and left out, and a file that never changed them written
// as before; the statistics of several hands in sections of their own, which the file's reader takes.
TEST(ModesSettings, HandsAndDoubleUpKeptAndOldFilesUnchanged)
{
    Settings s = {};
    s.hands = 1;
    std::vector<std::string> told;
    ASSERT_TRUE(ParseSettings("hands = 10\ndouble-up = on\n", "f", s, told));
    EXPECT_EQ(s.hands, 10);
    EXPECT_EQ(s.doubleup, 1);
    EXPECT_TRUE(told.empty());
    ASSERT_TRUE(ParseSettings("hands = 4\n", "f", s, told));
    EXPECT_EQ(s.hands, 10);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("(1, 3, 5 or 10)"), std::string::npos) << told[0];

    Settings first = {};
    first.hands = 1;
    std::string fresh = PrintSettings("", first);
    EXPECT_EQ(fresh.find("hands"), std::string::npos) << fresh;
    EXPECT_EQ(fresh.find("double-up"), std::string::npos) << fresh;
    first.hands = 5;
    first.doubleup = 1;
    std::string changed = PrintSettings(fresh, first);
    EXPECT_NE(changed.find("hands = 5\n"), std::string::npos) << changed;
    EXPECT_NE(changed.find("double-up = on\n"), std::string::npos) << changed;

    EXPECT_EQ(ModeKey(GAME_JACKS_9_6, 1), "jacks-9-6");
    EXPECT_EQ(ModeKey(GAME_JACKS_9_6, 10), "jacks-9-6.x10");
    StatsFile file;
    GameSection(file, ModeKey(GAME_MARVOLET, 3)).hands = 9;
    GameSection(file, ModeKey(GAME_MARVOLET, 1)).hands = 2;
    StatsFile back;
    ASSERT_TRUE(ParseStatistics(PrintStatistics(file), back));
    EXPECT_EQ(GameSection(back, "marvolet.x3").hands, 9u);
    EXPECT_EQ(GameSection(back, "marvolet").hands, 2u);
}

}  // namespace
