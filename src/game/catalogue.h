// Every picture of the game and the slot it lives in.
#pragma once

#include "gfx/button.h"
#include "gfx/textures.h"

// ---- sprite and texture tables ----
extern GLButton logo[254];          // sprites: 1..13 table pictures, 100..145 glyphs (gfx/text), 199 halo, 200 back, 201..252 faces, 253 info
extern TextureImage myTexture[110]; // plain textures; entry 1 the table background

// Called by the frame loop on the first frame: loads the glyphs, the background and every sprite, then reseeds rand.
void loadgraphic();
// The request loadgraphic makes for a sprite slot (1..13, 199..253) into buf; false for a slot it never loads
// (glyph slots included: their files are GlyphFile of gfx/text).
bool SpriteRequest(int slot, char* buf, int size);
// The background's request, "data/main/back.jpg".
extern const char* const BackgroundFile;
