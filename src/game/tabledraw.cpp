// One frame of the card table: the state handlers, then the draw pass that tests the controls.
#include "game/tabledraw.h"

#include <GL/gl.h>
#include <cstdio>

#include "app/loop.h"
#include "app/timing.h"
#include "game/catalogue.h"
#include "game/messages.h"
#include "game/play.h"
#include "game/table.h"
#include "gfx/text.h"
#include "gfx/view.h"

// Runs one frame of the table: the state handlers first, then a back-to-front draw pass in which
// later pictures cover earlier ones, as the depth test is off. Controls and places are hit-tested
// while they are drawn, so a click can change credits, bet, gameSTATUS or HOLDcard in the middle
// of the pass; what was drawn before it shows the old values until the next frame. Helpers that
// move the modelview matrix push and pop it, and cyclefader drives the pulsing.
void GAME_LOOP()
{
    PlayStateHandlers();
    DrawTable();
}

// Only depth is cleared; the background quad then paints over the old colours.
void BeginScreen()
{
    glClear(GL_DEPTH_BUFFER_BIT);
    viewPixel();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

void DrawBackgroundQuad()
{
    glBindTexture(GL_TEXTURE_2D, myTexture[1].texID);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1); glVertex3f(640, 512, 0);
    glTexCoord2f(1, 0); glVertex3f(640, 0, 0);
    glTexCoord2f(0, 0); glVertex3f(0, 0, 0);
    glTexCoord2f(0, 1); glVertex3f(0, 512, 0);
    glEnd();
}

void DrawTitle()
{
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    glTranslatef(125, 471, 0);
    logo[1].Draw(0);
    glPopMatrix();
}

// A card or picture slot, drawn only when it is one the catalogue fills.
static void DrawSlot(int slot)
{
    // Turns away -1 and anything past the table's 254 entries; card faces use 201 to 252 and the
    // back 200.
    if (slot >= 0 && slot < 254)
        logo[slot].Draw(0);
}

static void DrawTexts()
{
    char textinfo[50];

    snprintf(textinfo, sizeof(textinfo), "%i", credits);
    DRAWspriteText(0, 3, 0, 80, 33, 1.0f, textinfo);
    snprintf(textinfo, sizeof(textinfo), "%i", bet);
    DRAWspriteText(0, 3, 0, 560, 33, 1.0f, textinfo);
    if (showtextID >= 0 && showtextID < 100)
        DRAWspriteTextSMALL(0, 3, 0, 320, 33, 1.0f, IngameTEXT[showtextID]);
    // The state test ties the win line to the result; in other states it is hidden whatever
    // creditwon holds.
    if (creditwon > 0 && gameSTATUS == 15) {
        snprintf(textinfo, sizeof(textinfo), "you won %i credits", creditwon);
        DRAWspriteText(0, 3, 0, 320, 86, 1.0f, textinfo);
    }
}

static void DrawBottomRow()
{
    float phi = cyclefader;

    glPushMatrix();
    glTranslatef(339, 480, 0);
    if (ControlHovered(CTL_NEWGAME)) {
        glColor4f(1, 1, 1, 1);
        ControlClick(CTL_NEWGAME);
    } else if (gameSTATUS == 17) {
        // After game over the new-game picture shimmers: each colour channel swings between 0.8
        // and 1 at its own rate.
        glColor4f(0.9f + 0.1f * degreecos(5 * phi), 0.9f + 0.1f * degreecos(6 * phi),
                  0.9f + 0.1f * degreecos(7 * phi), 1);
    } else {
        glColor4f(0.3f, 0.3f, 0.3f, 0.6f);
    }
    logo[2].Draw(0);

    const int others[2] = { CTL_QUIT, CTL_WEB };
    for (int n = 0; n < 2; n++) {
        // The steps add up from x 339, giving 459 and 579; slots 3 and 4 follow in the same order.
        glTranslatef(120, 0, 0);
        if (ControlHovered(others[n])) {
            glColor4f(1, 1, 1, 1);
            ControlClick(others[n]);
        } else {
            glColor4f(0.3f, 0.3f, 0.3f, 0.6f);
        }
        logo[3 + n].Draw(0);
    }
    glPopMatrix();
}

static void DrawPlayControls()
{
    struct { int control; float x, y; const int* flag; int slot; } controls[4] = {
        { CTL_DEAL, 382, 394, &but3, 7 },
        { CTL_BETONE, 162, 381, &but1, 5 },
        { CTL_MAXBET, 258, 394, &but2, 6 },
        { CTL_NEXT, 478, 381, &but4, 8 },
    };
    float phi = cyclefader;

    for (auto& c : controls) {
        glPushMatrix();
        glTranslatef(c.x, c.y, 0);
        if (*c.flag == 1) {
            glColor4f(1, 1, 1, 1);
            if (ControlHovered(c.control)) {
                // The scale swings between 1 and 1.1, at different rates across and down; the
                // click rectangle does not grow with it.
                glScalef(1.05f + 0.05f * degreecos(5 * phi), 1.05f + 0.05f * degreecos(7 * phi), 1);
                glColor4f(1, 1, 0.9f, 1);
                ControlClick(c.control);
            }
        } else {
            glColor4f(0.2f, 0.3f, 0.2f, 1);
            glScalef(0.8f, 0.8f, 0.8f);
        }
        logo[c.slot].Draw(0);
        glPopMatrix();
    }

    glPushMatrix();
    glTranslatef(609, 348, 0);
    if (ControlHovered(CTL_INFO)) {
        glScalef(1.1f + 0.1f * degreecos(20 * phi), 1.1f + 0.1f * degreecos(30 * phi), 1);
        ControlClick(CTL_INFO);
    }
    glColor4f(1, 1, 1, 1);
    logo[9].Draw(0);
    glPopMatrix();
}

static void DrawChips()
{
    glPushMatrix();
    glTranslatef(62, 93, 0);
    glColor4f(1, 1, 1, 1);
    for (int n = 1; n <= bet && n <= 5; n++) {
        glRotatef(ChipsRotate[n], 0, 0, 1);
        logo[10].Draw(0);
        // The tilt is undone before the step of 45, which would otherwise run along the chip's
        // slanted axis.
        glRotatef(-ChipsRotate[n], 0, 0, 1);
        glTranslatef(45, 0, 0);
    }
    glPopMatrix();
}

static void DrawPlaces()
{
    float phi = cyclefader;

    for (int i = 1; i <= 5; i++) {
        if (cardonTABLE[i] == -1)
            continue;
        glPushMatrix();
        // A held card lies 10 lower, at 215, though its click area stays put.
        glTranslatef(placeX[i], 205.0f + 10.0f * HOLDcard[i], 0);
        glRotatef(flycardRotate[i], 0, 0, 1);
        if (i == 2)
            glRotatef(2, 0, 0, 1);
        glColor4f(1, 1, 1, 1);

        if (gameSTATUS == 7 && HOLDcard[i] == 0) {
            glTranslatef(0, -13, 0);
            logo[11].Draw(0);
            glTranslatef(0, 13, 0);
        }
        if (gameSTATUS == 7 && PlaceHovered(i)) {
            glScalef(1.2f, 1.2f, 1);
            logo[199].Draw(0);
            // 1.2 times 0.9 leaves a hovered card at 1.08 of its size, over logo[199] at 1.2.
            glScalef(0.9f, 0.9f, 1);
            // A toggle here already counts for the held mark below, while the card's offset and
            // logo[11] above used the old value.
            PlaceClick(i);
        }
        DrawSlot(cardonTABLE[i]);
        if (gameSTATUS == 7 && HOLDcard[i] == 1) {
            // Takes the random tilt back out so the mark does not lean with it; place 2 keeps its
            // extra 2 degrees.
            glRotatef(-flycardRotate[i], 0, 0, 1);
            glTranslatef(0, 57, 0);
            glScalef(1.05f + 0.05f * degreecos(10 * phi), 1.05f + 0.05f * degreecos(6 * phi), 1);
            logo[12].Draw(0);
        }
        glPopMatrix();
    }
}

static void DrawFlights()
{
    for (int i = 1; i <= 5; i++) {
        if (cardFLYING[i] == -1)
            continue;
        glPushMatrix();
        glTranslatef(placeX[i], 205.0f + Flyingposition, 0);
        glRotatef(flycardRotate[i], 0, 0, 1);
        glColor4f(1, 1, 1, 1);
        // Scaling after the rotation narrows the card along its own width, even when tilted; at 0
        // nothing shows.
        glScalef(cardflipX, 1, 1);
        DrawSlot(cardFLYING[i]);
        glPopMatrix();
    }
}

void DrawTable()
{
    BeginScreen();

    // background
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();

    // balance, stake, message line, win line; drawn before the controls act
    DrawTexts();

    DrawTitle();

    // controls, each tested where it is drawn
    DrawBottomRow();
    DrawPlayControls();

    // the stake, the places, the air
    DrawChips();
    DrawPlaces();
    DrawFlights();

    // game over
    if (gameSTATUS == 17) {
        glPushMatrix();
        glColor4f(1, 1, 1, 1);
        glTranslatef(320, 216, 0);
        logo[13].Draw(0);
        glPopMatrix();
    }
}
