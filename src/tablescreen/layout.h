// Where the table's parts lie in the 640 x 512 window: the one set of places the draw pass, the hit tests, the
// background's generator (tools/assetgen/table.py) and the tests share.
#pragma once

// ---- the pay table, across the top of the felt ----
constexpr float PAY_LEFT = 14, PAY_TOP = 133, PAY_RIGHT = 626, PAY_BOTTOM = 297;  // its panel in the background
constexpr float PAY_NAME_X = 26;                                                  // the first glyph of a row's name
constexpr float PAY_HEADER_Y = 143;                                               // the stakes over the columns
constexpr float PAY_ROW_Y = 157;                                                  // the first row (the highest pay)
constexpr float PAY_LAST_ROW_Y = 289;                                             // the lowest a row may lie
// Down from row to row: the rows spread down to PAY_LAST_ROW_Y in whole pixels, 15 apart at most (the last of nine
// rows clear of the cards' shadows) and 10 at least: nine rows 15, ten 14, eleven 13, thirteen 11.
constexpr float PayRowPitch(int rows)
{
    const int spread = rows > 1 ? (int)(PAY_LAST_ROW_Y - PAY_ROW_Y) / (rows - 1) : 15;
    return spread < 10 ? 10 : spread > 15 ? 15 : (float)spread;
}
constexpr float PAY_COLUMN_LEFT = 200;   // the stake-1 column's left edge
constexpr float PAY_COLUMN_WIDTH = 56;   // each stake's column
constexpr float PAY_TEXT_SCALE = 0.72f;  // of the glyphs' full size: figures 10 px high
// A row's glyphs at a pitch, so that clear pixel rows lie between rows: the glyphs' ink stands 18 texels, drawn
// at (pitch - 2.5) / 18 of their size, 0.72 at most; 12 px and closer take the half size, drawn two texels to a
// pixel on whole pixels, sharp, its ink 10 px high.
constexpr float PayRowScale(float pitch)
{
    return pitch <= 12 ? 0.5f : (pitch - 2.5f) / 18 > PAY_TEXT_SCALE ? PAY_TEXT_SCALE : (pitch - 2.5f) / 18;
}
constexpr float PAY_CORNER_X = 553;  // the centre of the corner right of the columns: the game and its rule
constexpr float PAY_RULE_SCALE = PAY_TEXT_SCALE;  // the rule as large as the figures: read without leaning in
constexpr int PAY_CORNER_CHARS = 16;              // a corner line's most glyphs, within its 146 pixels

// ---- the five places, below the pay table ----
constexpr float CARD_SCALE = 0.8f;                            // of the card pictures (100 x 150)
constexpr float PLACE_X[6] = { 0, 136, 228, 320, 412, 504 };  // centres, indexed from 1
constexpr float PLACE_Y = 366;                                // the row's centre
constexpr float PLACE_HALF_W = 40, PLACE_HALF_H = 60;         // a place's click rectangle about its centre
constexpr float HOLD_DROP = 8;                                // how far a held card lies lower

// ---- the round buttons, two each side of the cards, and the info button in the pay table's corner ----
constexpr float BUTTON_SCALE = 0.8f;  // of their pictures (68 x 68)
constexpr float BUTTON_HALF = 27;     // half their click square
constexpr float BETONE_X = 54, BETONE_Y = 336, MAXBET_X = 54, MAXBET_Y = 400;
constexpr float NEXT_X = 586, NEXT_Y = 336, DEAL_X = 586, DEAL_Y = 400;
constexpr float INFO_X = 596, INFO_Y = 272, INFO_HALF = 18;
// the hint and menu plates left of the info button, under the corner's name and rule; each click rectangle fills
// the corner's width left of the info button and half the room under the rule
constexpr float CORNER_PLATE_X = 529, HINT_Y = 244, MENU_Y = 278;
constexpr float CORNER_PLATE_LEFT = 482, CORNER_PLATE_RIGHT = 576, CORNER_PLATE_TOP = 227, CORNER_PLATE_BOTTOM = 296;

// ---- over the cards ----
constexpr float GAMEOVER_X = 320, GAMEOVER_Y = PLACE_Y;

// ---- the bottom row ----
constexpr float TITLE_X = 125, TITLE_Y = 471;  // the title's centre
