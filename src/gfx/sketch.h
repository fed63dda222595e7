// A picture composed on the processor from decoded pictures, as the GL would blend them drawn texel on pixel: what
// the window can show before the GL has compiled its first pipelines.
#pragma once

#include <cstddef>

struct SDL_Surface;

// Its pixels live in a mapping of their own: a megabyte malloc'd and freed would raise the allocator's threshold
// for mappings, and the GL driver's blocks below it would then crowd the heap for the rest of the run.
struct Sketch {
    int width = 0, height = 0;
    unsigned char* rgb = nullptr;  // rows top first, three bytes a pixel, packed
    size_t size = 0;               // bytes mapped

    Sketch() = default;
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;
    ~Sketch();
};

// Starts s as a copy of picture (24-bit RGB or 32-bit RGBA, as the decoder makes them); false when picture is not
// width x height.
bool SketchBegin(Sketch& s, const SDL_Surface* picture, int width, int height);
// Blends picture over s with its top left corner at (left, top), its colours times tint, by its alpha; the parts
// outside s are left out.
void SketchOver(Sketch& s, const SDL_Surface* picture, int left, int top, float tint);
// What black blended at 1 - keep leaves: every channel times keep.
void SketchDim(Sketch& s, float keep);
