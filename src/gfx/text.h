// Text drawn one glyph sprite per character.
#pragma once

// The glyphs' sprite slots: a..z, then 0..9, then the symbols "-+<>=:H!?.", the suits in the card encoding's
// order (UTF-8 "\u2666\u2665\u2660\u2663") and "%".
constexpr int GLYPH_SLOT_FIRST = 100;
constexpr int GLYPH_COUNT = 51;
constexpr int GLYPH_SLOT_DIGITS = GLYPH_SLOT_FIRST + 26;
constexpr int GLYPH_SLOT_SYMBOLS = GLYPH_SLOT_DIGITS + 10;
constexpr int GLYPH_SLOT_SUITS = GLYPH_SLOT_SYMBOLS + 10;
constexpr int GLYPH_SLOT_PERCENT = GLYPH_SLOT_SUITS + 4;
constexpr int GLYPH_BLANK = -2;    // GlyphSlot of a character that advances without a picture
constexpr int GLYPH_SKIPPED = -1;  // GlyphSlot of a byte that is not drawn at all

// Where DRAWspriteText places its line across (xmode) and down (ymode).
enum TextXMode {
    TEXT_FIRST_AT_X = 0,  // the first glyph centred on xtex, the rest to its right; so does any xmode but TEXT_CENTRED
    TEXT_CENTRED = 3,     // the line centred on xtex
};
enum TextYMode {
    TEXT_LINE_CENTRE = 0,  // the glyphs' centres on ytex; ymode is not read, every value places so
};

// The request of glyph slot GLYPH_SLOT_FIRST + n, e.g. "./data/lettre/a.tga" for the first.
extern const char* const GlyphFile[GLYPH_COUNT];

// Called by the catalogue first: loads the glyphs into their slots of logo.
void loadLETTER();
// Called by the catalogue after the first picture: the glyphs at twice their size from data/lettre/2x, drawn
// instead where a texel of the glyphs would cover more than 1.25 window pixels (a window drawn at 2x, full screen);
// nothing without that folder.
void LoadLargeGlyphs();
// The glyph slot of a character, GLYPH_BLANK for a blank (space, "_"), GLYPH_SKIPPED for a skipped byte.
int GlyphSlot(unsigned char c);
// The glyph slot of the character text starts with, a suit's UTF-8 sequence included; *bytes gets its length.
int GlyphSlotAt(const char* text, int* bytes);
// Full-size glyphs 12 px apart (at most 60 characters), placed by xmode (a TextXMode) and ymode (a TextYMode).
void DRAWspriteText(int textID, int xmode, int ymode, int xtex, int ytex, float transp, const char* chaineFinale);
// Glyphs at scale (of the full size) 12 * scale px apart, the line's first glyph centred on (x, y), tinted alpha.
void DrawTextScaled(float x, float y, float scale, float alpha, const char* text);
// The width DrawTextScaled advances over text at scale, in pixels (a glyph's advance per drawn character).
float TextAdvance(const char* text, float scale);
// Half-size glyphs 7 px apart, otherwise as DRAWspriteText.
void DRAWspriteTextSMALL(int textID, int xmode, int ymode, int xtex, int ytex, float transp, const char* chaineFinale);

// ---- the panel lines: glyphs drawn at the size they show, each advancing by its own width ----
enum LineSize {
    LINE_LARGE = 0,  // digits and ascenders 14 px high, from a 20 x 28 cell
    LINE_SMALL = 1,  // for a line too long for the large size, from a 16 x 22 cell
    LINE_SIZES = 2,
};
constexpr int LINE_CELL_W[LINE_SIZES] = { 20, 16 };    // a cell's width in the strip, px
constexpr int LINE_CELL_H[LINE_SIZES] = { 28, 22 };    // a cell's height, px
constexpr int LINE_CELL_TOP[LINE_SIZES] = { 0, 32 };   // a size's row of cells starts at this row of the strip
constexpr int LINE_BASELINE[LINE_SIZES] = { 21, 16 };  // the glyphs' baseline, rows below a cell's top
constexpr int LINE_STRIP_W = 1024, LINE_STRIP_H = 64;  // the strip picture's size, px

// The request of the panel lines' strip: a row of cells per LineSize, a cell per glyph in GlyphFile's order.
extern const char* const LineGlyphFile;

// Called by the catalogue after loadLETTER: loads the strip.
void LoadLineGlyphs();
// How far the pen moves past the glyph of GlyphFile index n (0..GLYPH_COUNT-1) at size, px; 0 for the help sign.
int LineAdvance(int n, int size);
// The drawn width of text at size (a LineSize), px: the sum of its glyphs' and blanks' advances.
int LineWidth(const char* text, int size);
// Whether every byte of text draws or advances at the panel lines' sizes (nothing skipped or without a picture).
bool LineDrawsWhole(const char* text);
// The largest LineSize text fits width px at; LINE_SMALL when none does.
int LineSizeFitting(const char* text, int width);
// text at size centred across on xcentre, its baseline on row baseline, white-tinted at alpha transp; nothing
// while the strip is not loaded.
void DrawLine(const char* text, int size, int xcentre, int baseline, float transp);
