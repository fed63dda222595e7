// The part of a scaled frame copied and shown alone, through GLX's sub-rectangle copy.
#include <GL/glew.h>
#include <GL/glx.h>

#include "gfx/present.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>

bool presentPartOn = true;
long presentedParts = 0;

typedef void (*CopySubBufferFn)(Display*, GLXDrawable, int, int, int, int);

// Asked once: where this GL can show a part by itself at all.
static CopySubBufferFn Capable()
{
    static int asked = 0;
    static CopySubBufferFn copy = nullptr;
    if (asked)
        return copy;
    asked = 1;
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    // A GPU scales and swaps the whole window for next to nothing, and in step with the display; the part shown
    // alone would only risk tearing there.
    bool software = renderer != nullptr
        && (strstr(renderer, "llvmpipe") || strstr(renderer, "softpipe") || strstr(renderer, "Software Rasterizer"));
    Display* display = glXGetCurrentDisplay();
    if (!software || display == nullptr || (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object))
        return nullptr;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr || strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr)
        return nullptr;
    copy = (CopySubBufferFn)glXGetProcAddressARB((const GLubyte*)"glXCopySubBufferMESA");
    return copy;
}

// One axis of the letterbox the compatibility layer copies the picture into: the picture's `size` pixels land on
// [offset, offset + scaled) of the window's `window`.
struct Axis {
    int offset, scaled, size;
    // The window position of picture position p, exact where p lies on the grid Step() gives.
    int At(int p) const
    {
        return offset + (int)((long long)p * scaled / size);
    }
    // Picture positions a multiple of this apart land on whole window pixels: there a copy of a part samples the
    // picture exactly where the whole copy does.
    int Step() const
    {
        return size / std::gcd(size, scaled);
    }
};

// The compatibility layer's rectangle, worked out as it does: the picture's shape kept, centred, rounded down.
static void Letterbox(int windowW, int windowH, Axis* x, Axis* y)
{
    const float want = (float)WINDOW_WIDTH / WINDOW_HEIGHT, real = (float)windowW / (float)windowH;
    *x = { 0, windowW, WINDOW_WIDTH };
    *y = { 0, windowH, WINDOW_HEIGHT };
    if (fabsf(want - real) < 0.0001f)
        return;
    if (want > real) {
        y->scaled = (int)floorf(WINDOW_HEIGHT * ((float)windowW / WINDOW_WIDTH));
        y->offset = (windowH - y->scaled) / 2;
    } else {
        x->scaled = (int)floorf(WINDOW_WIDTH * ((float)windowH / WINDOW_HEIGHT));
        x->offset = (windowW - x->scaled) / 2;
    }
}

// [from, to) of one axis widened to the grid, and the copied span one grid step (at least two pixels, for the
// filter's reach) wider on each side, all inside the picture.
static void Snap(int from, int to, const Axis& a, int* shownFrom, int* shownTo, int* copiedFrom, int* copiedTo)
{
    const int step = a.Step(), margin = step * ((2 + step - 1) / step);
    *shownFrom = std::max(0, from / step * step);
    *shownTo = std::min(a.size, (to + step - 1) / step * step);
    *copiedFrom = std::max(0, *shownFrom - margin);
    *copiedTo = std::min(a.size, *shownTo + margin);
}

// The window's size in pixels, asked of the X server; false where there is no window to ask about.
static bool WindowSize(Display* display, GLXDrawable drawable, unsigned int* w, unsigned int* h)
{
    Window root;
    int x, y;
    unsigned int border, depth;
    return display != nullptr && drawable != 0 && XGetGeometry(display, drawable, &root, &x, &y, w, h, &border, &depth);
}

// The size at the last whole swap, and whether the swap before it saw the same: the GL learns a new size of the
// window a swap late, so the first whole swap at a new size may have scaled into the old one.
static unsigned int wholeW = 0, wholeH = 0;
static bool wholeSettled = false;

void PresentedWhole()
{
    if (!presentPartOn || Capable() == nullptr)
        return;
    unsigned int w = 0, h = 0;
    if (!WindowSize(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &w, &h))
        w = h = 0;
    wholeSettled = w == wholeW && h == wholeH;
    wholeW = w;
    wholeH = h;
}

// The drawing buffer at the window's own size: the part's pixels copied as they are and that rectangle shown.
static bool PresentPartAsDrawn(const PixelBox& box, Display* display, GLXDrawable drawable, CopySubBufferFn copy,
                               GLint drawn, GLint read, const ViewFit& fit)
{
    const PixelBox part = BoxInDrawing(box);
    const int margin = (int)ceilf(fit.scale);
    const int x0 = std::max(0, (int)floorf(part.left) - margin),
              x1 = std::min(fit.width, (int)ceilf(part.right) + margin);
    const int y0 = std::max(0, fit.height - ((int)ceilf(part.bottom) + margin));
    const int y1 = std::min(fit.height, fit.height - ((int)floorf(part.top) - margin));
    if (x1 <= x0 || y1 <= y0)
        return false;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    copy(display, drawable, x0, y0, x1 - x0, y1 - y0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    presentedParts++;
    return true;
}

bool PresentPart(const PixelBox& box)
{
    CopySubBufferFn copy = presentPartOn ? Capable() : nullptr;
    if (copy == nullptr || BoxEmpty(box))
        return false;
    GLint drawn = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (drawn == 0)
        return false;
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    unsigned int w = 0, h = 0;
    // Until two whole swaps have seen the window's size, the picture around the part may be scaled to another.
    if (!WindowSize(display, drawable, &w, &h) || (w == WINDOW_WIDTH && h == WINDOW_HEIGHT) || !wholeSettled
        || w != wholeW || h != wholeH)
        return false;
    const ViewFit fit = CurrentViewFit();
    if ((int)w == fit.width && (int)h == fit.height)
        return PresentPartAsDrawn(box, display, drawable, copy, drawn, read, fit);
    Axis ax, ay;
    Letterbox((int)w, (int)h, &ax, &ay);

    // As ClipToBox drew it, one pixel around for the filter; GL counts rows from the bottom.
    const int left = (int)floorf(box.left) - 1, right = (int)ceilf(box.right) + 1;
    const int top = (int)floorf(box.top) - 1, bottom = (int)ceilf(box.bottom) + 1;
    int sx0, sx1, cx0, cx1, sy0, sy1, cy0, cy1;
    Snap(std::max(0, left), std::min(WINDOW_WIDTH, right), ax, &sx0, &sx1, &cx0, &cx1);
    Snap(std::max(0, WINDOW_HEIGHT - bottom), std::min(WINDOW_HEIGHT, WINDOW_HEIGHT - top), ay, &sy0, &sy1, &cy0, &cy1);
    if (sx1 <= sx0 || sy1 <= sy0)
        return false;

    const char* method = getenv("SDL12COMPAT_SCALE_METHOD");
    const GLenum filter = method != nullptr && strcmp(method, "nearest") == 0 ? GL_NEAREST : GL_LINEAR;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(cx0, cy0, cx1, cy1, ax.At(cx0), ay.At(cy0), ax.At(cx1), ay.At(cy1), GL_COLOR_BUFFER_BIT, filter);
    copy(display, drawable, ax.At(sx0), ay.At(sy0), ax.At(sx1) - ax.At(sx0), ay.At(sy1) - ay.At(sy0));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    presentedParts++;
    return true;
}
