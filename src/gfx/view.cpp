// The pixel projection every drawing routine sets first.
#include "gfx/view.h"

#include <GL/gl.h>

void viewPixel()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
