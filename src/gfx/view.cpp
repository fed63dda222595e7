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

void viewPixel()
{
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
    int left = (int)floorf(box.left) - 1, right = (int)ceilf(box.right) + 1;
    int top = (int)floorf(box.top) - 1, bottom = (int)ceilf(box.bottom) + 1;
    glEnable(GL_SCISSOR_TEST);
    // GL counts window rows from the bottom
    glScissor(left, WINDOW_HEIGHT - bottom, right - left, bottom - top);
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
    glBlitFramebuffer(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
}
