// Hand evaluation: classes, pay, message, result sounds, and the class counts over every hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/evaluate.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"
#include "sound_record.h"

namespace {

// Suits: D diamonds, H hearts, S spades, C clubs. A card is its picture slot.
enum { D = 1, H, S, C };
// Ranks run from 1 for the ace to 13 for the king, 13 slots to a suit: the ace of diamonds is 201,
// the ten of hearts 200 + 13 + 10 = 223, the king of clubs 252.
int Card(int rank, int suit) { return 200 + (suit - 1) * 13 + rank; }

const Sound lost = { SAMPLE_LOST, 150, 127, 30000 };
const Sound won = { SAMPLE_WON, 150, 127, 30000 };
const Sound big = { SAMPLE_BIG_WIN, 150, 127, 30000 };
// Shares its sample with big and differs from it only in the second and fourth values.
const Sound royal = { SAMPLE_BIG_WIN, 250, 127, 30008 };

class Evaluate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing is recorded while InitGAME runs, and the list is emptied before Record is set,
        // so a test starts with no sounds from the setup.
        SoundObserver = nullptr;
        InitGAME();  // fills the rank and suit tables
        played.clear();
        SoundObserver = Record;
    }
    // The observer is a global and would outlive the test if it were left set.
    void TearDown() override { SoundObserver = nullptr; }
};

TEST_F(Evaluate, ClassesPayAndSounds)
{
    // text is the message number expected in showtextID, one per class: 3 nothing, 4 jacks or
    // better, 5 two pairs, 6 three, 7 full house, 8 four, 9 straight, 10 ace to five suited, 11
    // royal, 12 flush. pay is the whole win for the stake: a royal pays 250 a credit at stakes 1
    // and 3, but 800 a credit at 5, hence 4000. Only ace to five and ten to ace count as
    // straights, so nine down to five pays nothing mixed and, suited, a flush's 2 * 6 = 12.
    struct Case {
        const char* name;
        int cards[5];
        int bet;
        int text;
        int pay;
    } cases[] = {
        { "pair of tens", { Card(10, D), Card(10, H), Card(3, S), Card(7, C), Card(13, D) }, 2, 3, 0 },
        { "pair of twos", { Card(9, D), Card(2, H), Card(12, S), Card(2, C), Card(5, D) }, 5, 3, 0 },
        { "pair of jacks", { Card(11, D), Card(3, H), Card(11, S), Card(7, C), Card(9, D) }, 3, 4, 3 },
        { "pair of aces", { Card(1, H), Card(4, D), Card(8, S), Card(12, H), Card(1, C) }, 1, 4, 1 },
        { "two low pairs", { Card(2, D), Card(2, H), Card(3, S), Card(3, C), Card(9, D) }, 4, 5, 8 },
        { "low pair, then kings", { Card(4, D), Card(13, H), Card(4, S), Card(9, C), Card(13, D) }, 2, 5, 4 },
        { "three sevens", { Card(7, D), Card(13, C), Card(7, H), Card(2, D), Card(7, S) }, 2, 6, 6 },
        { "full house 5 5 5 2 2", { Card(5, D), Card(5, H), Card(5, S), Card(2, C), Card(2, D) }, 1, 7, 9 },
        { "full house 2 2 5 5 5", { Card(2, C), Card(2, D), Card(5, D), Card(5, H), Card(5, S) }, 1, 7, 9 },
        { "full house 5 2 5 2 5", { Card(5, D), Card(2, C), Card(5, H), Card(2, D), Card(5, S) }, 1, 7, 9 },
        { "full house K K 2 2 2", { Card(13, D), Card(13, S), Card(2, H), Card(2, C), Card(2, D) }, 3, 7, 27 },
        { "four aces", { Card(1, D), Card(1, H), Card(9, S), Card(1, S), Card(1, C) }, 2, 8, 50 },
        { "four threes", { Card(9, D), Card(3, H), Card(3, S), Card(3, C), Card(3, D) }, 1, 8, 25 },
        { "ace to five mixed", { Card(3, D), Card(1, H), Card(5, S), Card(2, C), Card(4, D) }, 2, 9, 8 },
        { "ace to five suited", { Card(4, S), Card(2, S), Card(1, S), Card(5, S), Card(3, S) }, 2, 10, 100 },
        { "ten to ace mixed", { Card(12, D), Card(1, H), Card(10, S), Card(13, C), Card(11, D) }, 3, 9, 12 },
        { "royal at stake 1", { Card(10, H), Card(11, H), Card(12, H), Card(13, H), Card(1, H) }, 1, 11, 250 },
        { "royal at stake 3", { Card(1, C), Card(13, C), Card(10, C), Card(12, C), Card(11, C) }, 3, 11, 750 },
        { "royal at stake 5", { Card(11, D), Card(1, D), Card(13, D), Card(10, D), Card(12, D) }, 5, 11, 4000 },
        { "nine down to five mixed", { Card(9, D), Card(8, H), Card(7, S), Card(6, C), Card(5, D) }, 2, 3, 0 },
        { "nine down to five suited", { Card(9, H), Card(8, H), Card(7, H), Card(6, H), Card(5, H) }, 2, 12, 12 },
        { "nine to king mixed", { Card(13, D), Card(9, H), Card(11, S), Card(10, C), Card(12, D) }, 4, 3, 0 },
        { "nine to king suited", { Card(13, S), Card(9, S), Card(11, S), Card(10, S), Card(12, S) }, 4, 12, 24 },
        { "king to four around the ace", { Card(13, D), Card(1, H), Card(2, S), Card(3, C), Card(4, D) }, 1, 3, 0 },
        { "plain flush", { Card(2, C), Card(9, C), Card(5, C), Card(12, C), Card(7, C) }, 5, 12, 30 },
    };

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 5; i++)
            cardonTABLE[i] = c.cards[i - 1];
        // Places 1, 3 and 5 are held, a mixed pattern that shows below whether the evaluation
        // changes any hold.
        for (int i = 1; i <= 5; i++)
            HOLDcard[i] = i % 2;
        credits = 50;
        bet = c.bet;
        gameSTATUS = PLAY_RESULT;
        // No hand pays -1, so a losing hand must really write its 0.
        creditwon = -1;
        played.clear();

        TestBoard();

        EXPECT_EQ(showtextID, c.text);
        // Only the win is added, as the stake was never taken from the 50 here: jacks at stake 3
        // end at 53.
        EXPECT_EQ(credits, 50 + c.pay);
        EXPECT_EQ(creditwon, c.pay);
        EXPECT_EQ(bet, 0);
        EXPECT_EQ(gameSTATUS, 15);
        for (int i = 1; i <= 5; i++) {
            EXPECT_EQ(cardonTABLE[i], c.cards[i - 1]);
            EXPECT_EQ(HOLDcard[i], i % 2);
        }

        // The order counts too: a royal plays its own sound between the two that other big wins
        // play.
        std::vector<Sound> expected;
        if (c.text == 3)
            expected = { lost };
        else if (c.text == 11)
            expected = { won, royal, big };
        else if (c.text == 9 || c.text == 12 || c.text == 7 || c.text == 8 || c.text == 10)
            expected = { won, big };
        else
            expected = { won };
        EXPECT_TRUE(played == expected) << "played " << Describe(played) << "expected " << Describe(expected);
    }
}

// A place without a dealt card (empty, a back, beyond the faces) leaves the hand unevaluated: one line says so,
// and nothing is paid, shown, played or cleared.
TEST_F(Evaluate, PlaceWithoutACardIsRefusedAloud)
{
    // 200 and 253 lie just outside the faces, which run from 201 to 252.
    struct Case {
        int place, card;
        const char* said;
    } cases[] = {
        { 3, -1, "hand not evaluated: place 3 holds no card (-1)\n" },
        { 1, 200, "hand not evaluated: place 1 holds no card (200)\n" },
        { 5, 253, "hand not evaluated: place 5 holds no card (253)\n" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Four aces and a king: whichever place is spoiled, at least three aces remain, so a hand
        // evaluated in spite of it would pay and show up below.
        const int hand[5] = { Card(1, D), Card(1, H), Card(1, S), Card(1, C), Card(13, D) };
        for (int i = 1; i <= 5; i++)
            cardonTABLE[i] = hand[i - 1];
        cardonTABLE[c.place] = c.card;
        credits = 50;
        bet = 3;
        // Neither 1 here nor -1 in creditwon is a result of any hand in the table above, so a
        // write to either would be noticed.
        showtextID = 1;
        creditwon = -1;
        played.clear();

        testing::internal::CaptureStdout();
        TestBoard();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);

        EXPECT_EQ(credits, 50);
        EXPECT_EQ(bet, 3);
        EXPECT_EQ(showtextID, 1);
        EXPECT_EQ(creditwon, -1);
        EXPECT_TRUE(played.empty()) << Describe(played);
    }
}

// Every five-card hand once: the class counts follow from the deck alone, given this game's two straights.
TEST_F(Evaluate, ClassCountsOverEveryHand)
{
    // With no observer, millions of hands do not pile up sounds in the list.
    SoundObserver = nullptr;
    // Indexed by showtextID, whose highest class number is 12.
    long count[13] = {};
    int ids[5];
    // Rising ids give each set of five once, 2,598,960 in all; each bound leaves room for the ids
    // after it.
    for (ids[0] = 1; ids[0] <= 48; ids[0]++)
        for (ids[1] = ids[0] + 1; ids[1] <= 49; ids[1]++)
            for (ids[2] = ids[1] + 1; ids[2] <= 50; ids[2]++)
                for (ids[3] = ids[2] + 1; ids[3] <= 51; ids[3]++)
                    for (ids[4] = ids[3] + 1; ids[4] <= 52; ids[4]++) {
                        for (int i = 1; i <= 5; i++)
                            cardonTABLE[i] = 200 + ids[i - 1];
                        // TestBoard adds to credits and clears bet, so both are set again for each
                        // hand.
                        credits = 0;
                        bet = 1;
                        TestBoard();
                        count[showtextID]++;
                    }

    EXPECT_EQ(count[11], 4) << "royal flush";
    EXPECT_EQ(count[10], 4) << "straight flush, ace to five";
    EXPECT_EQ(count[8], 13 * 48) << "four of a kind";
    EXPECT_EQ(count[7], 13 * 4 * 12 * 6) << "full house";
    // 1287 is the ways to choose 5 of 13 ranks; the 8 taken off are the four royals and the four
    // suited ace to fives.
    EXPECT_EQ(count[12], 4 * 1287 - 8) << "flush";
    // 4 to the 5th is 1024 suit choices for each run, less the 4 of one suit.
    EXPECT_EQ(count[9], 2 * (1024 - 4)) << "straight, ace to five and ten to ace";
    EXPECT_EQ(count[6], 13 * 4 * 66 * 16) << "three of a kind";
    EXPECT_EQ(count[5], 78 * 36 * 44) << "two pairs";
    // Four ranks, 6 pairs of each, 220 choices of three other ranks and 64 of their suits:
    // 337,920.
    EXPECT_EQ(count[4], 4 * 6 * 220 * 64) << "pair of jacks or better";
    // All the rest, 2,071,020 hands, among them pairs of tens or lower and the mixed runs this
    // game does not count.
    EXPECT_EQ(count[3], 2598960 - 4 - 4 - 624 - 3744 - 5140 - 2040 - 54912 - 123552 - 337920) << "nothing";
}

}  // namespace
