// One frame of the card table: the state handlers, then the draw pass that tests the controls.
#include "tablescreen/tabledraw.h"

#include <GL/gl.h>
#include <cstdio>

#include "app/loop.h"
#include "base/timing.h"
#include "tablescreen/catalogue.h"
#include "rules/messages.h"
#include "tablescreen/play.h"
#include "rules/table.h"
#include "advisor/trainer.h"
#include "gfx/text.h"
#include "gfx/view.h"
#include "sound/sound.h"

void GAME_LOOP()
{
    PlayStateHandlers();
    TableKeys();
    DrawTable();
}

// Where the last drawn table pulses: what a frame with nothing else changed must repaint.
static PixelBox pulse;

bool TableWaiting(int statusBefore)
{
    // Staking, holding, the result and game over wait for the player; every other state moves something.
    if (gameSTATUS != statusBefore
        || (gameSTATUS != PLAY_STAKING && gameSTATUS != PLAY_HOLDING && gameSTATUS != PLAY_RESULT
            && gameSTATUS != PLAY_GAME_OVER))
        return false;
    // a repeat stake under way puts down a chip a frame
    return keystake < 0;
}

PixelBox TablePulse()
{
    return pulse;
}

// A sprite about to be drawn at the current place, pulsing up to the given scale.
static void Pulses(int slot, float scaleX, float scaleY)
{
    GrowBox(pulse, logo[slot].ScreenBox(scaleX, scaleY));
}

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
    glBindTexture(GL_TEXTURE_2D, myTexture[TEXTURE_BACKGROUND].texID);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1); glVertex3f(WINDOW_WIDTH, WINDOW_HEIGHT, 0);
    glTexCoord2f(1, 0); glVertex3f(WINDOW_WIDTH, 0, 0);
    glTexCoord2f(0, 0); glVertex3f(0, 0, 0);
    glTexCoord2f(0, 1); glVertex3f(0, WINDOW_HEIGHT, 0);
    glEnd();
}

void DrawTitle()
{
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    glTranslatef(125, 471, 0);
    logo[SLOT_TITLE].Draw(0);
    glPopMatrix();
}

// A mark at its place, white.
static void DrawMark(int slot, float x, float y)
{
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    glTranslatef(x, y, 0);
    logo[slot].Draw(0);
    glPopMatrix();
}

void DrawMarks()
{
    if (!soundON)
        DrawMark(SLOT_SOUND_OFF, 600, 92);
    if (trainerON)
        DrawMark(SLOT_TRAINER_ON, 566, 92);
}

// A card or picture slot, drawn only when it is one the catalogue fills.
static void DrawSlot(int slot)
{
    if (slot >= 0 && slot < SPRITE_SLOTS)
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
    // the trainer's verdict or the session, under the message
    DRAWspriteTextSMALL(0, 3, 0, 320, 60, 1.0f, TrainerLine());
    if (creditwon > 0 && gameSTATUS == PLAY_RESULT) {
        snprintf(textinfo, sizeof(textinfo), "you won %i credits", creditwon);
        DRAWspriteText(0, 3, 0, 320, 86, 1.0f, textinfo);
    }
}

// One control in its look, tested where it is drawn.
static void DrawControl(int control)
{
    const ControlSpec& c = ControlTable[control];
    float phi = cyclefader;

    glPushMatrix();
    glTranslatef(c.x, c.y, 0);
    switch (c.look) {
    case LOOK_MENU:
    case LOOK_MENU_GLOWING:
        if (ControlHovered(control)) {
            glColor4f(1, 1, 1, 1);
            ControlClick(control);
        } else if (c.look == LOOK_MENU_GLOWING && gameSTATUS == PLAY_GAME_OVER) {
            Pulses(c.slot, 1, 1);
            glColor4f(0.9f + 0.1f * degreecos(5 * phi), 0.9f + 0.1f * degreecos(6 * phi),
                      0.9f + 0.1f * degreecos(7 * phi), 1);
        } else {
            glColor4f(0.3f, 0.3f, 0.3f, 0.6f);
        }
        break;
    case LOOK_PLAY:
        if (ControlEnabled(control)) {
            glColor4f(1, 1, 1, 1);
            if (ControlHovered(control)) {
                Pulses(c.slot, 1.1f, 1.1f);
                glScalef(1.05f + 0.05f * degreecos(5 * phi), 1.05f + 0.05f * degreecos(7 * phi), 1);
                glColor4f(1, 1, 0.9f, 1);
                ControlClick(control);
            }
        } else {
            glColor4f(0.2f, 0.3f, 0.2f, 1);
            glScalef(0.8f, 0.8f, 0.8f);
        }
        break;
    case LOOK_INFO:
        if (ControlHovered(control)) {
            Pulses(c.slot, 1.2f, 1.2f);
            glScalef(1.1f + 0.1f * degreecos(20 * phi), 1.1f + 0.1f * degreecos(30 * phi), 1);
            ControlClick(control);
        }
        glColor4f(1, 1, 1, 1);
        break;
    }
    logo[c.slot].Draw(0);
    glPopMatrix();
}

static void DrawChips()
{
    glPushMatrix();
    glTranslatef(62, 93, 0);
    glColor4f(1, 1, 1, 1);
    for (int n = 1; n <= bet && n <= MAX_BET; n++) {
        glRotatef(ChipsRotate[n], 0, 0, 1);
        logo[SLOT_CHIP].Draw(0);
        glRotatef(-ChipsRotate[n], 0, 0, 1);
        glTranslatef(45, 0, 0);
    }
    glPopMatrix();
}

static void DrawPlaces()
{
    float phi = cyclefader;

    for (int i = 1; i <= 5; i++) {
        if (cardonTABLE[i] == NO_CARD)
            continue;
        glPushMatrix();
        glTranslatef(placeX[i], PLACE_ROW_Y + 10.0f * HOLDcard[i], 0);
        glRotatef(flycardRotate[i], 0, 0, 1);
        if (i == 2)
            glRotatef(2, 0, 0, 1);
        glColor4f(1, 1, 1, 1);

        if (gameSTATUS == PLAY_HOLDING && HOLDcard[i] == 0) {
            glTranslatef(0, -13, 0);
            logo[SLOT_SHADOW].Draw(0);
            glTranslatef(0, 13, 0);
        }
        if (gameSTATUS == PLAY_HOLDING && PlaceHovered(i)) {
            glScalef(1.2f, 1.2f, 1);
            logo[SLOT_HALO].Draw(0);
            glScalef(0.9f, 0.9f, 1);
            PlaceClick(i);
        }
        DrawSlot(cardonTABLE[i]);
        if (gameSTATUS == PLAY_HOLDING && HOLDcard[i] == 1) {
            glRotatef(-flycardRotate[i], 0, 0, 1);
            glTranslatef(0, 57, 0);
            Pulses(SLOT_HOLD, 1.1f, 1.1f);
            glScalef(1.05f + 0.05f * degreecos(10 * phi), 1.05f + 0.05f * degreecos(6 * phi), 1);
            logo[SLOT_HOLD].Draw(0);
        }
        glPopMatrix();
    }
}

static void DrawFlights()
{
    for (int i = 1; i <= 5; i++) {
        if (cardFLYING[i] == NO_CARD)
            continue;
        glPushMatrix();
        glTranslatef(placeX[i], PLACE_ROW_Y + Flyingposition, 0);
        glRotatef(flycardRotate[i], 0, 0, 1);
        glColor4f(1, 1, 1, 1);
        glScalef(cardflipX, 1, 1);
        DrawSlot(cardFLYING[i]);
        glPopMatrix();
    }
}

void DrawTable()
{
    pulse = PixelBox{};
    BeginScreen();

    // background
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();

    // balance, stake, message line, win line; drawn before the controls act
    DrawTexts();

    DrawTitle();

    // controls, each tested where it is drawn
    for (int control = 0; control < CTL_COUNT; control++)
        DrawControl(control);

    // the stake, the places, the air
    DrawChips();
    DrawPlaces();
    DrawFlights();

    // game over
    if (gameSTATUS == PLAY_GAME_OVER) {
        glPushMatrix();
        glColor4f(1, 1, 1, 1);
        glTranslatef(320, 216, 0);
        logo[SLOT_GAMEOVER].Draw(0);
        glPopMatrix();
    }

    DrawMarks();
}
