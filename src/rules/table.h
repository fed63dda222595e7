// The card table's state, the card encoding, the shuffle and a new game. No window needed.
#pragma once

// Card encoding: deck id d 1..52, rank cardKIND[d] 1 (ace)..13 (king), suit cardCOLOR[d]
// 1 diamonds, 2 hearts, 3 spades, 4 clubs. A shown card is held as its picture slot SLOT_BACK + d.
// Arrays of places and deck positions are indexed from 1.
constexpr int SLOT_BACK = 200;                  // the card back's sprite slot; the faces follow it
constexpr int SLOT_FACE_FIRST = SLOT_BACK + 1;
constexpr int SLOT_FACE_LAST = SLOT_BACK + 52;
constexpr int NO_CARD = -1;                     // a place or flight without a card

// The sprite slots of the table's pictures (loaded by game/catalogue; the glyphs' slots are in gfx/text).
constexpr int SLOT_TITLE = 1;
constexpr int SLOT_NEWGAME = 2;
constexpr int SLOT_QUIT = 3;
constexpr int SLOT_WEB = 4;
constexpr int SLOT_BETONE = 5;
constexpr int SLOT_MAXBET = 6;
constexpr int SLOT_DEAL = 7;
constexpr int SLOT_NEXT = 8;
constexpr int SLOT_INFO_BUTTON = 9;
constexpr int SLOT_CHIP = 10;
constexpr int SLOT_SHADOW = 11;
constexpr int SLOT_HOLD = 12;
constexpr int SLOT_GAMEOVER = 13;
constexpr int SLOT_SOUND_OFF = 14;              // the marks, drawn last over both screens, follow the pictures
constexpr int SLOT_TRAINER_ON = 15;
constexpr int SLOT_TABLE_LAST = SLOT_TRAINER_ON;
constexpr int SLOT_HALO = 199;
constexpr int SLOT_INFO_SCREEN = SLOT_FACE_LAST + 1;

constexpr int MAX_BET = 5;                      // the largest stake of a hand

// The play states of gameSTATUS, in the order a hand passes through them.
enum PlayState {
    PLAY_STAKING,             // the stake is placed
    PLAY_DEAL_BEGINS,
    PLAY_BACKS_FALL,          // backs fly down
    PLAY_BACKS_TURN,
    PLAY_FIVE_TAKEN,          // five cards taken from the deck
    PLAY_FACES_TURN,          // faces turn up
    PLAY_CARDS_LAID,          // cards laid on the places
    PLAY_HOLDING,
    PLAY_UNHELD_LIFTED,
    PLAY_UNHELD_FLY_OUT,      // they fly up and out
    PLAY_NEW_BACKS_FALL,
    PLAY_NEW_BACKS_TURN,
    PLAY_REPLACEMENTS_TAKEN,
    PLAY_REPLACEMENTS_TURN,   // faces up, then laid down
    PLAY_EVALUATION,
    PLAY_RESULT,
    PLAY_TABLE_CLEARED,       // table cleared, reshuffled
    PLAY_GAME_OVER,
    PLAY_STATE_COUNT
};

// ---- balance and play state ----
extern int credits;             // player's balance; InitGAME sets 100, stakes take from it (game/play), pay adds to it (game/evaluate)
extern int bet;                 // stake of the coming or current hand, 0..MAX_BET; written by game/play and cleared by game/evaluate
extern int gameSTATUS;          // play state, a PlayState; assigned only by game/play and InitGAME
// ---- deck ----
extern int ShuffledCARDS_ID[53];  // deck order: entry p 1..52 holds the deck id at position p; written by ShuffleCARDS
extern int takeposition;          // position of the last card taken, 1 after a shuffle; advanced by game/play before each take
extern int cardKIND[53];          // rank by deck id, 1..13; filled by InitGAME
extern int cardCOLOR[53];         // suit by deck id, 1..4; filled by InitGAME

// ---- places and flights (entries 1..5, left to right) ----
extern int cardonTABLE[6];      // card lying on each place, a card face slot, or NO_CARD; written here and by game/play
extern int HOLDcard[6];         // 1 = held for the draw; written by game/play
extern int cardFLYING[6];       // card in flight to or from each place, SLOT_BACK or a face slot, or NO_CARD; written here and by game/play
extern float flycardRotate[10]; // tilt in degrees of each place's card, in flight and on the table; written by game/play
extern float ChipsRotate[10];   // tilt in degrees of the stake's chips 1..5; drawn by InitGAME
extern float Flyingposition;    // vertical offset (px) of every card in flight from the row: -300 above the window, 0 on the row; game/play
extern float cardflipX;         // horizontal scale 0..1 of every card in flight; game/play
extern int creditwon;           // what the last evaluated hand paid; written by game/evaluate
extern int showtextID;          // index into IngameTEXT of the message line, a Message; written by game/play and game/evaluate

// Called after every hand (game/play): a new random deck order, takeposition 1.
void ShuffleCARDS();
// Called after loading (app/loop) and by the new-game control (game/play): prepares a new game.
void InitGAME();
