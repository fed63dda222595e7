// Hand evaluation and payout against the pay table.
#include "rules/evaluate.h"

#include <cstdio>

#include "rules/messages.h"
#include "rules/table.h"

// What each hand shows and pays per credit staked.
static const struct { int message; int pays; } PayTable[HAND_COUNT] = {
    { MSG_NOTHING, 0 },
    { MSG_PAIR, 1 },
    { MSG_TWO_PAIRS, 2 },
    { MSG_THREE_OF_A_KIND, 3 },
    { MSG_STRAIGHT, 4 },
    { MSG_FLUSH, 6 },
    { MSG_FULL_HOUSE, 9 },
    { MSG_FOUR_OF_A_KIND, 25 },
    { MSG_STRAIGHT_FLUSH, 50 },
    { MSG_ROYAL_FLUSH, 250 },
};
// The royal flush at the full stake pays this instead.
static const int ROYAL_AT_MAX_BET = 4000;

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
    return TcardonTABLE[1] == a && TcardonTABLE[2] == b && TcardonTABLE[3] == c
        && TcardonTABLE[4] == d && TcardonTABLE[5] == e;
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

int HandPay(Hand hand, int stake)
{
    if (hand == HAND_ROYAL_FLUSH && stake == MAX_BET)
        return ROYAL_AT_MAX_BET;
    return PayTable[hand].pays * stake;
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
    showtextID = PayTable[hand].message;
    credits += HandPay(hand, bet);
    bet = 0;
    creditwon = credits - OLDcredits;
}
