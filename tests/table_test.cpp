// The deck shuffle and the preparation of a new game, replayed against the C library's generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

namespace {

// Predicts what the shuffle and the new game must do by seeding rand(), drawing the same values
// itself, then seeding again and running the real code. One more value drawn after each prediction
// must equal the next rand() afterwards, which shows that the code drew as many values as
// foreseen. Sounds reach Record through SoundObserver, and each entry holds the credits and first
// card of that moment, so the order of sound and reset can be checked. The last test instead fills
// the globals with odd values and checks which ones InitGAME resets.
struct Played {
    int id, volume, pan, frequency;
    int creditsThen, deckThen;  // table state when the sound started
};
std::vector<Played> played;

void Record(int id, int volume, int pan, int frequency)
{
    played.push_back({ id, volume, pan, frequency, credits, ShuffledCARDS_ID[1] });
}

// The deck ShuffleCARDS must build from the next 104 values of rand().
std::vector<int> ReplayShuffle()
{
    std::vector<int> deck(53);
    for (int p = 1; p <= 52; p++)
        deck[p] = p;
    // Two passes of 52 swaps use 104 draws. The partner is 2 to 51, so places 1 and 52 change only
    // when p reaches them; range and order must match ShuffleCARDS draw for draw.
    for (int pass = 0; pass < 2; pass++)
        for (int p = 1; p <= 52; p++)
            std::swap(deck[p], deck[rand() % 50 + 2]);
    return deck;
}

class Table : public ::testing::Test {
protected:
    void SetUp() override
    {
        played.clear();
        SoundObserver = Record;
    }
    // The observer is a global, so it is unhooked before other tests run.
    void TearDown() override { SoundObserver = nullptr; }
};

TEST_F(Table, ShuffleIsAPermutationDrawnFrom104Values)
{
    for (unsigned seed : { 1u, 7u, 12345u, 4000000000u }) {
        srand(seed);
        std::vector<int> expected = ReplayShuffle();
        int next = rand();

        // Slot 0 lies outside the deck, so this marker must survive.
        ShuffledCARDS_ID[0] = 777;
        takeposition = 9;
        srand(seed);
        ShuffleCARDS();

        EXPECT_EQ(ShuffledCARDS_ID[0], 777) << "seed " << seed;
        EXPECT_EQ(takeposition, 1);
        std::vector<int> deck(ShuffledCARDS_ID + 1, ShuffledCARDS_ID + 53);
        EXPECT_TRUE(std::equal(deck.begin(), deck.end(), expected.begin() + 1)) << "seed " << seed;
        // Once sorted, a deck without gaps or duplicates reads 1 to 52.
        std::sort(deck.begin(), deck.end());
        for (int n = 0; n < 52; n++)
            ASSERT_EQ(deck[n], n + 1) << "seed " << seed;
        EXPECT_EQ(rand(), next) << "exactly 104 draws, seed " << seed;
    }
}

TEST_F(Table, NewGameSoundsFirstThenShufflesThenTiltsTheChips)
{
    for (unsigned seed : { 3u, 99u, 2024u }) {
        srand(seed);
        std::vector<int> deck = ReplayShuffle();
        float tilts[6];
        // A remainder of 0 gives -39 and 79 gives 40, the limits checked below.
        for (int n = 1; n <= 5; n++)
            tilts[n] = (float)(rand() % 80 + 1 - 40);
        int next = rand();

        played.clear();
        // InitGAME overwrites both, so finding them in the record proves the sound came first.
        credits = -5;
        ShuffledCARDS_ID[1] = -7;
        srand(seed);
        InitGAME();

        // Stops here if nothing was recorded, before played[0] is read.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].id, 1);
        EXPECT_EQ(played[0].volume, 150);
        EXPECT_EQ(played[0].pan, 127);
        EXPECT_EQ(played[0].frequency, 30000);
        EXPECT_EQ(played[0].creditsThen, -5) << "the shuffle sound starts before anything else";
        EXPECT_EQ(played[0].deckThen, -7) << "the shuffle sound starts before the shuffle";

        for (int p = 1; p <= 52; p++)
            ASSERT_EQ(ShuffledCARDS_ID[p], deck[p]) << "seed " << seed << " position " << p;
        for (int n = 1; n <= 5; n++) {
            EXPECT_EQ(ChipsRotate[n], tilts[n]) << "chip " << n;
            EXPECT_GE(ChipsRotate[n], -39);
            EXPECT_LE(ChipsRotate[n], 40);
        }
        EXPECT_EQ(rand(), next) << "104 draws for the shuffle and 5 for the chips, no more";
    }
}

TEST_F(Table, NewGameResetsTheTableAndLeavesTheRest)
{
    credits = 3;
    bet = 4;
    gameSTATUS = PLAY_REPLACEMENTS_TAKEN;
    takeposition = 9;
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = 210 + i;
        cardFLYING[i] = 200;
        HOLDcard[i] = 1;
        flycardRotate[i] = 1.5f;
    }
    Flyingposition = -120;
    cardflipX = 0.25f;
    creditwon = 17;
    showtextID = 9;

    InitGAME();

    EXPECT_EQ(credits, 100);
    EXPECT_EQ(bet, 0);
    EXPECT_EQ(gameSTATUS, 0);
    EXPECT_EQ(takeposition, 1);
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(cardonTABLE[i], -1) << "place " << i;
        EXPECT_EQ(cardFLYING[i], -1) << "place " << i;
        EXPECT_EQ(HOLDcard[i], 1) << "hold marks stay until the next deal";
        EXPECT_EQ(flycardRotate[i], 1.5f);
    }
    EXPECT_EQ(Flyingposition, -120);
    EXPECT_EQ(cardflipX, 0.25f);
    EXPECT_EQ(creditwon, 17);
    EXPECT_EQ(showtextID, 9);

    // Each colour takes 13 ids in a row: for 24, 23 / 13 = 1 and 23 % 13 = 10, so colour 2 and
    // kind 11.
    struct { int id, kind, color; } cards[] = {
        { 1, 1, 1 },  { 10, 10, 1 }, { 13, 13, 1 }, { 14, 1, 2 },  { 24, 11, 2 },
        { 26, 13, 2 }, { 27, 1, 3 }, { 39, 13, 3 }, { 40, 1, 4 }, { 52, 13, 4 },
    };
    for (auto& c : cards) {
        EXPECT_EQ(cardKIND[c.id], c.kind) << "id " << c.id;
        EXPECT_EQ(cardCOLOR[c.id], c.color) << "id " << c.id;
    }
}

}  // namespace
