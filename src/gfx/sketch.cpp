// The processor's blending of decoded pictures, in the GL's eight-bit steps.
#include "gfx/sketch.h"

#include <SDL.h>
#include <cmath>

// A picture's pixel as bytes R, G, B(, A): the decoder's layout, which the upload hands the GL as it is.
static const unsigned char* PixelAt(const SDL_Surface* picture, int x, int y)
{
    int bytes = picture->format->BytesPerPixel;
    // Rows are stepped by pitch, not by width times bytes, because the decoder pads them to 4
    // bytes: five RGB pixels fill 15 bytes of a 16-byte row.
    return (const unsigned char*)picture->pixels + (size_t)y * (size_t)picture->pitch + (size_t)x * (size_t)bytes;
}

// NULL, which DecodedAhead returns for a picture that did not decode, is refused here, as is any
// format without three or four bytes a pixel.
static bool Readable(const SDL_Surface* picture)
{
    return picture != NULL && picture->pixels != NULL
        && (picture->format->BytesPerPixel == 3 || picture->format->BytesPerPixel == 4);
}

// A fraction as the GL's eight-bit blending holds it.
static int Unorm8(float f)
{
    return f <= 0 ? 0 : f >= 1 ? 255 : (int)lroundf(f * 255);
}

bool SketchBegin(Sketch& s, const SDL_Surface* picture, int width, int height)
{
    // Checked before s is touched, so a refusal leaves the earlier sketch whole.
    if (!Readable(picture) || picture->w != width || picture->h != height)
        return false;
    s.width = width;
    s.height = height;
    s.rgb.resize((size_t)width * (size_t)height * 3);
    const int bytes = picture->format->BytesPerPixel;
    for (int y = 0; y < height; y++) {
        const unsigned char* p = PixelAt(picture, 0, y);
        unsigned char* q = &s.rgb[(size_t)y * (size_t)width * 3];
        // Source and sketch advance by their own pixel sizes; a fourth byte, the alpha, is
        // dropped.
        for (int x = 0; x < width; x++, p += bytes, q += 3) {
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
    return true;
}

void SketchOver(Sketch& s, const SDL_Surface* picture, int left, int top)
{
    if (!Readable(picture))
        return;
    const bool alpha = picture->format->BytesPerPixel == 4;
    const int bytes = picture->format->BytesPerPixel;
    // Picture columns [x0, x1) fall inside the sketch: 50 wide at left -10 over a width of 30
    // gives 10 to 40, landing on 0 to 30.
    const int x0 = left < 0 ? -left : 0, x1 = left + picture->w > s.width ? s.width - left : picture->w;
    for (int y = 0; y < picture->h; y++) {
        int sy = top + y;
        if (sy < 0 || sy >= s.height)
            continue;
        const unsigned char* p = PixelAt(picture, x0, y);
        unsigned char* q = &s.rgb[((size_t)sy * (size_t)s.width + (size_t)(left + x0)) * 3];
        for (int x = x0; x < x1; x++, p += bytes, q += 3) {
            int a = alpha ? p[3] : 255;
            if (a == 0)
                continue;
            if (a == 255) {
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                continue;
            }
            // Adding 127 rounds to nearest: 200 over 101 at alpha 128 is 38427 / 255, about 150.7,
            // stored as 151.
            for (int c = 0; c < 3; c++) {
                // source times alpha plus destination times one minus alpha
                q[c] = (unsigned char)((p[c] * a + q[c] * (255 - a) + 127) / 255);
            }
        }
    }
}

void SketchDim(Sketch& s, float keep)
{
    // Black's alpha is what gets rounded, then subtracted: keep 0.5 gives 255 - 128 = 127, where
    // rounding keep itself would give 128.
    const int k = 255 - Unorm8(1 - keep);
    unsigned char kept[256];
    for (int v = 0; v < 256; v++)
        kept[v] = (unsigned char)((v * k + 127) / 255);
    for (unsigned char& v : s.rgb)
        v = kept[v];
}
