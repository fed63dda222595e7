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
