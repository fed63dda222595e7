// Every picture of the game and the slot it lives in.
#pragma once

#include "gfx/button.h"
#include "gfx/textures.h"

// ---- sprite and texture tables ----
extern GLButton logo[254];          // sprites: 1..13 table pictures, 100..145 glyphs (gfx/text), 199 halo, 200 back, 201..252 faces, 253 info
extern TextureImage myTexture[110]; // plain textures; entry 1 the table background

// Called by the frame loop on the first frame: loads the glyphs, the background and every sprite, then reseeds rand.
void loadgraphic();
// The file of card face slot 200 + d, for deck id d 1..52 (./data/cards/<suit>/<rank>.png), into buf.
void CardFaceFile(int d, char* buf, int size);
