// The pixel projection every drawing routine sets first, and the copy that presents each frame built ahead.
#include <GL/glew.h>

#include "gfx/view.h"

#include <cmath>

#include "gfx/decode.h"

void InitGLState()
{
    glClearDepth(1.0f);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_COLOR_MATERIAL);
    // The decoder refuses from its header what the GL would not take.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
}

static ViewFit fit;

void SetDrawingSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    ViewFit f;
    f.width = width;
    f.height = height;
    f.scale = fminf((float)width / WINDOW_WIDTH, (float)height / WINDOW_HEIGHT);
    // whole pixels: the bars even on both sides, the layout's edges on pixel edges
    f.left = floorf(((float)width - WINDOW_WIDTH * f.scale) / 2);
    f.top = floorf(((float)height - WINDOW_HEIGHT * f.scale) / 2);
    fit = f;
}

ViewFit CurrentViewFit()
{
    return fit;
}

void DrawingToLayout(int* x, int* y)
{
    *x = (int)floorf(((float)*x - fit.left) / fit.scale);
    *y = (int)floorf(((float)*y - fit.top) / fit.scale);
}

PixelBox BoxInDrawing(const PixelBox& box)
{
    return { fit.left + box.left * fit.scale, fit.top + box.top * fit.scale, fit.left + box.right * fit.scale,
             fit.top + box.bottom * fit.scale };
}

void viewPixel()
{
    // GL counts rows from the bottom
    glViewport((GLint)fit.left, (GLint)((float)fit.height - fit.top - WINDOW_HEIGHT * fit.scale),
               (GLsizei)lroundf(WINDOW_WIDTH * fit.scale), (GLsizei)lroundf(WINDOW_HEIGHT * fit.scale));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool BoxEmpty(const PixelBox& box)
{
    return box.right <= box.left || box.bottom <= box.top;
}

void GrowBox(PixelBox& box, const PixelBox& more)
{
    if (BoxEmpty(more))
        return;
    if (BoxEmpty(box)) {
        box = more;
        return;
    }
    box.left = fminf(box.left, more.left);
    box.top = fminf(box.top, more.top);
    box.right = fmaxf(box.right, more.right);
    box.bottom = fmaxf(box.bottom, more.bottom);
}

PixelBox clipBox;
static bool clipping = false;

void ClipToBox(const PixelBox& box)
{
    clipBox = box;
    clipping = true;
    const PixelBox drawn = BoxInDrawing(box);
    const int margin = (int)ceilf(fit.scale);
    int left = (int)floorf(drawn.left) - margin, right = (int)ceilf(drawn.right) + margin;
    int top = (int)floorf(drawn.top) - margin, bottom = (int)ceilf(drawn.bottom) + margin;
    glEnable(GL_SCISSOR_TEST);
    // GL counts window rows from the bottom
    glScissor(left, fit.height - bottom, right - left, bottom - top);
}

bool ClipMisses(const PixelBox& box)
{
    // the clip reaches a pixel beyond its box, for filtering
    return clipping
        && (box.right < clipBox.left - 2 || box.left > clipBox.right + 2 || box.bottom < clipBox.top - 2
            || box.top > clipBox.bottom + 2);
}

bool Clipping()
{
    return clipping;
}

void ClipEnd()
{
    clipping = false;
    glDisable(GL_SCISSOR_TEST);
}

// The framebuffer object drawn into, 0 for the window itself or where GL cannot be asked.
static GLint DrawFramebuffer()
{
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object)
        return 0;
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

bool DrawBufferKept()
{
    return DrawFramebuffer() != 0;
}

void WarmUpPresent()
{
    // Drawing straight into the window, the swap copies nothing.
    GLint drawn = DrawFramebuffer();
    if (drawn == 0)
        return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fit.width, fit.height, 0, 0, fit.width, fit.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
}
