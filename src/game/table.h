// The card table's state, the card encoding, the shuffle and a new game. No window needed.
#pragma once

// Card encoding: deck id d 1..52, rank cardKIND[d] 1 (ace)..13 (king), suit cardCOLOR[d]
// 1 diamonds, 2 hearts, 3 spades, 4 clubs. A shown card is held as its picture slot 200 + d;
// 200 is the card back, -1 no card. Arrays of places and deck positions are indexed from 1.

// ---- balance and play state ----
extern int credits;             // player's balance; InitGAME sets 100, stakes take from it (game/play), pay adds to it (game/evaluate)
extern int bet;                 // stake of the coming or current hand, 0..5; written by game/play and cleared by game/evaluate
extern int gameSTATUS;          // play state 0..17, assigned only by game/play and InitGAME:
                                //   0 staking           6 cards laid on places   12 replacements taken
                                //   1 deal begins       7 holding                13 faces up, laid down
                                //   2 backs fly down    8 unheld cards lifted    14 evaluation
                                //   3 backs turn        9 they fly up and out    15 result
                                //   4 five cards taken 10 backs fly down         16 table cleared, reshuffled
                                //   5 faces turn up    11 backs turn             17 game over
// ---- deck ----
extern int ShuffledCARDS_ID[53];  // deck order: entry p 1..52 holds the deck id at position p; written by ShuffleCARDS
extern int takeposition;          // position of the last card taken, 1 after a shuffle; advanced by game/play before each take
extern int cardKIND[53];          // rank by deck id, 1..13; filled by InitGAME
extern int cardCOLOR[53];         // suit by deck id, 1..4; filled by InitGAME

// ---- places and flights (entries 1..5, left to right) ----
extern int cardonTABLE[6];      // card lying on each place, slot 201..252, or -1; written here and by game/play
extern int HOLDcard[6];         // 1 = held for the draw; written by game/play
extern int cardFLYING[6];       // card in flight to or from each place, slot 200..252, or -1; written here and by game/play
extern float flycardRotate[10]; // tilt in degrees of each place's card, in flight and on the table; written by game/play
extern float ChipsRotate[10];   // tilt in degrees of the stake's chips 1..5; drawn by InitGAME
extern float Flyingposition;    // vertical offset (px) of every card in flight from the row: -300 above the window, 0 on the row; game/play
extern float cardflipX;         // horizontal scale 0..1 of every card in flight; game/play
extern int creditwon;           // what the last evaluated hand paid; written by game/evaluate
extern int showtextID;          // index into IngameTEXT of the message line; written by game/play and game/evaluate

// Called after every hand (game/play): a new random deck order, takeposition 1.
void ShuffleCARDS();
// Called after loading (app/loop) and by the new-game control (game/play): prepares a new game.
void InitGAME();
