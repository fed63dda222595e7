// The table's draw pass, which only reads the state its frame left, and the pictures both screens share.
#pragma once

#include <cstddef>
#include <string>

#include "tablescreen/marks.h"

// The draw pass alone (after the state handlers, the keys and the click): background, texts, controls, chips,
// places, flights, game over, marks. Each sprite that pulses grows gfx/draw's pulseBox as it is drawn: on a waiting
// table that is all a frame must repaint.
void DrawTable();
// The table's background over the whole window, white, its first row at the top.
void DrawBackgroundQuad();
// The title, white, at (125, 471).
void DrawTitle();
// The pay table of the chosen game over its panel in the background: a row per paying class from the highest, a
// column per stake (the stake's lit, the row of a paid hand flashing at its result, grown into gfx/draw's pulseBox
// so a quiet frame repaints it), and in its corner the game's name and its rule of straights or bonuses.
void DrawPayTable();
// The pay table's panel as the table and the double-up show it: the pay table, or with several hands the other hands
// and the pay table compact beside them.
void DrawPayPanel();
// How far cyclefader (base/timing, 20 degrees a second) moves between the flashing row's lit and dark phases: lit
// in the even steps, dark in the odd ones, three and more changes a second.
constexpr float PAY_FLASH_DEGREES = 6;
// What both screens draw last, under the stake where no control lies: the sound-off mark at (600, 92), the trainer's
// at (566, 92), the speed's arrows at (530, 92) and the volume step at (484, 92), each only while its setting is not
// the usual one, and under the one the pointer is on, its word. dim 1 at the table; the info screen's veil as a share.
void DrawMarks(float dim);
// The marks' rows: the table's, under the stake; over the info and statistics screens, above the picture's top
// edge (y 70), so that no mark covers its title.
constexpr float MARK_Y_TABLE = MARK_Y, MARK_Y_OVER_SCREENS = 55;
// DrawMarks with the marks' centres on row markY; a row above the table's puts the word over the mark instead.
void DrawMarksAt(float dim, float markY);

// text as the glyphs write it: lower case, a slash as a dash, what they have no glyph for (commas, quotes,
// brackets) left out. The chart's lines and the games' names on the screens.
std::string GlyphWords(const char* text);

// A place of the top panel in window pixels, x0 <= x < x1 and y0 <= y < y1.
struct PanelBox {
    int x0, y0, x1, y1;
};
extern const PanelBox MESSAGE_BOX;    // the message line's box on the background
extern const PanelBox TRAINER_STRIP;  // the trainer's line: under the three boxes, between the CREDITS and BET labels
// The LineSize a text is drawn at in box: the large one wherever it fits inside the box's margins.
int PanelLineSize(const char* text, const PanelBox& box);
// Whether the trainer's text takes two lines, split at its first " - " (*at its offset): a text too long for the
// strip at the large size, while the win line (winShown) leaves the room under it free.
bool TrainerSplits(const char* text, bool winShown, size_t* at);
