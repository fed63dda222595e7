// The card table's state, the card encoding, the shuffle and a new game.
#include "rules/table.h"

#include "base/random.h"
#include "rules/messages.h"

// Holds the table's shared state and resets it for a new game: NewGameTable shuffles, restores the
// balance, empties places and extra hands and fills the rank and suit tables, leaving gameSTATUS
// to its caller. ShuffleCARDS orders the main deck; DealExtraHands leaves that order alone and
// draws from the cards missing from the dealt hand. Deck ids and places count from 1, so entry 0
// of their arrays carries no card.
int credits = 0;
int bet = 0;
PlayState gameSTATUS = PLAY_STAKING;

int ShuffledCARDS_ID[53];
int takeposition = 1;
int cardKIND[53];
int cardCOLOR[53];

int cardonTABLE[6] = { NO_CARD, NO_CARD, NO_CARD, NO_CARD, NO_CARD, NO_CARD };
int HOLDcard[6];
int cardFLYING[6] = { NO_CARD, NO_CARD, NO_CARD, NO_CARD, NO_CARD, NO_CARD };
float flycardRotate[10];
float ChipsRotate[10];
float Flyingposition = -300;
float cardflipX = 1;
int creditwon = 0;
int showtextID = MSG_NONE;

// Rows must stay in enum order, because the table is indexed by PlayState.
const PlayStateRow PlayStates[PLAY_STATE_COUNT] = {
    { PLAY_STAKING, true },
    { PLAY_DEAL_BEGINS, false },
    { PLAY_BACKS_FALL, false },
    { PLAY_BACKS_TURN, false },
    { PLAY_FIVE_TAKEN, false },
    { PLAY_FACES_TURN, false },
    { PLAY_CARDS_LAID, false },
    { PLAY_HOLDING, true },
    { PLAY_UNHELD_LIFTED, false },
    { PLAY_UNHELD_FLY_OUT, false },
    { PLAY_NEW_BACKS_FALL, false },
    { PLAY_NEW_BACKS_TURN, false },
    { PLAY_REPLACEMENTS_TAKEN, false },
    { PLAY_REPLACEMENTS_TURN, false },
    { PLAY_EVALUATION, false },
    { PLAY_RESULT, true },
    { PLAY_TABLE_CLEARED, false },
    { PLAY_GAME_OVER, true },
    { PLAY_EXTRA_HANDS_TURN, false },
};

int handsInPlay = 1;
int extraCARDS[MAX_HANDS][6];
int extraHELD[6];

void ShuffleCARDS()
{
    takeposition = 1;
    for (int p = 1; p <= 52; p++)
        ShuffledCARDS_ID[p] = p;

    // The partner is drawn from 2..51 only: positions 1 and 52 move just on their own turn.
    for (int pass = 0; pass < 2; pass++) {
        for (int p = 1; p <= 52; p++) {
            int q = (int)Random(50) + 1;
            int swap = ShuffledCARDS_ID[p];
            ShuffledCARDS_ID[p] = ShuffledCARDS_ID[q];
            ShuffledCARDS_ID[q] = swap;
        }
    }
}

void NewGameTable()
{
    ShuffleCARDS();

    credits = 100;
    bet = 0;

    for (int n = 1; n <= 5; n++)
        ChipsRotate[n] = Random(80) - 40;

    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = NO_CARD;
        cardFLYING[i] = NO_CARD;
    }

    for (int d = 1; d <= 52; d++) {
        // Ids run suit by suit, 13 to each: d = 27 gives 26 % 13 + 1 = 1 and 26 / 13 + 1 = 3, the
        // ace of spades.
        cardKIND[d] = (d - 1) % 13 + 1;
        cardCOLOR[d] = (d - 1) / 13 + 1;
    }

    takeposition = 1;
    ClearExtraHands();
}

void ClearExtraHands()
{
    for (int h = 0; h < MAX_HANDS; h++)
        for (int i = 0; i <= 5; i++)
            extraCARDS[h][i] = NO_CARD;
    for (int i = 0; i <= 5; i++)
        extraHELD[i] = 0;
}

void DealExtraHands(int hands, const int table[6], const int held[6])
{
    ClearExtraHands();
    bool dealt[53] = {};
    for (int i = 1; i <= 5; i++)
        if (table[i] >= SLOT_FACE_FIRST && table[i] <= SLOT_FACE_LAST)
            dealt[table[i] - SLOT_BACK] = true;
    for (int i = 1; i <= 5; i++)
        extraHELD[i] = held[i] ? 1 : 0;
    int rest[47], count = 0;
    // The count limit keeps rest within its 47 entries even if table shows fewer than five
    // different faces.
    for (int d = 1; d <= 52 && count < 47; d++)
        if (!dealt[d])
            rest[count++] = d;
    for (int h = 1; h < hands && h < MAX_HANDS; h++) {
        // An even shuffle of its own for each hand (Fisher and Yates): only as many cards as it draws.
        int deck[47];
        // Each hand starts from the full remainder, so two extra hands may draw the same card.
        for (int n = 0; n < count; n++)
            deck[n] = rest[n];
        int next = 0;
        for (int i = 1; i <= 5; i++) {
            if (held[i]) {
                extraCARDS[h][i] = table[i];
                continue;
            }
            // Random counts from 1, hence the - 1: with 47 cards and next = 2, pick falls in
            // 2..46. The swap puts the drawn card below next, where this hand cannot draw it
            // again.
            int pick = next + (int)Random(count - next) - 1;
            int swap = deck[next];
            deck[next] = deck[pick];
            deck[pick] = swap;
            extraCARDS[h][i] = SLOT_BACK + deck[next++];
        }
    }
}
