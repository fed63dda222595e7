// Hand evaluation and payout against the pay table.
#include "game/evaluate.h"

#include "game/table.h"
#include "sound/sound.h"

// True when the five table cards share one suit.
static bool AllOneSuit()
{
    int suit = cardCOLOR[cardonTABLE[1] - 200];
    for (int i = 2; i <= 5; i++)
        if (cardCOLOR[cardonTABLE[i] - 200] != suit)
            return false;
    return true;
}

static bool SortedRanksRead(const int* TcardonTABLE, int a, int b, int c, int d, int e)
{
    return TcardonTABLE[1] == a && TcardonTABLE[2] == b && TcardonTABLE[3] == c
        && TcardonTABLE[4] == d && TcardonTABLE[5] == e;
}

void TestBoard()
{
    // A place without a dealt card would index the rank tables out of range; the play never calls it so.
    for (int i = 1; i <= 5; i++)
        if (cardonTABLE[i] < 201 || cardonTABLE[i] > 252)
            return;

    int TcardonTABLE[108] = {};
    int OLDcredits = credits;
    int foundapair = 0;
    int gagne = 0;

    for (int i = 1; i <= 5; i++)
        TcardonTABLE[i] = cardonTABLE[i] - 200;

    // Pair pass: a card counted into a pair, trips or four of a kind becomes -10 and is skipped afterwards.
    for (int i = 1; i <= 5; i++) {
        for (int j = 1; j <= 5; j++) {
            if (i == j || TcardonTABLE[i] <= 0 || TcardonTABLE[j] <= 0)
                continue;
            int rank = cardKIND[TcardonTABLE[i]];
            if (rank != cardKIND[TcardonTABLE[j]])
                continue;
            foundapair++;
            if ((rank > 10 || rank == 1) && gagne == 0)
                gagne = 1;
            TcardonTABLE[i] = -10;
            TcardonTABLE[j] = -10;
            for (int k = 1; k <= 5; k++) {
                if (TcardonTABLE[k] <= 0 || cardKIND[TcardonTABLE[k]] != rank)
                    continue;
                if (gagne == 3) {
                    TcardonTABLE[k] = -10;
                    gagne = 7;
                }
                if (gagne <= 2) {
                    TcardonTABLE[k] = -10;
                    gagne = 3;
                }
            }
        }
    }

    if (foundapair == 2) {
        if (gagne <= 2)
            gagne = 2;
        if (gagne == 3)
            gagne = 6;
    }

    if (gagne <= 3) {
        // Selection sort of the ranks, descending; among equal values the later position is taken.
        for (int i = 1; i <= 5; i++)
            TcardonTABLE[100 + i] = cardKIND[cardonTABLE[i] - 200];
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
            gagne = 4;
        if (gagne == 4 && AllOneSuit())
            gagne = 8;
        if (tenToAce && AllOneSuit())
            gagne = 9;
    }

    if (AllOneSuit() && gagne <= 4)
        gagne = 5;

    if (gagne == 0) {
        showtextID = 3;
        Play_Sound(2, 150, 127, 30000);
    } else {
        Play_Sound(3, 150, 127, 30000);
    }

    switch (gagne) {
    case 1: showtextID = 4; credits += 1 * bet; break;
    case 2: showtextID = 5; credits += 2 * bet; break;
    case 3: showtextID = 6; credits += 3 * bet; break;
    case 4: showtextID = 9; credits += 4 * bet; break;
    case 5: showtextID = 12; credits += 6 * bet; break;
    case 6: showtextID = 7; credits += 9 * bet; break;
    case 7: showtextID = 8; credits += 25 * bet; break;
    case 8: showtextID = 10; credits += 50 * bet; break;
    case 9:
        showtextID = 11;
        credits += bet == 5 ? 4000 : 250 * bet;
        Play_Sound(4, 250, 127, 30008);
        break;
    default: break;
    }

    if (gagne > 3)
        Play_Sound(4, 150, 127, 30000);

    bet = 0;
    creditwon = credits - OLDcredits;
}
