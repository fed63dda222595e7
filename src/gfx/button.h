// The sprite object: a textured quad centred on the modelview origin.
#pragma once

#include "gfx/atlas.h"
#include "gfx/textures.h"
#include "gfx/view.h"

// Where a sprite's corners lie about the modelview origin, setCoordMode's newMode.
enum SpriteCoordMode {
    COORD_CENTRED = 0,           // centred; also sets the half-size quad, centred
    COORD_CORNER_AT_ORIGIN = 1,  // top left corner at the origin, the image size to the right and down
    COORD_HANGING = 2,           // centred across, hanging down from the origin
};

extern int totalNumberButtons;  // LoadImage calls so far in the run; supplies myIndex

class GLButton {
public:
    TextureImage images[1];  // its one frame
    int myIndex;             // load number of the sprite's last load
    int numImages;           // loaded frames: 0 or 1
    float corner[8][2];      // quads: 0-3 Draw, 4-7 Drawsmall
    float texRect[4];        // u0, v0, u1, v1: where its picture lies in its texture (a glyph's in the atlas)

    GLButton();
    // Loads filename as frame 0 (TEXTURE_ONE_LEVEL_CLAMP).
    bool LoadImage(const char* filename);
    // Called by loadLETTER: takes a picture packed in the atlas as frame 0 (none for an empty record), numbered as
    // a load.
    void TakeAtlasPicture(const TextureImage& record, const AtlasRect& rect);
    // Works out the corners from frame 0's size in newMode, a SpriteCoordMode; false for other values. Only
    // COORD_CENTRED sets the corners of Drawsmall.
    bool setCoordMode(int newMode);
    void Draw(int frame);       // image size
    void Drawsmall(int frame);  // half size
    // Where Draw would cover the window, scaled by (scaleX, scaleY) about the origin first, under the current
    // modelview and the pixel projection.
    PixelBox ScreenBox(float scaleX, float scaleY) const;

    // The quad's four vertices, first the first of its corners (0 Draw, 4 Drawsmall), moved by (dx, dy): within a
    // glBegin(GL_QUADS) that a batch of sprites of one texture shares.
    void EmitQuad(float dx, float dy, int first) const;
    // As EmitQuad, from rect (u0, v0, u1, v1) of another texture: the same picture at another size.
    void EmitQuad(float dx, float dy, int first, const float rect[4]) const;

private:
    void DrawQuad(int frame, int first);
};

// The state every sprite is drawn in, texID bound; EndSpriteState gives back what it changed but the binding and
// texturing on. Around a batch of EmitQuad calls as around one sprite.
void BeginSpriteState(unsigned texID);
void EndSpriteState();

// ---- the sprite table ----
constexpr int SPRITE_SLOTS = 254;
extern GLButton logo
    [SPRITE_SLOTS];  // sprites by slot: glyphs named in gfx/text, the game's pictures in tablescreen/catalogue; filled by loadgraphic
