// A screen drawn through sprites, and the repaint box the pulsing ones grow.
#include "gfx/draw.h"

#include <GL/gl.h>

#include "gfx/atlas.h"
#include "gfx/button.h"

// Wraps GL's matrix and colour calls so that a screen can lay a background and then place sprites,
// either from one SpriteDraw record or through a chain opened by PlaceAt and closed by PlaceEnd.
// Both routes end in DrawSprite, which checks the slot. Moves, turns and scales pile up on GL's
// current matrix, so their order matters, and a tint lasts until the next colour is set. Pulsing
// sprites also widen pulseBox until ResetPulseBox empties it.
PixelBox pulseBox;

void BeginScreen()
{
    // Between bars the screens cover only the layout: the bars are cleared (within the clip, if any).
    ViewFit fit = CurrentViewFit();
    bool bars = fit.left > 0 || fit.top > 0 || WINDOW_WIDTH * fit.scale < (float)fit.width
        || WINDOW_HEIGHT * fit.scale < (float)fit.height;
    if (bars) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    viewPixel();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

void DrawWindowTexture(unsigned texID, float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    glBindTexture(GL_TEXTURE_2D, texID);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex2f(WINDOW_WIDTH, WINDOW_HEIGHT);
    glTexCoord2f(1, 0);
    glVertex2f(WINDOW_WIDTH, 0);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(0, 1);
    glVertex2f(0, WINDOW_HEIGHT);
    glEnd();
}

void ClearWindowColour()
{
    glClear(GL_COLOR_BUFFER_BIT);
}

void DrawFlatBox(const PixelBox& box, const Tint& tint)
{
    glPushMatrix();
    glLoadIdentity();
    // Textured by the atlas's white patch, the colour is the tint's exactly, in the state every sprite is drawn
    // in: no pipeline of its own to compile. Without the atlas, untextured.
    float u = 0, v = 0;
    bool white = AtlasWhite(&u, &v);
    if (white)
        BeginSpriteState(AtlasTexture());
    else
        glDisable(GL_TEXTURE_2D);
    glColor4f(tint.r, tint.g, tint.b, tint.a);
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex2f(box.left, box.top);
    glVertex2f(box.right, box.top);
    glVertex2f(box.right, box.bottom);
    glVertex2f(box.left, box.bottom);
    glEnd();
    if (white)
        EndSpriteState();
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

void ResetPulseBox()
{
    pulseBox = PixelBox{};
}

void DrawSprite(int slot)
{
    if (slot >= 0 && slot < SPRITE_SLOTS)
        logo[slot].Draw(0);
}

bool SpriteLoaded(int slot)
{
    return slot >= 0 && slot < SPRITE_SLOTS && logo[slot].numImages > 0;
}

PixelBox SpriteBoxAt(int slot, float x, float y)
{
    if (slot < 0 || slot >= SPRITE_SLOTS)
        return PixelBox{};
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(x, y, 0);
    PixelBox box = logo[slot].ScreenBox(1, 1);
    glPopMatrix();
    return box;
}

void DrawPulsing(int slot, float reachX, float reachY, float scaleX, float scaleY)
{
    // The box is taken before this frame's scale: the place it is measured from is the one the pulse swells about.
    if (slot >= 0 && slot < SPRITE_SLOTS)
        GrowBox(pulseBox, logo[slot].ScreenBox(reachX, reachY));
    // This scale stays on the matrix after the call, so a chain's later sprites inherit it until
    // PlaceEnd.
    if (scaleX != 1 || scaleY != 1)
        glScalef(scaleX, scaleY, 1);
    DrawSprite(slot);
}

void DrawSpriteAt(const SpriteDraw& sprite)
{
    glPushMatrix();
    glTranslatef(sprite.x, sprite.y, 0);
    if (sprite.turn != 0)
        glRotatef(sprite.turn, 0, 0, 1);
    glColor4f(sprite.tint.r, sprite.tint.g, sprite.tint.b, sprite.tint.a);
    // reachX alone decides whether the sprite pulses; reachY has no effect while reachX is 0.
    if (sprite.reachX > 0)
        DrawPulsing(sprite.slot, sprite.reachX, sprite.reachY, sprite.scaleX, sprite.scaleY);
    else {
        if (sprite.scaleX != 1 || sprite.scaleY != 1)
            glScalef(sprite.scaleX, sprite.scaleY, 1);
        DrawSprite(sprite.slot);
    }
    glPopMatrix();
}

void PlaceAt(float x, float y)
{
    glPushMatrix();
    glTranslatef(x, y, 0);
}

void PlaceMove(float x, float y)
{
    glTranslatef(x, y, 0);
}

void PlaceTurn(float degrees)
{
    glRotatef(degrees, 0, 0, 1);
}

void PlaceScale(float x, float y)
{
    glScalef(x, y, 1);
}

void PlaceTint(const Tint& tint)
{
    glColor4f(tint.r, tint.g, tint.b, tint.a);
}

void PlaceEnd()
{
    glPopMatrix();
}
