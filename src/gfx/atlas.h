// Small pictures packed into one texture, each with its edge texels repeated around it: the glyphs, the panel
// lines' strip and a white patch for the flat boxes, so that a line of text is one batch and every sprite and box
// is drawn in one combination of GL state (a software rasteriser compiles a pipeline for each it meets).
#pragma once

#include "gfx/textures.h"

// Where a picture lies in the atlas, in texture coordinates.
struct AtlasRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The atlases: the glyphs, the panel lines and the white patch; and the glyphs at twice their size.
enum AtlasName { ATLAS_GLYPHS, ATLAS_LARGE_GLYPHS, ATLAS_COUNT };

// Called by loadLETTER and LoadLargeGlyphs (gfx/text), GL context current: atlas (an AtlasName) made afresh from
// these pictures, decoded (or taken decoded ahead) in this order with LoadTexture's messages, with room kept for a
// picture of up to reserveW x reserveH that AtlasPut adds later (none for 0). Each record gets the atlas's texture
// and its picture's own size, and each rect its place; a picture that does not load leaves its record empty.
void AtlasBegin(int atlas, const char* const* files, int count, TextureImage* records, AtlasRect* rects, int reserveW,
                int reserveH);
// Called by LoadLineGlyphs and LoadLargeGlyphs (gfx/text): the picture of filename put in the room AtlasBegin kept
// in atlas, at most that size, and the atlas uploaded again. False, the record left empty, when it does not load or
// fit, or there is no atlas.
bool AtlasPut(int atlas, const char* filename, TextureImage* record, AtlasRect* rect);
// The glyphs' atlas's texture, 0 before AtlasBegin.
unsigned AtlasTexture();
// The texture coordinates of the white patch's middle, for a flat box drawn through the atlas; false with no atlas.
bool AtlasWhite(float* u, float* v);
