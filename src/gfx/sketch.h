// A picture composed on the processor from decoded pictures, as the GL would blend them drawn texel on pixel: what
// the window can show before the GL has compiled its first pipelines.
#pragma once

#include <vector>

struct SDL_Surface;

struct Sketch {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top first, three bytes a pixel, packed
};

// Starts s as a copy of picture (24-bit RGB or 32-bit RGBA, as the decoder makes them); false when picture is not
// width x height.
bool SketchBegin(Sketch& s, const SDL_Surface* picture, int width, int height);
// Blends picture over s with its top left corner at (left, top), by its alpha; the parts outside s are left out.
void SketchOver(Sketch& s, const SDL_Surface* picture, int left, int top);
// What black blended at 1 - keep leaves: every channel times keep.
void SketchDim(Sketch& s, float keep);
