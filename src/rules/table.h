// The card table's state, the card encoding, the shuffle and a new game. No window needed.
#pragma once

// Card encoding: deck id d 1..52, rank cardKIND[d] 1 (ace)..13 (king), suit cardCOLOR[d]
// 1 diamonds, 2 hearts, 3 spades, 4 clubs. A shown card is held as its picture slot SLOT_BACK + d.
// Arrays of places and deck positions are indexed from 1.
constexpr int SLOT_BACK = 200;  // the card back's sprite slot; the faces follow it
constexpr int SLOT_FACE_FIRST = SLOT_BACK + 1;
constexpr int SLOT_FACE_LAST = SLOT_BACK + 52;
constexpr int NO_CARD = -1;  // a place or flight without a card

constexpr int MAX_BET = 5;  // the largest stake of a hand

// The play states of gameSTATUS, in the order a hand passes through them.
enum PlayState {
    PLAY_STAKING,  // the stake is placed
    PLAY_DEAL_BEGINS,
    PLAY_BACKS_FALL,  // backs fly down
    PLAY_BACKS_TURN,
    PLAY_FIVE_TAKEN,  // five cards taken from the deck
    PLAY_FACES_TURN,  // faces turn up
    PLAY_CARDS_LAID,  // cards laid on the places
    PLAY_HOLDING,
    PLAY_UNHELD_LIFTED,
    PLAY_UNHELD_FLY_OUT,  // they fly up and out
    PLAY_NEW_BACKS_FALL,
    PLAY_NEW_BACKS_TURN,
    PLAY_REPLACEMENTS_TAKEN,
    PLAY_REPLACEMENTS_TURN,  // faces up, then laid down
    PLAY_EVALUATION,
    PLAY_RESULT,
    PLAY_TABLE_CLEARED,  // table cleared, reshuffled
    PLAY_GAME_OVER,
    PLAY_EXTRA_HANDS_TURN,  // several hands at once: the other hands' drawn cards turn up, after the dealt hand's
    PLAY_STATE_COUNT
};

// What each play state is, beside the enum: whether it waits for the player (staking, holding, the result, game
// over), so that a frame with nothing new shows what the last one showed but for what pulses; every other state
// moves something each frame.
struct PlayStateRow {
    PlayState state;
    bool waits;
};
extern const PlayStateRow PlayStates[PLAY_STATE_COUNT];  // by PlayState

// ---- balance and play state ----
extern int
    credits;     // player's balance; NewGameTable sets 100, stakes take from it (tablescreen/play), PayHand adds to it
extern int bet;  // stake of the coming or current hand, 0..MAX_BET; written by tablescreen/play and cleared by PayHand
extern PlayState gameSTATUS;  // play state; assigned only by the play state machine (tablescreen/play)
// ---- deck ----
extern int ShuffledCARDS_ID[53];  // deck order: entry p 1..52 holds the deck id at position p; written by ShuffleCARDS
extern int
    takeposition;  // position of the last card taken, 1 after a shuffle; advanced by tablescreen/play before each take
extern int cardKIND[53];   // rank by deck id, 1..13; filled by NewGameTable
extern int cardCOLOR[53];  // suit by deck id, 1..4; filled by NewGameTable

// ---- places and flights (entries 1..5, left to right) ----
extern int
    cardonTABLE[6];      // card lying on each place, a card face slot, or NO_CARD; written here and by tablescreen/play
extern int HOLDcard[6];  // 1 = held for the draw; written by tablescreen/play
extern int cardFLYING
    [6];  // card in flight to or from each place, SLOT_BACK or a face slot, or NO_CARD; written here and by tablescreen/play
extern float
    flycardRotate[10];  // tilt in degrees of each place's card, in flight and on the table; written by tablescreen/play
extern float ChipsRotate[10];  // tilt in degrees of the stake's chips 1..5; drawn by NewGameTable
extern float
    Flyingposition;  // vertical offset (px) of every card in flight from the row: -300 above the window, 0 on the row; tablescreen/play
extern float cardflipX;  // horizontal scale 0..1 of every card in flight; tablescreen/play
extern int creditwon;    // what the last evaluated hand paid; written by PayHand (rules/evaluate)
extern int showtextID;  // index into IngameTEXT of the message line, a Message; written by tablescreen/play and PayHand

// Called after every hand (tablescreen/play): a new random deck order, takeposition 1.
void ShuffleCARDS();
// Called by InitGAME (tablescreen/play) after its shuffle sound: a new deck order, 100 credits, no stake, the chips'
// tilts, empty places and flights, the rank and suit tables. The play state is InitGAME's to set.
void NewGameTable();

// ---- the other hands of a deal played several hands at once (settings.hands) ----
constexpr int MAX_HANDS = 10;
extern int handsInPlay;  // hands of the deal under way or last paid, 1..MAX_HANDS; set by tablescreen/play at the deal
// Hand h 1..handsInPlay-1 (the dealt hand, on the places, is hand 0): its card on each place 1..5, a face slot or
// NO_CARD; the held cards as they are held, all five from its draw on. Written by DealExtraHands and ClearExtraHands.
extern int extraCARDS[MAX_HANDS][6];
extern int extraHELD[6];  // the places the other hands hold, 1 each, as DealExtraHands last set them
// Called as the draw begins, with the dealt hand on table[1..5] (face slots) and its holds: each of the hands
// 1..hands-1 holds the held cards on their places and draws its others, place by place, from a shuffle of its own of
// the 47 cards the dealt hand left.
void DealExtraHands(int hands, const int table[6], const int held[6]);
// Every other hand empty (a new deal, a new game).
void ClearExtraHands();
