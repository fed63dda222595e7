// Hand evaluation and payout against the pay table.
#include "rules/evaluate.h"

#include <cstdio>

#include "base/settings.h"
#include "rules/messages.h"
#include "rules/table.h"

// True when the five cards share one suit.
static bool AllOneSuit(const int ids[5])
{
    for (int i = 1; i < 5; i++)
        if (cardCOLOR[ids[i]] != cardCOLOR[ids[0]])
            return false;
    return true;
}

static bool SortedRanksRead(const int* TcardonTABLE, int a, int b, int c, int d, int e)
{
    return TcardonTABLE[1] == a && TcardonTABLE[2] == b && TcardonTABLE[3] == c && TcardonTABLE[4] == d
        && TcardonTABLE[5] == e;
}

Hand ClassifyHand(const int ids[5], bool everyRun)
{
    int TcardonTABLE[108] = {};
    int foundapair = 0;
    Hand gagne = HAND_NOTHING;

    for (int i = 1; i <= 5; i++)
        TcardonTABLE[i] = ids[i - 1];

    // Pair pass: a card counted into a pair, trips or four of a kind becomes -10 and is skipped afterwards.
    for (int i = 1; i <= 5; i++) {
        for (int j = 1; j <= 5; j++) {
            if (i == j || TcardonTABLE[i] <= 0 || TcardonTABLE[j] <= 0)
                continue;
            int rank = cardKIND[TcardonTABLE[i]];
            if (rank != cardKIND[TcardonTABLE[j]])
                continue;
            foundapair++;
            if ((rank > 10 || rank == 1) && gagne == HAND_NOTHING)
                gagne = HAND_HIGH_PAIR;
            TcardonTABLE[i] = -10;
            TcardonTABLE[j] = -10;
            for (int k = 1; k <= 5; k++) {
                if (TcardonTABLE[k] <= 0 || cardKIND[TcardonTABLE[k]] != rank)
                    continue;
                if (gagne == HAND_THREE) {
                    TcardonTABLE[k] = -10;
                    gagne = HAND_FOUR;
                }
                if (gagne <= HAND_TWO_PAIRS) {
                    TcardonTABLE[k] = -10;
                    gagne = HAND_THREE;
                }
            }
        }
    }

    if (foundapair == 2) {
        if (gagne <= HAND_TWO_PAIRS)
            gagne = HAND_TWO_PAIRS;
        if (gagne == HAND_THREE)
            gagne = HAND_FULL_HOUSE;
    }

    if (gagne <= HAND_THREE) {
        // Selection sort of the ranks, descending; among equal values the later position is taken.
        for (int i = 1; i <= 5; i++)
            TcardonTABLE[100 + i] = cardKIND[ids[i - 1]];
        for (int n = 1; n <= 5; n++) {
            int thevalue = -1000;
            int choosen = 101;
            for (int m = 101; m <= 105; m++) {
                if (TcardonTABLE[m] >= thevalue) {
                    thevalue = TcardonTABLE[m];
                    choosen = m;
                }
            }
            TcardonTABLE[n] = thevalue;
            TcardonTABLE[choosen] = -10000;
        }

        // The ace is rank 1: only ace-to-five and ten-to-ace are straights.
        bool tenToAce = SortedRanksRead(TcardonTABLE, 13, 12, 11, 10, 1);
        if (SortedRanksRead(TcardonTABLE, 5, 4, 3, 2, 1) || tenToAce)
            gagne = HAND_STRAIGHT;
        if (everyRun && foundapair == 0 && TcardonTABLE[1] - TcardonTABLE[5] == 4)
            gagne = HAND_STRAIGHT;
        if (gagne == HAND_STRAIGHT && AllOneSuit(ids))
            gagne = HAND_STRAIGHT_FLUSH;
        if (tenToAce && AllOneSuit(ids))
            gagne = HAND_ROYAL_FLUSH;
    }

    if (AllOneSuit(ids) && gagne <= HAND_STRAIGHT)
        gagne = HAND_FLUSH;
    return gagne;
}

// Four aces or four 2s-4s, and their kicker, in a bonus game's classes.
static Hand BonusFour(const int ids[5], int fours)
{
    int count[14] = {};
    for (int i = 0; i < 5; i++)
        count[cardKIND[ids[i]]]++;
    int four = 1, kicker = 1;
    for (int r = 1; r <= 13; r++) {
        if (count[r] == 4)
            four = r;
        if (count[r] == 1)
            kicker = r;
    }
    bool lowKicker = kicker >= 2 && kicker <= 4;
    if (four == 1)
        return fours == FOURS_KICKERS && lowKicker ? HAND_FOUR_ACES_KICKER : HAND_FOUR_ACES;
    if (four <= 4)
        return fours == FOURS_KICKERS && (lowKicker || kicker == 1) ? HAND_FOUR_LOW_KICKER : HAND_FOUR_LOW;
    return HAND_FOUR;
}

// True when distinct ranks (ace 1) fit one run of five the rules count: any, or only ace-to-five and ten-to-ace.
static bool FitsARun(const int count[14], bool everyRun)
{
    for (int low = 1; low <= 10; low++) {
        if (!everyRun && low != 1 && low != 10)
            continue;
        bool fits = true;
        for (int r = 1; r <= 13 && fits; r++)
            if (count[r] && !(r >= low && r < low + 5) && !(r == 1 && low == 10))
                fits = false;
        if (fits)
            return true;
    }
    return false;
}

// A hand holding one deuce or more, its deuces standing for the cards that make the best class.
static Hand WildHand(const int ids[5], bool everyRun)
{
    int count[14] = {}, deuces = 0, suit = 0, most = 0, pairs = 0;
    bool suited = true;
    for (int i = 0; i < 5; i++) {
        if (cardKIND[ids[i]] == 2) {
            deuces++;
            continue;
        }
        int r = cardKIND[ids[i]];
        count[r]++;
        if (suit && cardCOLOR[ids[i]] != suit)
            suited = false;
        suit = cardCOLOR[ids[i]];
    }
    for (int r = 1; r <= 13; r++) {
        if (count[r] > most)
            most = count[r];
        if (count[r] == 2)
            pairs++;
    }
    if (deuces == 4)
        return HAND_FOUR_DEUCES;
    bool distinct = most <= 1;
    bool royalRanks = !(count[3] || count[4] || count[5] || count[6] || count[7] || count[8] || count[9]);
    bool run = distinct && FitsARun(count, everyRun);
    if (suited && distinct && royalRanks)
        return HAND_WILD_ROYAL;
    if (most + deuces >= 5)
        return HAND_FIVE_OF_A_KIND;
    if (suited && run)
        return HAND_STRAIGHT_FLUSH;
    if (most + deuces >= 4)
        return HAND_FOUR;
    if (pairs == 2)
        return HAND_FULL_HOUSE;  // one deuce beside two pairs
    if (suited && distinct)
        return HAND_FLUSH;
    if (run)
        return HAND_STRAIGHT;
    if (most + deuces >= 3)
        return HAND_THREE;
    return HAND_NOTHING;
}

Hand ClassifyWith(const int ids[5], bool everyRun, int fours, bool deucesWild)
{
    if (deucesWild) {
        for (int i = 0; i < 5; i++)
            if (cardKIND[ids[i]] == 2)
                return WildHand(ids, everyRun);
    }
    Hand gagne = ClassifyHand(ids, everyRun);
    if (gagne == HAND_FOUR && fours != FOURS_PLAIN)
        return BonusFour(ids, fours);
    // With wild cards nothing pays below three of a kind.
    if (deucesWild && gagne <= HAND_TWO_PAIRS)
        return HAND_NOTHING;
    return gagne;
}

Hand ClassifyGame(const int ids[5], int game)
{
    const GameRow& g = GameOf(game);
    return ClassifyWith(ids, g.everyRun, g.fours, g.deucesWild);
}

int GamePay(int game, Hand hand, int stake)
{
    if (hand < 0 || hand >= HAND_COUNT)
        return 0;
    const GameRow& g = GameOf(game);
    if (hand == HAND_ROYAL_FLUSH && stake == MAX_BET)
        return g.royalAtMax * stake;
    return g.pays[hand] * stake;
}

bool HandOnTable(int ids[5])
{
    // A place without a dealt card would index the rank tables out of range; the play never calls it so.
    for (int i = 1; i <= 5; i++)
        if (cardonTABLE[i] < SLOT_FACE_FIRST || cardonTABLE[i] > SLOT_FACE_LAST) {
            printf("hand not evaluated: place %d holds no card (%d)\n", i, cardonTABLE[i]);
            return false;
        }
    for (int i = 1; i <= 5; i++)
        ids[i - 1] = cardonTABLE[i] - SLOT_BACK;
    return true;
}

void PayHand(Hand hand)
{
    int OLDcredits = credits;
    showtextID = handTABLE[hand].message;
    credits += GamePay(settings.game, hand, bet);
    bet = 0;
    creditwon = credits - OLDcredits;
}
