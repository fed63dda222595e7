// Text drawn one glyph sprite per character.
#pragma once

// The request of glyph slot 100 + n, n 0..45, e.g. "./data/lettre/a.tga" for slot 100.
extern const char* const GlyphFile[46];

// Called by the catalogue first: loads the 46 glyphs into logo[100..145].
void loadLETTER();
// The glyph slot of a character, -2 for a blank (space, "_"), -1 for a skipped byte.
int GlyphSlot(unsigned char c);
// Full-size glyphs 12 px apart, centred on xtex (xmode 3), line centre at ytex (ymode 0).
void DRAWspriteText(int textID, int xmode, int ymode, int xtex, int ytex, float transp, char* chaineFinale);
// Half-size glyphs 7 px apart, otherwise as DRAWspriteText.
void DRAWspriteTextSMALL(int textID, int xmode, int ymode, int xtex, int ytex, float transp, char* chaineFinale);
