// The sprite object: a textured quad centred on the modelview origin.
#include "gfx/button.h"

#include <GL/gl.h>

// Turns a picture into a quad that can be drawn under the current modelview matrix. A sprite first
// gets its picture, from a file or from the atlas, then setCoordMode derives the corners from that
// picture's size, and only then do the draw calls and ScreenBox have real corners to work with.
// Single draws and shared batches both go through EmitQuad between BeginSpriteState and
// EndSpriteState.
int totalNumberButtons = 0;

// What a sprite draw saves and restores around itself.
static const GLbitfield SavedAttributes = GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT | GL_PIXEL_MODE_BIT
    | GL_LIGHTING_BIT | GL_FOG_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
    | GL_VIEWPORT_BIT;
static_assert(SavedAttributes == 0x0FF5, "the sprite's saved attributes");
GLButton logo[SPRITE_SLOTS];

// The whole of its own texture.
static void WholeTexture(float rect[4])
{
    rect[0] = rect[1] = 0;
    rect[2] = rect[3] = 1;
}

// Runs for every element of logo during static initialisation, before main, so it must make no GL
// call.
GLButton::GLButton()
{
    numImages = 0;
    WholeTexture(texRect);
}

bool GLButton::LoadImage(const char* filename)
{
    numImages = 0;
    // Counted before the load is tried, so a failed load uses up a number too.
    totalNumberButtons++;
    myIndex = totalNumberButtons;
    WholeTexture(texRect);
    if (LoadTexture(images[numImages], filename, TEXTURE_ONE_LEVEL_CLAMP)) {
        numImages++;
        return true;
    }
    return false;
}

void GLButton::TakeAtlasPicture(const TextureImage& record, const AtlasRect& rect)
{
    totalNumberButtons++;
    myIndex = totalNumberButtons;
    images[0] = record;
    // An empty record has texID 0, which leaves the sprite with no loaded frame.
    numImages = record.texID != 0 ? 1 : 0;
    texRect[0] = rect.u0;
    texRect[1] = rect.v0;
    texRect[2] = rect.u1;
    texRect[3] = rect.v1;
}

// Reads frame 0's size, so it has to be called again after a picture of another size is taken.
bool GLButton::setCoordMode(int newMode)
{
    float w = (float)images[0].width;
    float h = (float)images[0].height;

    switch (newMode) {
    case COORD_CENTRED: {
        // Image size and half size, both centred.
        static const float factor[2] = { 0.5f, 0.25f };
        // A 100 x 60 picture gets corners at ±50, ±30 for Draw and at ±25, ±15 for Drawsmall; c
        // runs on through the four consecutive corner pairs of its quad.
        for (int q = 0; q < 2; q++) {
            float x = w * factor[q], y = h * factor[q];
            float* c = corner[q * 4];
            c[0] = -x;
            c[1] = -y;
            c[2] = x;
            c[3] = -y;
            c[4] = x;
            c[5] = y;
            c[6] = -x;
            c[7] = y;
        }
        return true;
    }
    case COORD_CORNER_AT_ORIGIN:
        corner[0][0] = 0;
        corner[0][1] = 0;
        corner[1][0] = w;
        corner[1][1] = 0;
        corner[2][0] = w;
        corner[2][1] = h;
        corner[3][0] = 0;
        corner[3][1] = h;
        return true;
    case COORD_HANGING:
        corner[0][0] = -w / 2;
        corner[0][1] = 0;
        corner[1][0] = w / 2;
        corner[1][1] = 0;
        corner[2][0] = w / 2;
        corner[2][1] = h;
        corner[3][0] = -w / 2;
        corner[3][1] = h;
        return true;
    default:
        return false;
    }
}

void GLButton::Draw(int frame)
{
    DrawQuad(frame, 0);
}

void GLButton::Drawsmall(int frame)
{
    DrawQuad(frame, 4);
}

PixelBox GLButton::ScreenBox(float scaleX, float scaleY) const
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    PixelBox box;
    for (int i = 0; i < 4; i++) {
        float x = corner[i][0] * scaleX, y = corner[i][1] * scaleY;
        // GL stores matrices by column, so m[12] and m[13] are the translation. A tilted sprite
        // yields the upright box around its four moved corners: 100 x 60 turned by 90 degrees
        // covers 60 x 100.
        float wx = m[0] * x + m[4] * y + m[12], wy = m[1] * x + m[5] * y + m[13];
        if (i == 0 || wx < box.left)
            box.left = wx;
        if (i == 0 || wx > box.right)
            box.right = wx;
        if (i == 0 || wy < box.top)
            box.top = wy;
        if (i == 0 || wy > box.bottom)
            box.bottom = wy;
    }
    return box;
}

void GLButton::EmitQuad(float dx, float dy, int first) const
{
    EmitQuad(dx, dy, first, texRect);
}

void GLButton::EmitQuad(float dx, float dy, int first, const float rect[4]) const
{
    // Texture corners in drawing order: under the pixel projection the image's first row is at the top.
    const float u[4] = { rect[0], rect[2], rect[2], rect[0] };
    const float v[4] = { rect[1], rect[1], rect[3], rect[3] };
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(u[i], v[i]);
        glVertex2f(corner[first + i][0] + dx, corner[first + i][1] + dy);
    }
}

void BeginSpriteState(unsigned texID)
{
    // Must come before glBegin, since GL rejects state changes inside it, and each push needs its
    // EndSpriteState.
    glPushAttrib(SavedAttributes);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glBindTexture(GL_TEXTURE_2D, texID);
}

void EndSpriteState()
{
    // Texture state is outside the saved mask, so texID stays bound afterwards.
    glPopAttrib();
}

void GLButton::DrawQuad(int frame, int first)
{
    // Returns before the push, so the attribute stack stays balanced.
    if (frame < 0 || frame >= (int)(sizeof images / sizeof images[0]))
        return;

    BeginSpriteState(images[frame].texID);
    // Outside selection mode GL ignores the name; it only matters to a picking pass.
    glLoadName(myIndex);
    glBegin(GL_QUADS);
    EmitQuad(0, 0, first);
    glEnd();
    EndSpriteState();
}
