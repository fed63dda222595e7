// A screen drawn through sprites: its first steps, the window-wide background, a sprite at its place, and the
// repaint box that the sprites which pulse grow themselves.
#pragma once

#include "gfx/view.h"

// ---- a screen ----
// What every screen does first: clear depth, the pixel projection, depth test and lighting off, texturing on.
void BeginScreen();
// A texture over the whole window, its first row at the top, in the colour (r, g, b, a).
void DrawWindowTexture(unsigned texID, float r, float g, float b, float a);
// The window (within the repaint's clip) set to the clear colour: what a screen lays first when its picture is missing.
void ClearWindowColour();

// ---- the repaint box ----
extern PixelBox
    pulseBox;  // where the pulsing draws since the last ResetPulseBox drew, at the largest they grow; written here
// Called by a screen as its draw pass begins: nothing pulses yet.
void ResetPulseBox();

// ---- one sprite at its own place ----
struct Tint {
    float r, g, b, a;
};
constexpr Tint TINT_WHITE = { 1, 1, 1, 1 };

// A flat rectangle of colour, no texture (the pay table's lit column and flashing row).
void DrawFlatBox(const PixelBox& box, const Tint& tint);

// A sprite of the sprite table (gfx/button's logo) moved to (x, y), turned, tinted and scaled about its centre.
// One that pulses (reach above 0) is drawn at its scale of this frame and grows pulseBox to where it would cover at
// its largest, reachX by reachY times its size.
struct SpriteDraw {
    int slot;
    float x, y;
    Tint tint = TINT_WHITE;
    float turn = 0;  // degrees
    float scaleX = 1, scaleY = 1;
    float reachX = 0, reachY = 0;  // 0: it holds still
};
// Draws it and leaves the place as it was; a slot outside the sprite table draws nothing.
void DrawSpriteAt(const SpriteDraw& sprite);

// ---- a chain of sprites sharing a place (a card with its shadow, halo and mark; the stake's chips) ----
// Each step moves the place of what follows, in the order called, as the pixel projection composes them.
void PlaceAt(float x, float y);  // a place of its own, the current one kept for PlaceEnd, moved to (x, y)
void PlaceMove(float x, float y);
void PlaceTurn(float degrees);
void PlaceScale(float x, float y);
void PlaceTint(const Tint& tint);  // the colour of what follows
void PlaceEnd();                   // back to the place PlaceAt kept
// The sprite of slot at the current place and size; nothing for a slot outside the sprite table.
void DrawSprite(int slot);
// Whether slot holds a loaded picture.
bool SpriteLoaded(int slot);
// Where the sprite of slot covers the window drawn unscaled at (x, y).
PixelBox SpriteBoxAt(int slot, float x, float y);
// As DrawSprite, scaled by (scaleX, scaleY) for this frame and growing pulseBox as a pulsing SpriteDraw does.
void DrawPulsing(int slot, float reachX, float reachY, float scaleX, float scaleY);
