// The sprite object: a textured quad centred on the modelview origin.
#pragma once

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

    GLButton();
    // Loads filename as frame 0 (TEXTURE_ONE_LEVEL_CLAMP).
    bool LoadImage(const char* filename);
    // Works out the corners from frame 0's size in newMode, a SpriteCoordMode; false for other values. Only
    // COORD_CENTRED sets the corners of Drawsmall.
    bool setCoordMode(int newMode);
    void Draw(int frame);       // image size
    void Drawsmall(int frame);  // half size
    // Where Draw would cover the window, scaled by (scaleX, scaleY) about the origin first, under the current
    // modelview and the pixel projection.
    PixelBox ScreenBox(float scaleX, float scaleY) const;

private:
    void DrawQuad(int frame, int first);
};

// ---- the sprite table ----
constexpr int SPRITE_SLOTS = 254;
extern GLButton logo
    [SPRITE_SLOTS];  // sprites by slot: glyphs named in gfx/text, the game's pictures in tablescreen/catalogue; filled by loadgraphic
