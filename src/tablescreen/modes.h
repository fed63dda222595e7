// What the play modes add to the table: the other hands of a deal of several, with the pay table drawn compact
// beside them, and the double-up's offer at a paid hand. Drawing reads only; the offer's click asks for its screen.
#pragma once

#include "rules/games.h"

// ---- several hands ----
// The hands the table shows: those of the deal under way or paid (rules/table's handsInPlay), and between hands
// the number the next deal plays (settings.hands).
int HandsShown();
// Where the other hands lie: hand h (1..hands-1)'s card on place i (1..5) centred at (*x, *y), drawn at *scale of
// the card pictures; its result line at *lineY. A grid in the pay table's panel, right of the compact pay table.
void ExtraHandPlace(int hands, int h, int i, float* x, float* y, float* scale, float* lineY);
// How many of the hands shown made each Hand at the result, into count (by Hand); all zero at any other time.
void WinningHands(int count[HAND_COUNT]);
// Instead of the pay table while more than one hand is shown: the compact pay table (the stake's pays, each winning
// row lit with the number of hands that made it), the corner's game and hands, and the other hands.
void DrawHandsPanel();

// ---- the double-up's offer ----
// True at a paid hand's result while the double-up is on and this hand's win has not been doubled or taken.
bool DoubleOffered();
// The double-up of the hand on the table is over: it is offered no more (the double-up screen, at its end).
void DoubleOver();
// The offer's plate under the balance, where the stake's chips lie while staking.
constexpr float DOUBLE_PLATE_X = 80, DOUBLE_PLATE_Y = 93, PLATE_HALF_W = 42, PLATE_HALF_H = 15;
// True when the pointer lies strictly inside the plate centred at (x, y).
bool PlateHovered(float x, float y);
// This frame's click on the table, after the controls': the offer's plate asks for the double-up screen.
void ModesClick();
// The offer's plate, lit under the pointer; nothing while it is not offered.
void DrawDoubleOffer();
// A plate's picture at (x, y): grey at rest, lit whole under the pointer, as the menu plate.
void DrawPlate(int slot, float x, float y);
