// Every picture of the game and the slot it lives in.
#include "game/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "gfx/text.h"

GLButton logo[254];
TextureImage myTexture[110];

const char* const BackgroundFile = "data/main/back.jpg";

// Table pictures of slots 1..13.
static const char* const tableFiles[14] = {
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
};

// Card image folders by suit 1..4.
static const char* const suitFolders[5] = { NULL, "caro", "coeur", "pic", "trefle" };

bool SpriteRequest(int slot, char* buf, int size)
{
    const char* fixed = NULL;
    if (slot >= 1 && slot <= 13)
        fixed = tableFiles[slot];
    else if (slot == 199)
        fixed = "./data/cards/cartehalo.png";
    else if (slot == 200)
        fixed = "./data/cards/carteback.png";
    else if (slot == 253)
        fixed = "./data/main/infoscree.png";
    else if (slot >= 201 && slot <= 252) {
        int d = slot - 200;
        snprintf(buf, size, "./data/cards/%s/%d.png", suitFolders[(d - 1) / 13 + 1], (d - 1) % 13 + 1);
        return true;
    }
    if (fixed == NULL)
        return false;
    snprintf(buf, size, "%s", fixed);
    return true;
}

static void LoadSprite(int slot)
{
    char file[64];
    if (!SpriteRequest(slot, file, sizeof(file)))
        return;
    logo[slot].LoadImage(file);
    logo[slot].setCoordMode(0);
}

void loadgraphic()
{
    loadLETTER();
    LoadTexture(myTexture[1], (char*)BackgroundFile, 1);

    for (int slot = 1; slot <= 13; slot++)
        LoadSprite(slot);
    LoadSprite(199);
    LoadSprite(200);
    for (int slot = 201; slot <= 252; slot++)
        LoadSprite(slot);
    LoadSprite(253);

    // The first shuffle follows at once: seed it from the moment loading ended.
    srand((unsigned)time(NULL));
}
