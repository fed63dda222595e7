// The games beside this machine's own: what each hand is and pays in each, the class counts over every hand, the
// solver of each game against a plain enumeration, the game key, and the pay table the generator reads.
#include <gtest/gtest.h>

#include <SDL_keysym.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "app/paytables.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "rules/evaluate.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/stats.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "every_draw.h"
#include "scratch.h"
#include "tablescreen/play.h"

// Runs fixed hands through ClassifyGame, GamePay and TestBoard, checks the class counts and the
// solver by brute force, and starts the built program to compare what it prints with committed
// text files. The tests work on process-wide state: the chosen game in settings, credits, bet,
// gameSTATUS, the cards on the table and the pay tables added at run time. The fixture puts back
// the chosen game around each test; a test that adds pay tables clears them itself. Small helpers
// feed the tests: Id makes cards, Score plays one hand on the table, RunGame and ReadSource fetch
// the two texts to compare.
extern char** environ;

namespace {

// Suits: D diamonds, H hearts, S spades, C clubs. A card is its deck id.
enum { D = 1, H, S, C };
// Rank runs from 1, the ace, to 13, the king, and each suit takes 13 ids in a row, so Id(1, H) is
// 14 and Id(13, C) is 52. Nothing checks the range: a rank of 14 would quietly become the ace of
// the next suit.
int Id(int rank, int suit) { return (suit - 1) * 13 + rank; }

// The rules read the chosen game from a global setting, so each test starts and ends with this
// machine's game. The stake, the credits and the table's state are not put back here; a test that
// depends on them sets them first.
class Games : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundObserver = nullptr;
        InitLanguage();
        // DeucesWildHoldsEveryDeuce reads cardKIND directly, so the tables must be filled before a
        // test body runs.
        InitGAME();  // the rank and suit tables
        // InitGAME keeps the game that was chosen before it, so the choice has to be set
        // separately.
        SetSetting(&Settings::game, GAME_MARVOLET);
    }
    // A failed ASSERT leaves a test at once, perhaps with another game chosen; this still runs
    // then and gives the setting back.
    void TearDown() override { SetSetting(&Settings::game, GAME_MARVOLET); }
};

// The hand on the table, scored by TestBoard at a stake in the chosen game: what it pays and says.
struct Paid {
    // The credits are what the hand added to the balance, without the stake taken off; the message
    // is the id TestBoard left in showtextID.
    int credits, message;
};
// The stake is written straight into bet and not taken from the balance, so the change from 10
// credits is the pay alone: a flush at 5 per credit and a stake of 1 leaves 15 and gives 5. The
// cards, the stake and the balance stay as the hand left them.
Paid Score(const int ids[5], int game, int stake)
{
    SetSetting(&Settings::game, game);
    // Places on the table count from 1 and the ids from 0, so ids[0] goes to place 1. The table
    // holds a card as its id above SLOT_BACK, not as the bare id.
    for (int i = 1; i <= 5; i++)
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
    credits = 10;
    bet = stake;
    TestBoard();
    SetSetting(&Settings::game, GAME_MARVOLET);
    return { credits - 10, showtextID };
}

// Hands and their pays at stakes 1 and 5 in each game, with the edge cases that decide money.
TEST_F(Games, HandsAndTheirPaysInEveryGame)
{
    // Short names keep each case on one line; Double Double Bonus is DD because D is already
    // diamonds.
    const int M = GAME_MARVOLET, J = GAME_JACKS_9_6, B = GAME_BONUS_8_5, DD = GAME_DDB_9_6, W = GAME_DEUCES_FULL;
    // Both pays are totals for the stake, not pays per credit. In these rows pay5 is five times
    // pay1 except for the royal flush, where 250 becomes 4000 instead of 1250.
    struct Case {
        const char* name;
        int game;
        // Many rows list their cards out of rank order and in mixed suits, so a classifier that
        // counted on sorted cards would fail here.
        int ids[5];
        Hand hand;
        int pay1, pay5;
    } cases[] = {
        // a wheel and ten-to-ace are straights everywhere; a run in the middle only in the usual games
        { "wheel", M, { Id(3, D), Id(1, H), Id(5, S), Id(2, C), Id(4, D) }, HAND_STRAIGHT, 4, 20 },
        { "wheel", J, { Id(3, D), Id(1, H), Id(5, S), Id(2, C), Id(4, D) }, HAND_STRAIGHT, 4, 20 },
        { "wheel", B, { Id(3, D), Id(1, H), Id(5, S), Id(2, C), Id(4, D) }, HAND_STRAIGHT, 4, 20 },
        { "wheel", DD, { Id(3, D), Id(1, H), Id(5, S), Id(2, C), Id(4, D) }, HAND_STRAIGHT, 4, 20 },
        { "wheel, its deuce wild", W, { Id(3, D), Id(1, H), Id(5, S), Id(2, C), Id(4, D) }, HAND_STRAIGHT, 2, 10 },
        { "ten to ace", M, { Id(12, D), Id(1, H), Id(10, S), Id(13, C), Id(11, D) }, HAND_STRAIGHT, 4, 20 },
        { "ten to ace", J, { Id(12, D), Id(1, H), Id(10, S), Id(13, C), Id(11, D) }, HAND_STRAIGHT, 4, 20 },
        { "ten to ace", B, { Id(12, D), Id(1, H), Id(10, S), Id(13, C), Id(11, D) }, HAND_STRAIGHT, 4, 20 },
        { "ten to ace", DD, { Id(12, D), Id(1, H), Id(10, S), Id(13, C), Id(11, D) }, HAND_STRAIGHT, 4, 20 },
        { "ten to ace", W, { Id(12, D), Id(1, H), Id(10, S), Id(13, C), Id(11, D) }, HAND_STRAIGHT, 2, 10 },
        { "nine to king: nothing here", M, { Id(9, D), Id(11, C), Id(13, S), Id(12, C), Id(10, H) }, HAND_NOTHING, 0, 0 },
        { "nine to king", J, { Id(9, D), Id(11, C), Id(13, S), Id(12, C), Id(10, H) }, HAND_STRAIGHT, 4, 20 },
        { "nine to king", W, { Id(9, D), Id(11, C), Id(13, S), Id(12, C), Id(10, H) }, HAND_STRAIGHT, 2, 10 },
        { "queen-king-ace-2-3 is no run", J, { Id(12, D), Id(13, C), Id(1, S), Id(2, C), Id(3, H) }, HAND_NOTHING, 0, 0 },
        { "royal", J, { Id(10, H), Id(1, H), Id(12, H), Id(13, H), Id(11, H) }, HAND_ROYAL_FLUSH, 250, 4000 },
        { "straight flush 5-9", J, { Id(5, C), Id(6, C), Id(7, C), Id(8, C), Id(9, C) }, HAND_STRAIGHT_FLUSH, 50, 250 },
        { "straight flush 5-9: a flush here", M, { Id(5, C), Id(6, C), Id(7, C), Id(8, C), Id(9, C) }, HAND_FLUSH, 6, 30 },
        // fours and their kickers
        { "four aces", J, { Id(1, D), Id(1, H), Id(9, S), Id(1, S), Id(1, C) }, HAND_FOUR, 25, 125 },
        { "four aces", B, { Id(1, D), Id(1, H), Id(9, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 80, 400 },
        { "four aces, kicker 3: no kicker in bonus", B, { Id(1, D), Id(1, H), Id(3, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 80, 400 },
        { "four 3s", B, { Id(3, D), Id(3, H), Id(13, S), Id(3, S), Id(3, C) }, HAND_FOUR_LOW, 40, 200 },
        { "four 5s", B, { Id(5, D), Id(5, H), Id(13, S), Id(5, S), Id(5, C) }, HAND_FOUR, 25, 125 },
        { "four aces, kicker 9", DD, { Id(1, D), Id(1, H), Id(9, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 160, 800 },
        { "four aces, kicker 2", DD, { Id(1, D), Id(1, H), Id(2, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES_KICKER, 400, 2000 },
        { "four aces, kicker 4", DD, { Id(4, C), Id(1, H), Id(1, D), Id(1, S), Id(1, C) }, HAND_FOUR_ACES_KICKER, 400, 2000 },
        { "four aces, kicker 5", DD, { Id(5, C), Id(1, H), Id(1, D), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 160, 800 },
        { "four 2s, kicker ace", DD, { Id(2, D), Id(2, H), Id(1, S), Id(2, S), Id(2, C) }, HAND_FOUR_LOW_KICKER, 160, 800 },
        { "four 4s, kicker 3", DD, { Id(4, D), Id(4, H), Id(3, S), Id(4, S), Id(4, C) }, HAND_FOUR_LOW_KICKER, 160, 800 },
        { "four 3s, kicker 5", DD, { Id(3, D), Id(3, H), Id(5, S), Id(3, S), Id(3, C) }, HAND_FOUR_LOW, 80, 400 },
        { "four 3s, kicker king", DD, { Id(3, D), Id(3, H), Id(13, S), Id(3, S), Id(3, C) }, HAND_FOUR_LOW, 80, 400 },
        { "four 5s, kicker ace", DD, { Id(5, D), Id(5, H), Id(1, S), Id(5, S), Id(5, C) }, HAND_FOUR, 50, 250 },
        { "two pairs pay the stake back", DD, { Id(2, D), Id(2, H), Id(3, S), Id(3, C), Id(9, D) }, HAND_TWO_PAIRS, 1, 5 },
        { "full house", B, { Id(5, D), Id(5, H), Id(5, S), Id(2, C), Id(2, D) }, HAND_FULL_HOUSE, 8, 40 },
        { "flush", B, { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) }, HAND_FLUSH, 5, 25 },
        // wild deuces
        { "natural royal", W, { Id(10, S), Id(1, S), Id(12, S), Id(13, S), Id(11, S) }, HAND_ROYAL_FLUSH, 250, 4000 },
        { "wild royal", W, { Id(10, S), Id(1, S), Id(2, H), Id(13, S), Id(11, S) }, HAND_WILD_ROYAL, 25, 125 },
        { "wild royal with three deuces", W, { Id(2, D), Id(1, S), Id(2, H), Id(13, S), Id(2, C) }, HAND_WILD_ROYAL, 25, 125 },
        { "four deuces", W, { Id(2, D), Id(2, H), Id(9, S), Id(2, S), Id(2, C) }, HAND_FOUR_DEUCES, 200, 1000 },
        { "four deuces with an ace", W, { Id(2, D), Id(2, H), Id(1, S), Id(2, S), Id(2, C) }, HAND_FOUR_DEUCES, 200, 1000 },
        { "five of a kind", W, { Id(7, D), Id(7, H), Id(2, S), Id(7, S), Id(7, C) }, HAND_FIVE_OF_A_KIND, 15, 75 },
        { "five aces with three deuces", W, { Id(1, D), Id(2, H), Id(2, S), Id(1, S), Id(2, C) }, HAND_FIVE_OF_A_KIND, 15, 75 },
        { "two deuces, a dealt straight flush", W, { Id(5, H), Id(2, C), Id(7, H), Id(2, S), Id(8, H) }, HAND_STRAIGHT_FLUSH, 9, 45 },
        { "two deuces and a wheel draw", W, { Id(1, C), Id(2, D), Id(3, C), Id(2, H), Id(5, C) }, HAND_STRAIGHT_FLUSH, 9, 45 },
        { "natural straight flush", W, { Id(5, C), Id(6, C), Id(7, C), Id(8, C), Id(9, C) }, HAND_STRAIGHT_FLUSH, 9, 45 },
        { "four of a kind with a deuce", W, { Id(9, D), Id(9, H), Id(2, S), Id(9, S), Id(4, C) }, HAND_FOUR, 5, 25 },
        { "full house: two pairs and a deuce", W, { Id(9, D), Id(9, H), Id(2, S), Id(4, S), Id(4, C) }, HAND_FULL_HOUSE, 3, 15 },
        { "flush with a deuce", W, { Id(3, H), Id(8, H), Id(2, S), Id(11, H), Id(13, H) }, HAND_FLUSH, 2, 10 },
        { "straight with a deuce", W, { Id(3, H), Id(4, D), Id(2, S), Id(6, C), Id(7, H) }, HAND_STRAIGHT, 2, 10 },
        { "three of a kind: a pair and a deuce", W, { Id(9, D), Id(9, H), Id(2, S), Id(4, S), Id(13, C) }, HAND_THREE, 1, 5 },
        { "a pair of aces pays nothing", W, { Id(1, D), Id(1, H), Id(8, S), Id(4, S), Id(13, C) }, HAND_NOTHING, 0, 0 },
        { "two pairs pay nothing", W, { Id(1, D), Id(1, H), Id(8, S), Id(8, D), Id(13, C) }, HAND_NOTHING, 0, 0 },
        { "a lone deuce pays nothing", W, { Id(2, D), Id(1, H), Id(8, S), Id(4, S), Id(13, C) }, HAND_NOTHING, 0, 0 },
        { "four deuces are plain fours elsewhere", J, { Id(2, D), Id(2, H), Id(9, S), Id(2, S), Id(2, C) }, HAND_FOUR, 25, 125 },
    };
    // Every hand goes two ways: through the pure functions with the game as an argument, then
    // through TestBoard, which takes the game from the settings. A difference between the two
    // shows up as a pay the player would not get.
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " in " << GameOf(c.game).key);
        EXPECT_EQ(ClassifyGame(c.ids, c.game), c.hand);
        EXPECT_EQ(GamePay(c.game, c.hand, 1), c.pay1);
        EXPECT_EQ(GamePay(c.game, c.hand, MAX_BET), c.pay5);
        // The stake of 1 is scored first and the top stake last, so creditwon, read below, still
        // belongs to the top stake. Swapping the two would compare it with the wrong pay.
        Paid low = Score(c.ids, c.game, 1), top = Score(c.ids, c.game, MAX_BET);
        EXPECT_EQ(low.credits, c.pay1) << "what TestBoard pays at a stake of 1";
        EXPECT_EQ(top.credits, c.pay5) << "at a stake of 5";
        EXPECT_EQ(creditwon, c.pay5);
        EXPECT_STRNE(MessageText(top.message), "") << "every class has its message";
        if (c.hand == HAND_NOTHING) {
            // The check above asks just for some text; a losing hand must have exactly the losing
            // message.
            EXPECT_EQ(top.message, MSG_NOTHING);
        }
    }
    // Between 1 and 4 the royal pays by the credit; only 5 pays its bonus.
    for (int g = 0; g < GAME_COUNT; g++)
        for (int stake = 1; stake <= MAX_BET; stake++)
            EXPECT_EQ(GamePay(g, HAND_ROYAL_FLUSH, stake), stake == MAX_BET ? 4000 : 250 * stake) << g;
}

// The other pay tables of each game: the classes their rules make and what each pays, where the tables differ.
TEST_F(Games, EveryPayTablePaysItsOwnPays)
{
    // These tables are named by key and looked up when the test runs, so the rows do not depend on
    // where a table stands in the game table.
    struct Case {
        const char* name;
        const char* game;
        int ids[5];
        Hand hand;
        int pay1, pay5;
    } cases[] = {
        { "full house", "jacks-8-5", { Id(5, D), Id(5, H), Id(5, S), Id(2, C), Id(2, D) }, HAND_FULL_HOUSE, 8, 40 },
        { "flush", "jacks-8-5", { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) }, HAND_FLUSH, 5, 25 },
        { "flush", "jacks-8-6", { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) }, HAND_FLUSH, 6, 30 },
        { "full house", "jacks-6-5", { Id(5, D), Id(5, H), Id(5, S), Id(2, C), Id(2, D) }, HAND_FULL_HOUSE, 6, 30 },
        { "four aces", "bonus-6-5", { Id(1, D), Id(1, H), Id(9, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 80, 400 },
        { "royal", "bonus-7-5", { Id(10, H), Id(1, H), Id(12, H), Id(13, H), Id(11, H) }, HAND_ROYAL_FLUSH, 250, 4000 },
        // Double Bonus: the fours by rank, no kicker; the straight pays 5, two pairs the stake back
        { "four aces", "db-10-7", { Id(1, D), Id(1, H), Id(3, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES, 160, 800 },
        { "four 2s", "db-10-7", { Id(2, D), Id(2, H), Id(1, S), Id(2, S), Id(2, C) }, HAND_FOUR_LOW, 80, 400 },
        { "four 4s", "db-9-7", { Id(4, D), Id(4, H), Id(13, S), Id(4, S), Id(4, C) }, HAND_FOUR_LOW, 80, 400 },
        { "four 5s", "db-9-6", { Id(5, D), Id(5, H), Id(1, S), Id(5, S), Id(5, C) }, HAND_FOUR, 50, 250 },
        { "straight flush", "db-9-6", { Id(5, C), Id(6, C), Id(7, C), Id(8, C), Id(9, C) }, HAND_STRAIGHT_FLUSH, 50, 250 },
        { "full house", "db-10-7", { Id(5, D), Id(5, H), Id(5, S), Id(2, C), Id(2, D) }, HAND_FULL_HOUSE, 10, 50 },
        { "flush", "db-9-7", { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) }, HAND_FLUSH, 7, 35 },
        { "straight", "db-9-6", { Id(9, D), Id(11, C), Id(13, S), Id(12, C), Id(10, H) }, HAND_STRAIGHT, 5, 25 },
        { "two pairs", "db-9-6", { Id(2, D), Id(2, H), Id(3, S), Id(3, C), Id(9, D) }, HAND_TWO_PAIRS, 1, 5 },
        { "four aces, kicker 2", "ddb-8-5", { Id(1, D), Id(1, H), Id(2, S), Id(1, S), Id(1, C) }, HAND_FOUR_ACES_KICKER, 400, 2000 },
        { "flush", "ddb-9-5", { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) }, HAND_FLUSH, 5, 25 },
        // the wild tables
        { "five of a kind", "deuces-nsu", { Id(7, D), Id(7, H), Id(2, S), Id(7, S), Id(7, C) }, HAND_FIVE_OF_A_KIND, 16, 80 },
        { "straight flush", "deuces-nsu", { Id(5, C), Id(6, C), Id(2, S), Id(8, C), Id(9, C) }, HAND_STRAIGHT_FLUSH, 10, 50 },
        { "four of a kind", "deuces-nsu", { Id(9, D), Id(9, H), Id(2, S), Id(9, S), Id(4, C) }, HAND_FOUR, 4, 20 },
        { "full house", "deuces-nsu", { Id(9, D), Id(9, H), Id(2, S), Id(4, S), Id(4, C) }, HAND_FULL_HOUSE, 4, 20 },
        { "flush", "deuces-nsu", { Id(3, H), Id(8, H), Id(2, S), Id(11, H), Id(13, H) }, HAND_FLUSH, 3, 15 },
        { "four deuces", "deuces-nsu", { Id(2, D), Id(2, H), Id(9, S), Id(2, S), Id(2, C) }, HAND_FOUR_DEUCES, 200, 1000 },
        { "wild royal", "deuces-illinois", { Id(10, S), Id(1, S), Id(2, H), Id(13, S), Id(11, S) }, HAND_WILD_ROYAL, 25, 125 },
        { "five of a kind", "deuces-illinois", { Id(7, D), Id(7, H), Id(2, S), Id(7, S), Id(7, C) }, HAND_FIVE_OF_A_KIND, 15, 75 },
        { "four of a kind", "deuces-illinois", { Id(9, D), Id(9, H), Id(2, S), Id(9, S), Id(4, C) }, HAND_FOUR, 4, 20 },
        { "full house", "deuces-illinois", { Id(9, D), Id(9, H), Id(2, S), Id(4, S), Id(4, C) }, HAND_FULL_HOUSE, 4, 20 },
        { "three of a kind", "deuces-illinois", { Id(9, D), Id(9, H), Id(2, S), Id(4, S), Id(13, C) }, HAND_THREE, 1, 5 },
        { "two pairs pay nothing", "deuces-illinois", { Id(1, D), Id(1, H), Id(8, S), Id(8, D), Id(13, C) }, HAND_NOTHING, 0, 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " in " << c.game);
        int game = GameByKey(c.game);
        // GameByKey gives -1 for a key it does not know. The test stops here, since the index is
        // used for scoring right after.
        ASSERT_GE(game, 0);
        EXPECT_EQ(ClassifyGame(c.ids, game), c.hand);
        Paid low = Score(c.ids, game, 1), top = Score(c.ids, game, MAX_BET);
        EXPECT_EQ(low.credits, c.pay1) << "what TestBoard pays at a stake of 1";
        EXPECT_EQ(top.credits, c.pay5) << "at a stake of 5";
    }
}

// Every hand once in each game: the class counts follow from the deck alone.
TEST_F(Games, ClassCountsOverEveryHand)
{
    // One row per game and one column per class, all filled in a single walk over the 2,598,960
    // hands: each hand is classified in every game before the next one is made.
    std::vector<std::vector<long>> count(GAME_COUNT, std::vector<long>(HAND_COUNT, 0));
    ForEveryHand([&](const int* ids) {
        for (int g = 0; g < GAME_COUNT; g++)
            count[g][ClassifyGame(ids, g)]++;
    });
    // The games in this range must agree on every class below. They may split the fours
    // differently, so those classes are added up before they are compared.
    for (int g = GAME_JACKS_9_6; g <= GAME_DDB_9_6; g++) {
        SCOPED_TRACE(GameOf(g).key);
        const std::vector<long>& n = count[g];
        // One per suit. The other nine runs, ace-to-five up to nine-to-king, give 9 x 4 = 36
        // straight flushes, the next figure.
        EXPECT_EQ(n[HAND_ROYAL_FLUSH], 4);
        EXPECT_EQ(n[HAND_STRAIGHT_FLUSH], 36);
        // 13 ranks x 4 ways to take three of them x 12 ranks x 6 ways to take a pair.
        EXPECT_EQ(n[HAND_FULL_HOUSE], 3744);
        // 4 suits x 1287 ways to take five of 13 ranks is 5148, less the 40 straight and royal
        // flushes.
        EXPECT_EQ(n[HAND_FLUSH], 5108);
        // 10 runs x 4 to the fifth for the suits is 10240, less the same 40.
        EXPECT_EQ(n[HAND_STRAIGHT], 10200);
        EXPECT_EQ(n[HAND_THREE], 54912);
        EXPECT_EQ(n[HAND_TWO_PAIRS], 123552);
        // Jacks, queens, kings and aces: 4 ranks x 6 pairs x 220 sets of three other ranks x 64
        // suits. The lower pairs fall into HAND_NOTHING, which is why the next figure is simply
        // the remainder.
        EXPECT_EQ(n[HAND_HIGH_PAIR], 337920);
        EXPECT_EQ(n[HAND_NOTHING], 2598960 - 4 - 36 - 624 - 3744 - 5108 - 10200 - 54912 - 123552 - 337920);
        long fours = n[HAND_FOUR] + n[HAND_FOUR_ACES] + n[HAND_FOUR_LOW] + n[HAND_FOUR_ACES_KICKER]
            + n[HAND_FOUR_LOW_KICKER];
        // 13 ranks x 48 fifth cards, however a game divides them among its classes of four.
        EXPECT_EQ(fours, 624);
    }
    EXPECT_EQ(count[GAME_JACKS_9_6][HAND_FOUR], 624);
    // The four aces are fixed, so the 48 hands differ in the fifth card alone. The low fours are
    // the same count for each of the ranks 2, 3 and 4.
    EXPECT_EQ(count[GAME_BONUS_8_5][HAND_FOUR_ACES], 48);
    EXPECT_EQ(count[GAME_BONUS_8_5][HAND_FOUR_LOW], 3 * 48);
    EXPECT_EQ(count[GAME_DDB_9_6][HAND_FOUR_ACES_KICKER], 3 * 4) << "a 2, 3 or 4 of any suit";
    EXPECT_EQ(count[GAME_DDB_9_6][HAND_FOUR_ACES], 48 - 12);
    EXPECT_EQ(count[GAME_DDB_9_6][HAND_FOUR_LOW_KICKER], 3 * 3 * 4) << "an ace or another of 2-4";
    // 144 fours of rank 2 to 4, less the 36 with a low kicker counted just above; the two classes
    // must not overlap.
    EXPECT_EQ(count[GAME_DDB_9_6][HAND_FOUR_LOW], 3 * 48 - 36);
    EXPECT_EQ(count[GAME_DDB_9_6][HAND_FOUR], 9 * 48) << "fives to kings";

    // With wild deuces, as a separate count found by trying every rank and suit for each deuce and keeping the best.
    const std::vector<long>& w = count[GAME_DEUCES_FULL];
    EXPECT_EQ(w[HAND_ROYAL_FLUSH], 4);
    EXPECT_EQ(w[HAND_FOUR_DEUCES], 48);
    // A royal with deuces in place of one, two or three of its five cards: 5 x 4 suits x 4 deuces
    // = 80, 10 x 4 x 6 = 240 and 10 x 4 x 4 = 160. With four deuces the hand belongs to the higher
    // class above.
    EXPECT_EQ(w[HAND_WILD_ROYAL], 480);
    // For each of the 12 other ranks: 4 hands with one deuce, 24 with two and 24 with three, which
    // is 52 x 12.
    EXPECT_EQ(w[HAND_FIVE_OF_A_KIND], 624);
    EXPECT_EQ(w[HAND_STRAIGHT_FLUSH], 2068);
    EXPECT_EQ(w[HAND_FOUR], 31552);
    EXPECT_EQ(w[HAND_FULL_HOUSE], 12672);
    EXPECT_EQ(w[HAND_FLUSH], 14472) << "where a flush and a straight pay alike, the flush";
    EXPECT_EQ(w[HAND_STRAIGHT], 62232);
    EXPECT_EQ(w[HAND_THREE], 355080);
    EXPECT_EQ(w[HAND_NOTHING], 2119728);

    // A game gives only the classes it names.
    for (int g = 0; g < GAME_COUNT; g++)
        for (int c = 0; c < HAND_COUNT; c++)
            if (!GameOf(g).names[c]) {
                // A class without a name in the game's row would have nothing to show the player,
                // so no hand may ever fall into it.
                EXPECT_EQ(count[g][c], 0) << GameOf(g).key << " class " << c;
            }
}

// Colex rank of five deck ids in rising order: numbers the 2,598,960 hands.
struct Ranker {
    // binom[n][k] holds the ways to take k of n - 1 things. The shift by one lets a deck id from 1
    // to 52 be used directly as the first index.
    long long binom[53][6];
    Ranker()
    {
        for (int n = 0; n < 53; n++)
            for (int k = 0; k < 6; k++) {
                long long r = 1;
                // Multiplying before dividing keeps each step exact, because after step i the
                // value is itself a binomial coefficient. For n - 1 below k the product means
                // nothing, and the line after the loop stores 0 instead.
                for (int i = 0; i < k; i++)
                    r = r * (n - 1 - i) / (i + 1);
                binom[n][k] = n - 1 < k ? 0 : r;
            }
    }
    long long operator()(const int ids[5]) const
    {
        // The ids must be in rising order, or two hands could share a number. Ids 1 to 5 give 0,
        // and 48 to 52 give 47 + 1128 + 18424 + 230300 + 2349060 = 2598959, the last index of a
        // table with one entry per hand.
        return binom[ids[0]][1] + binom[ids[1]][2] + binom[ids[2]][3] + binom[ids[3]][4] + binom[ids[4]][5];
    }
};

// Gives the number of random hands per game, on top of the chosen ones. The variable's value is
// cut to a third, plus one, so 30 asks for 11; when it is unset, zero, negative or no number, 12
// are used.
int HandsToEnumerate()
{
    const char* n = getenv("MARVOLET_SOLVER_HANDS");
    return n && atoi(n) > 0 ? atoi(n) / 3 + 1 : 12;
}

// Every hold of chosen and random hands in each other game against the plain enumeration of every draw: the same
// credits over the same draws, the same classes, the same best hold; the hint of the chosen game holds it.
TEST_F(Games, SolverEqualsTheEnumerationInEveryGame)
{
    const Ranker rank5;
    // Over its 32 holds one hand has 2,598,960 draws, so the enumeration looks each class up here
    // instead of classifying the drawn hand again.
    std::vector<unsigned char> classOf(2598960);
    for (int g = GAME_JACKS_9_6; g < GAME_COUNT; g++) {
        SCOPED_TRACE(GameOf(g).key);
        // The table holds one game's classes at a time and is written over in full for the next
        // game, before any hand is enumerated.
        ForEveryHand([&](const int* ids) { classOf[rank5(ids)] = (unsigned char)ClassifyGame(ids, g); });
        // Picked for cases that random hands seldom reach: kickers, several deuces together and
        // hands that are already complete.
        std::vector<std::vector<int>> hands = {
            { Id(1, D), Id(1, H), Id(13, S), Id(1, S), Id(3, C) },    // four aces, a low kicker
            { Id(3, D), Id(3, H), Id(3, S), Id(1, S), Id(9, C) },     // three 3s and an ace
            { Id(2, D), Id(2, H), Id(9, S), Id(10, S), Id(12, S) },   // two deuces and three to a royal
            { Id(2, D), Id(2, H), Id(2, S), Id(2, C), Id(1, C) },     // four deuces and an ace
            { Id(5, H), Id(2, C), Id(7, H), Id(2, S), Id(8, H) },     // two deuces, a straight flush
            { Id(9, D), Id(8, H), Id(7, S), Id(6, C), Id(13, D) },    // four to a run
        };
        // A seed fixed for each game makes a failure come back on the next run, while different
        // games still get different hands.
        std::mt19937 random(15 + g);
        int deck[52];
        for (int i = 0; i < 52; i++)
            deck[i] = i + 1;
        for (int n = HandsToEnumerate(); n > 0; n--) {
            std::shuffle(deck, deck + 52, random);
            hands.push_back(std::vector<int>(deck, deck + 5));
        }
        for (size_t h = 0; h < hands.size(); h++) {
            const int* ids = hands[h].data();
            // The stakes alternate between the top one and 1, because the royal pays 800 per
            // credit at the first and 250 at the second, which can change the best hold.
            int stake = h % 2 ? 1 : MAX_BET;
            // The rules are taken for game g by argument, so the solver runs here while the
            // settings still name this machine's game. The global choice is tested separately at
            // the end of the loop.
            SolverRules rules = GameRulesOf(g, stake);
            SCOPED_TRACE(::testing::Message() << "hand " << h << ": " << ids[0] << " " << ids[1] << " " << ids[2]
                                              << " " << ids[3] << " " << ids[4] << " at stake " << stake);
            HoldWorth solved[32];
            // The index into solved is a mask of the five cards, bit p standing for the card at
            // place p being held: 0 throws all away and 31 keeps all.
            SolveHand(ids, rules, solved);
            int best = 0;
            HoldWorth counted[32];
            for (int m = 0; m < 32; m++) {
                HoldWorth& w = counted[m];
                w = {};
                ForEveryDraw(ids, m, [&](const int* hand) {
                    int cls = classOf[rank5(hand)];
                    w.paid += rules.pay[cls];
                    w.ends[cls]++;
                    w.draws++;
                });
                // Credits and draws are whole numbers on both sides, so they must be equal and not
                // merely close.
                ASSERT_EQ(solved[m].paid, w.paid) << "hold " << m;
                ASSERT_EQ(solved[m].draws, w.draws) << "hold " << m;
                // Two classes can pay the same, so a hand put into the wrong one could leave the
                // total right; the count per class catches that.
                for (int c = 0; c < HAND_COUNT; c++)
                    ASSERT_EQ(solved[m].ends[c], w.ends[c]) << "hold " << m << ", class " << c;
                // Compares the two averages by cross-multiplying, which keeps a tie an exact tie
                // where a division would round. The best hold so far is never past m, so its entry
                // is already filled; at m = 0 it is compared with itself and stays.
                long long more = w.paid * counted[best].draws - counted[best].paid * w.draws;
                // With equal worth the hold of fewer cards wins, and with equally many cards the
                // lower mask, as it came first. BestHold has to settle ties the same way for the
                // check below to pass.
                if (more > 0 || (more == 0 && __builtin_popcount(m) < __builtin_popcount(best)))
                    best = m;
            }
            EXPECT_EQ(BestHold(solved), best);
            SetSetting(&Settings::game, g);
            // This entry point is given no game and must take it from the settings, so the choice
            // is made just before it.
            EXPECT_EQ(BestHoldAt(ids, stake), best) << "the hint of the chosen game";
            SetSetting(&Settings::game, GAME_MARVOLET);
        }
    }
}

// Each deuce is worth keeping: the best hold of Deuces Wild holds every one, which this machine's game need not.
TEST_F(Games, DeucesWildHoldsEveryDeuce)
{
    std::mt19937 random(7);
    int deck[52], seen = 0;
    for (int i = 0; i < 52; i++)
        deck[i] = i + 1;
    SetSetting(&Settings::game, GAME_DEUCES_FULL);
    for (int n = 0; n < 2000; n++) {
        std::shuffle(deck, deck + 52, random);
        int deuces = 0;
        // Builds a mask with the same bit order as the solver's holds, from the rank of each of
        // the first five cards in the shuffled deck.
        for (int p = 0; p < 5; p++)
            if (cardKIND[deck[p]] == 2)
                deuces |= 1 << p;
        if (!deuces)
            continue;
        seen++;
        int best = BestHoldAt(deck, n % 2 ? 1 : MAX_BET);
        // The other bits are masked off: the best hold may keep more cards than the deuces.
        EXPECT_EQ(best & deuces, deuces) << deck[0] << " " << deck[1] << " " << deck[2] << " " << deck[3] << " "
                                         << deck[4];
    }
    // Guards against a test that checks nothing. About 34 hands in 100 have a deuce, so some 680
    // of the 2000 are expected here.
    EXPECT_GT(seen, 500);
}

// The game key acts only between hands, steps through the games both ways, and leaves the balance as it is; on the
// info screen it is Left, Right or G, and during a hand those go back to the table as every key did.
TEST_F(Games, TheGameKeyActsOnlyBetweenHands)
{
    // The four contexts differ just in the screen and in whether a game may be chosen now; every
    // other field keeps the value it has in the first.
    KeyContext between = {};
    between.screen = SCREEN_TABLE;
    between.betone = true;
    between.choose = true;
    KeyContext during = between;
    during.choose = false;
    KeyContext info = between;
    info.screen = SCREEN_INFO;
    KeyContext infoDuring = info;
    infoDuring.choose = false;
    // The same key means different things by context: Left does nothing on the table, steps back
    // on the info screen between hands, and returns to the table when a hand is waiting.
    struct { int key; KeyContext now; int action; } keys[] = {
        { SDLK_g, between, KEY_GAME_NEXT }, { SDLK_g, during, KEY_NONE },
        { SDLK_LEFT, between, KEY_NONE }, { SDLK_RIGHT, between, KEY_NONE },
        { SDLK_g, info, KEY_GAME_NEXT }, { SDLK_RIGHT, info, KEY_GAME_NEXT }, { SDLK_LEFT, info, KEY_GAME_BACK },
        { SDLK_x, info, KEY_TABLE }, { SDLK_SPACE, info, KEY_TABLE },
        { SDLK_g, infoDuring, KEY_TABLE }, { SDLK_LEFT, infoDuring, KEY_TABLE }, { SDLK_RIGHT, infoDuring, KEY_TABLE },
    };
    for (auto& k : keys)
        EXPECT_EQ(KeyMap(k.key, false, k.now), k.action) << "key " << k.key << " screen " << k.now.screen
                                                         << (k.now.choose ? " between hands" : " during a hand");
    EXPECT_EQ(KeyMap(SDLK_g, true, between), KEY_NONE) << "a held key counts once";

    // Being in the staking state is not enough: one credit staked already fixes the game. After a
    // result the choice opens again, but a cleared table and a finished game keep it closed.
    struct { PlayState state; int bet; bool choosable; } states[] = {
        { PLAY_STAKING, 0, true }, { PLAY_STAKING, 1, false }, { PLAY_DEAL_BEGINS, 5, false },
        { PLAY_HOLDING, 2, false }, { PLAY_EVALUATION, 2, false }, { PLAY_RESULT, 0, true },
        { PLAY_TABLE_CLEARED, 0, false }, { PLAY_GAME_OVER, 0, false },
    };
    for (auto& s : states) {
        gameSTATUS = s.state;
        bet = s.bet;
        credits = 37;
        SetSetting(&Settings::game, GAME_MARVOLET);
        EXPECT_EQ(GameChoosable(), s.choosable) << "state " << s.state;
        // ChooseGame is called directly, past the key map, so it must refuse by itself whenever
        // the state does not allow a choice.
        ChooseGame(1);
        EXPECT_EQ(settings.game, s.choosable ? GAME_JACKS_9_6 : GAME_MARVOLET) << "state " << s.state;
        EXPECT_EQ(credits, 37);
        EXPECT_EQ(bet, s.bet);
    }
    gameSTATUS = PLAY_STAKING;
    bet = 0;
    SetSetting(&Settings::game, GAME_MARVOLET);
    ChooseGame(-1);
    EXPECT_EQ(settings.game, GAME_DEUCES_FULL) << "back from the first is the last";
    // The game key moves by family, not by table, so going round takes FAMILY_COUNT steps and not
    // GAME_COUNT.
    for (int n = 0; n < FAMILY_COUNT; n++)
        ChooseGame(1);
    EXPECT_EQ(settings.game, GAME_DEUCES_FULL) << "once round is where it began";
    InitGAME();
    EXPECT_EQ(settings.game, GAME_DEUCES_FULL) << "a new game keeps the game chosen";
    SetSetting(&Settings::game, 99);
    // The addresses are compared, which shows that GameOf falls back to the real row in the table.
    EXPECT_EQ(&GameOf(settings.game), &gameTABLE[GAME_MARVOLET]) << "a bad setting plays this machine's game";
}

// The table key steps through the pay tables of the game's family only, between hands only, the balance as it was;
// the game key from any of them goes on to the next family's first table.
TEST_F(Games, TheTableKeyStepsTheFamilysTables)
{
    KeyContext between = {};
    between.screen = SCREEN_TABLE;
    between.choose = true;
    KeyContext during = between;
    during.choose = false;
    EXPECT_EQ(KeyMap(SDLK_v, false, between), KEY_TABLE_NEXT);
    EXPECT_EQ(KeyMap(SDLK_v, false, during), KEY_NONE);
    EXPECT_EQ(KeyMap(SDLK_v, true, between), KEY_NONE);

    gameSTATUS = PLAY_STAKING;
    bet = 0;
    credits = 37;
    SetSetting(&Settings::game, GAME_JACKS_9_6);
    std::vector<std::string> family, seen;
    for (int g = 0; g < GAME_COUNT; g++)
        if (gameTABLE[g].family == FAMILY_JACKS)
            family.push_back(gameTABLE[g].key);
    // Runs once more than there are tables, so the last key seen must be the first again. The
    // expected list gets that key added below, which tests the wrap together with the order.
    for (size_t n = 0; n <= family.size(); n++) {
        seen.push_back(GameOf(settings.game).key);
        ChooseTable(1);
    }
    family.push_back("jacks-9-6");
    EXPECT_EQ(seen, family) << "the family's tables in table order, and round";
    // The list above is built from the game table itself and would follow any change of its order;
    // these six keys spell the order out.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{ "jacks-9-6", "jacks-9-5", "jacks-8-6", "jacks-8-5", "jacks-7-5", "jacks-6-5" }));
    EXPECT_EQ(credits, 37);
    // Starts from a table that is not its family's first, so that a step by table instead of by
    // family would show.
    SetSetting(&Settings::game, GameByKey("jacks-8-5"));
    ChooseGame(1);
    EXPECT_EQ(settings.game, GAME_BONUS_8_5) << "the next game at its first table";
    ChooseTable(1);
    EXPECT_STREQ(GameOf(settings.game).key, "bonus-7-5");
    ChooseGame(1);
    // The game key has just landed on the family's first table, so one step back wraps round to
    // its last.
    ChooseTable(-1);
    EXPECT_STREQ(GameOf(settings.game).key, "db-9-6") << "Double Bonus and Double Double Bonus are one family";
    SetSetting(&Settings::game, GAME_MARVOLET);
    ChooseTable(1);
    EXPECT_EQ(settings.game, GAME_MARVOLET) << "this machine's game has one table";
    // With a stake down ChooseTable must leave the table alone; the same call works again once the
    // stake is back to 0.
    bet = 1;
    SetSetting(&Settings::game, GAME_DEUCES_FULL);
    ChooseTable(1);
    EXPECT_EQ(settings.game, GAME_DEUCES_FULL) << "not with a stake down";
    bet = 0;
    ChooseTable(1);
    EXPECT_STREQ(GameOf(settings.game).key, "deuces-nsu");
    EXPECT_EQ(credits, 37);
}

// The game's own output, through an argument vector, standard output into a file.
std::string RunGame(std::vector<const char*> args, int* status)
{
    // The process id keeps test programs that run at the same time apart. Calls within one process
    // reuse the name, which works because each call waits for the program and removes the file
    // before it returns.
    std::string out = (std::filesystem::temp_directory_path() / ("marvolet-games-" + std::to_string(getpid()) + ".out"))
                          .string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = { const_cast<char*>(GAME_BINARY) };
    for (const char* a : args)
        argv.push_back(const_cast<char*>(a));
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    *status = -1;
    // The child gets this process's environment, which is how a test hands it a folder through
    // setenv. If the program cannot be started, the status stays -1, which does not count as a
    // normal exit, and the output is empty.
    if (posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    unlink(out.c_str());
    return s.str();
}

// The path is relative to the source folder. A file that cannot be opened gives an empty string
// and no error, so the failure appears in the caller's comparison.
std::string ReadSource(const char* path)
{
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pay tables the generator draws are the game's own, and one game's analysis is that game's section of the
// committed report, with the published return of the usual Jacks or Better.
TEST_F(Games, PayTableAndOneGamesAnalysisAreTheCommittedOnes)
{
    int status;
    // Compared byte for byte, so a change to a game's pays also needs the committed file written
    // anew.
    EXPECT_EQ(RunGame({ "--pay-table" }, &status), ReadSource("tools/assetgen/pay_table.txt"))
        << "regenerate it: poker-marvolet --pay-table > tools/assetgen/pay_table.txt";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string report = ReadSource("tools/assetgen/perfect_play.txt");
    std::string jacks = RunGame({ "--analyse", "jacks-9-6" }, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(jacks.find("stake 5:      1653526326983 / 1661102543100 = 99.5439044 %"), std::string::npos) << jacks;
    // The newline in front ties the match to the start of a line, so the whole printed section
    // must stand in the report just as it is.
    EXPECT_NE(report.find("\n" + jacks), std::string::npos) << "the section of the whole report";

    // A key that names no game must end the program with status 2, not with an empty analysis and
    // success.
    RunGame({ "--analyse", "no-such-game" }, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

// True when text names the key as a word of its own (not inside a longer key).
bool ListsKey(const std::string& text, const std::string& key)
{
    auto keyChar = [](char c) { return isalnum((unsigned char)c) || c == '-'; };
    // Goes on past a match inside a longer key. For db-9-6 in "ddb-9-6 db-9-6", the match at 1
    // follows a letter and is passed over; the one at 8 has a space before it and the end of the
    // text after it, and counts.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        if ((at == 0 || !keyChar(text[at - 1])) && (at + key.size() == text.size() || !keyChar(text[at + key.size()])))
            return true;
    return false;
}

// Every table beside the game table agrees with it: each row's return with perfect play is the committed report's
// figure under its own heading, and the usage text, the README's list and the pay table name every game by its key.
TEST_F(Games, WhatIsSaidOfEachGameIsItsRows)
{
    int status;
    std::string report = ReadSource("tools/assetgen/perfect_play.txt");
    std::string usage = RunGame({ "--help" }, &status);
    std::string payTable = ReadSource("tools/assetgen/pay_table.txt");
    std::string readme = ReadSource("README.md");
    size_t analyseLine = readme.find("| `--analyse [GAME]` |");
    ASSERT_NE(analyseLine, std::string::npos);
    // Cut down to the one table row, so that a key named elsewhere in the README does not count as
    // listed here.
    readme = readme.substr(analyseLine, readme.find('\n', analyseLine) - analyseLine);
    for (int g = 0; g < GAME_COUNT; g++) {
        const GameRow& row = gameTABLE[g];
        SCOPED_TRACE(row.key);
        // Two rows with the same key could not both be found under their own index, so this fails
        // for one of them.
        EXPECT_EQ(GameByKey(row.key), g) << "keys are unique";
        for (const char* k = row.key; *k; k++)
            EXPECT_TRUE(islower((unsigned char)*k) || isdigit((unsigned char)*k) || *k == '-') << "a key in a file";
        // The first game's search starts at the top of the report; every other game's starts at
        // its own heading, found by the key in brackets.
        size_t from = g == 0 ? 0 : report.find(std::string("(") + row.key + ") ==");
        ASSERT_NE(from, std::string::npos) << "regenerate: poker-marvolet --analyse > tools/assetgen/perfect_play.txt";
        for (int top = 0; top < 2; top++) {
            std::string fraction = (top ? "stake 5:      " : "stake 1 to 4: ") + std::to_string(row.perfect[top][0])
                + " / " + std::to_string(row.perfect[top][1]) + " = ";
            size_t at = report.find(fraction, from);
            // The distance is unsigned, so a fraction that is not found gives a huge number and
            // fails as well. The limit of 400 characters keeps a match in some later section from
            // passing for this one.
            EXPECT_LT(at - from, 400u) << "the row's return is its section's: " << fraction;
        }
        std::string key = row.key;
        EXPECT_TRUE(ListsKey(usage, key)) << usage;
        EXPECT_NE(payTable.find("\ngame\t" + key + "\n"), std::string::npos);
        EXPECT_NE(readme.find("`" + key + "`"), std::string::npos) << "README's --analyse line";
        EXPECT_EQ(FamilyStep(g, 0), g);
        EXPECT_EQ(TableStep(g, 0), g);
        // The families are compared and not the indices: a family step lands on a first table, so
        // from jacks-8-5 forward and back ends at jacks-9-6. Table steps, further down, must
        // return to the very same index.
        EXPECT_EQ(GameOf(FamilyStep(FamilyStep(g, 1), -1)).family, row.family) << "a family step and back";
        EXPECT_EQ(GameOf(TableStep(g, 1)).family, row.family) << "the table key stays in the family";
        EXPECT_EQ(TableStep(TableStep(g, 1), -1), g);
    }
    // The tables kept beside enum Hand.
    for (int h = 0; h < HAND_COUNT; h++) {
        // The two tables are separate arrays indexed by the same enum, so a class added or moved
        // in one of them alone shows here.
        EXPECT_STREQ(HandKey[h], handTABLE[h].key);
        EXPECT_STRNE(MessageText(handTABLE[h].message), "") << handTABLE[h].key;
    }
}

// A player's table as a file holds it: Jacks or Better at 8/5, with a line changed, added or left out.
std::string PlayersTable(const std::string& change = "", const std::string& with = "")
{
    std::string text = "# the machine at the corner bar\n"
                       "game = jacks-9-6\n"
                       "name = Corner bar 8/5\n"
                       "royal-flush = 250\nstraight-flush = 50\nfour-of-a-kind = 25\nfull-house = 8\nflush = 5\n"
                       "straight = 4\nthree-of-a-kind = 3\ntwo-pairs = 2\njacks-or-better = 1\n";
    if (!change.empty()) {
        size_t at = text.find("\n" + change) + 1;  // the line that starts so
        // The old line goes together with its newline, so the replacement has to bring its own. An
        // empty one removes the line, and one with two newlines puts two lines in its place,
        // moving the later ones down.
        text.replace(at, text.find('\n', at) + 1 - at, with);
    }
    return text;
}

// Each bad kind of a player's file is refused with the line it is on, and leaves the tables as they were.
TEST_F(Games, APlayersBadPayTableIsToldByItsLineAndLeftOut)
{
    // Added tables outlive the test that added them, and the count below expects the built-in ones
    // alone.
    ClearPayTables();
    const struct {
        const char* what;
        std::string key, text, error;
    } bad[] = {
        { "unknown class", "t", PlayersTable("full-house", "fours = 8\n"), "line 7: unknown class \"fours\"" },
        { "negative pay", "t", PlayersTable("flush = 5", "flush = -5\n"), "line 8: a pay per credit of 0 to 2000" },
        { "absurd pay", "t", PlayersTable("full-house", "full-house = 2001\n"), "line 7: a pay per credit of 0 to" },
        { "no number", "t", PlayersTable("full-house", "full-house = 8x\n"), "line 7: a pay per credit" },
        { "missing line", "t", PlayersTable("flush = 5", ""), "no line for \"flush\"" },
        { "a line twice", "t", PlayersTable("flush = 5", "flush = 5\nflush = 6\n"), "line 9: a second line" },
        { "a class of another game", "t", PlayersTable("flush = 5", "flush = 5\nfour-aces = 80\n"),
          "line 9: \"four-aces\" is no class of jacks-9-6" },
        { "bad UTF-8", "t", PlayersTable("name", "name = Caf\xc3\n"), "line 3: not UTF-8 text" },
        { "an overlong UTF-8 form", "t", PlayersTable("flush = 5", "flush = 5 \xc0\xaf\n"), "line 8: not UTF-8" },
        { "a name not for the felt", "t", PlayersTable("name", "name = Caf\xc3\xa9\n"), "line 3: the name takes" },
        { "no base game", "t", PlayersTable("game", "game = poker\n"), "line 2: no game called \"poker\"" },
        { "no game line", "t", PlayersTable("game", ""), "line 3: the game line comes before" },
        { "no name", "t", PlayersTable("name", ""), "no name line" },
        { "not class = pay", "t", PlayersTable("flush = 5", "flush 5\n"), "line 8: not \"class = pay\"" },
        { "a table's key taken", "jacks-8-5", PlayersTable(), "the file name: \"jacks-8-5\" is a table already" },
        { "a file name no key", "Corner Bar", PlayersTable(), "the file name: a key" },
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        std::string error;
        EXPECT_FALSE(AddPayTable(b.key, b.text, error));
        EXPECT_EQ(error.substr(0, b.error.size()), b.error) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // Checked after every bad file, so that a table refused halfway through its lines cannot
        // stay behind and pass unnoticed.
        EXPECT_EQ(GameTotal(), GAME_COUNT) << "left out";
    }
    EXPECT_EQ(GameOf(GAME_JACKS_9_6).pays[HAND_FLUSH], 6) << "the table it is based on as it was";
}

// A good file's table is a game like the others: found by its key, reached by the table key from its family, paid
// by its own pays, solved, and its return shown by --analyse, next to the same table built in.
TEST_F(Games, APlayersPayTableIsPlayedAndAnalysed)
{
    ClearPayTables();
    std::string error;
    ASSERT_TRUE(AddPayTable("corner-bar", PlayersTable(), error)) << error;
    int own = GameByKey("corner-bar");
    // Added tables are numbered on from the built-in ones, so the first gets the index GAME_COUNT.
    ASSERT_EQ(own, GAME_COUNT);
    // The file says "Corner bar 8/5"; the name is kept in capitals.
    EXPECT_STREQ(GameOf(own).name, "CORNER BAR 8/5");
    int flush[5] = { Id(2, H), Id(5, H), Id(9, H), Id(11, H), Id(13, H) };
    // The file's own pay of 5 must be used, where the game it is based on pays 6.
    EXPECT_EQ(Score(flush, own, 1).credits, 5);
    int royal[5] = { Id(10, H), Id(1, H), Id(12, H), Id(13, H), Id(11, H) };
    // The file gives 250 per credit, which would make 1250 at five credits; the bonus at the top
    // stake applies to a player's table too.
    EXPECT_EQ(Score(royal, own, MAX_BET).credits, 4000);
    // The table's index comes after the other families, yet stepping must treat it as the last of
    // its own family, between the built-in tables and the first one again.
    int before = TableStep(own, -1);
    EXPECT_EQ(GameOf(before).family, FAMILY_JACKS);
    EXPECT_LT(before, GAME_COUNT);
    EXPECT_EQ(TableStep(before, 1), own) << "after the last of its family's tables";
    EXPECT_EQ(TableStep(own, 1), GAME_JACKS_9_6);
    int hand[5] = { Id(1, D), Id(13, D), Id(12, D), Id(9, C), Id(4, S) };
    HoldWorth mine[32], builtIn[32];
    SolveHand(hand, GameRulesOf(own, MAX_BET), mine);
    SolveHand(hand, GameRulesOf(GameByKey("jacks-8-5"), MAX_BET), builtIn);
    // The file has the same pays as the built-in jacks-8-5, so every one of the 32 holds must be
    // worth the same, not just the best.
    for (int m = 0; m < 32; m++)
        EXPECT_EQ(mine[m].paid, builtIn[m].paid) << "hold " << m;
    ClearPayTables();
    EXPECT_EQ(GameByKey("corner-bar"), -1);
}

// The folder of the player's tables: the good ones added in the order of their names, every other told in one line
// naming it, a FIFO or a huge file never read; --analyse shows a good one's exact return.
TEST_F(Games, ThePlayersFolderIsReadAndEveryBadFileTold)
{
    ClearPayTables();
    std::filesystem::path config = MakeScratchDir("marvolet-paytables");
    std::filesystem::path folder = config / "poker-marvolet" / "pay-tables";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that is closed at the end of the statement, so each file is fully
    // written before the folder is read.
    auto spit = [&](const char* name, const std::string& text) { std::ofstream(folder / name) << text; };
    spit("corner-bar.txt", PlayersTable());
    spit("b-second.txt", PlayersTable("name", "name = second\n"));
    spit("unknown.txt", PlayersTable("full-house", "fours = 8\n"));
    // One KiB over the limit of 16.
    spit("huge.txt", std::string(17 * 1024, '#'));
    spit("notes.md", "not a table: ignored");
    // Opening a FIFO to read waits until something opens it to write, so a loader that opened it
    // would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((folder / "fifo.txt").c_str(), 0600), 0);
    char* text = nullptr;
    size_t size = 0;
    // The text and its size are settled once the stream is closed, so they are read after fclose;
    // the buffer then belongs to the caller and is freed.
    FILE* report = open_memstream(&text, &size);
    EXPECT_EQ(LoadPayTables(folder.string(), report), 2);
    fclose(report);
    std::string told(text, size);
    free(text);
    // One line each for the FIFO, the huge file and the unknown class. The notes file has another
    // ending and is passed over without a word.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 3) << told;
    for (const char* line : { "fifo.txt, not a regular file; left out", "huge.txt, larger than 16 KiB; left out",
                              "unknown.txt, line 7: unknown class \"fours\"; left out" })
        EXPECT_NE(told.find((folder.string() + "/") + line), std::string::npos) << told;
    // Written second but read first, so the order comes from the names and not from when the files
    // were made.
    EXPECT_EQ(GameByKey("b-second"), GAME_COUNT) << "in the order of the names";
    EXPECT_EQ(GameByKey("corner-bar"), GAME_COUNT + 1);
    ClearPayTables();

    // The tables were cleared in this process, so what follows depends on the child finding the
    // file itself, through the variable it inherits. It is unset right after the run, so that
    // later runs do not see this folder.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int status;
    std::string analysis = RunGame({ "--analyse", "corner-bar" }, &status);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(analysis.find("== CORNER BAR 8/5 (corner-bar) =="), std::string::npos) << analysis;
    EXPECT_NE(analysis.find("stake 5:      1616226757427 / 1661102543100 = 97.2984338 %"), std::string::npos)
        << "Jacks or Better 8/5's return";
    std::filesystem::remove_all(config);
}

}  // namespace
