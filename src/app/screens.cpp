// The info screen: the dimmed table background with the info picture on top.
#include "app/screens.h"

#include <GL/gl.h>

#include "tablescreen/catalogue.h"
#include "tablescreen/tabledraw.h"
#include "gfx/view.h"

void GAME_INFO()
{
    BeginScreen();

    // background and title
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();
    DrawTitle();

    // the veil: black at 0.7 of the texture's alpha leaves 30 % of the picture
    glColor4f(0, 0, 0, 0.7f);
    DrawBackgroundQuad();

    // the info picture, centred in the window
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    glTranslatef(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, 0);
    logo[SLOT_INFO_SCREEN].Draw(0);
    glPopMatrix();

    DrawMarks();
}
