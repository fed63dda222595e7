// Every picture of the game and the slot it lives in.
#include "game/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Turns sprite slots into picture paths and loads the pictures into logo and myTexture.
// loadgraphic runs the whole load: the glyphs, the background, then LoadTableSprites, which passes
// slots to LoadSprite, and that gets each path from SpriteRequest. The slot number alone picks the
// picture, so the order of tableFiles and suitFolders must match the slots.
TextureImage myTexture[110];

const char* const BackgroundFile = "data/main/back.jpg";

// The table's pictures, by slot.
static const char* const tableFiles[SLOT_TABLE_LAST + 1] = {
    NULL,
    "./data/main/titre.png",
    "./data/main/b1.png",
    "./data/main/b2.png",
    "./data/main/b3.png",
    "./data/main/r1.png",
    "./data/main/r2.png",
    "./data/main/r3.png",
    "./data/main/r4.png",
    "./data/main/help.png",
    "./data/main/chips.png",
    "./data/cards/shadow.png",
    "./data/cards/hold.png",
    "./data/main/gameover.png",
    "./data/main/soundoff.png",
    "./data/main/trainer.png",
};

// Card image folders by suit 1..4.
static const char* const suitFolders[5] = { NULL, "caro", "coeur", "pic", "trefle" };

bool SpriteRequest(int slot, char* buf, int size)
{
    const char* fixed = NULL;
    if (slot >= SLOT_TITLE && slot <= SLOT_TABLE_LAST)
        fixed = tableFiles[slot];
    else if (slot == SLOT_HALO)
        fixed = "./data/cards/cartehalo.png";
    else if (slot == SLOT_BACK)
        fixed = "./data/cards/carteback.png";
    else if (slot == SLOT_INFO_SCREEN)
        fixed = "./data/main/infoscree.png";
    else if (slot >= SLOT_FACE_FIRST && slot <= SLOT_FACE_LAST) {
        // Faces follow SLOT_BACK in runs of 13 per suit: slot 214 gives d = 14, so folder 13 / 13
        // + 1 = 2 and file 13 % 13 + 1 = 1, "coeur/1.png".
        int d = slot - SLOT_BACK;
        snprintf(buf, size, "./data/cards/%s/%d.png", suitFolders[(d - 1) / 13 + 1], (d - 1) % 13 + 1);
        return true;
    }
    // Reached with NULL for a slot in none of the ranges above; buf is then left unwritten.
    if (fixed == NULL)
        return false;
    snprintf(buf, size, "%s", fixed);
    return true;
}

static void LoadSprite(int slot)
{
    // A path must stay under 64 characters: snprintf would cut a longer one and SpriteRequest
    // still return true.
    char file[64];
    if (!SpriteRequest(slot, file, sizeof(file)))
        return;
    logo[slot].LoadImage(file);
    logo[slot].setCoordMode(0);
}

void LoadBackground()
{
    LoadTexture(myTexture[TEXTURE_BACKGROUND], BackgroundFile, 1);
}

void LoadTableSprites()
{
    for (int slot = SLOT_TITLE; slot <= SLOT_TABLE_LAST; slot++)
        LoadSprite(slot);
    LoadSprite(SLOT_HALO);
    LoadSprite(SLOT_BACK);
    for (int slot = SLOT_FACE_FIRST; slot <= SLOT_FACE_LAST; slot++)
        LoadSprite(slot);
    LoadSprite(SLOT_INFO_SCREEN);
}

void loadgraphic()
{
    loadLETTER();
    LoadBackground();
    LoadTableSprites();

    // The first shuffle follows at once: seed it from the moment loading ended.
    srand((unsigned)time(NULL));
}
