// Every picture of the game and the slot it lives in.
#include "tablescreen/catalogue.h"

#include <cstdio>

#include "base/settings.h"
#include "gfx/decodeahead.h"
#include "gfx/draw.h"
#include "gfx/view.h"

TextureImage myTexture[110];

const char* const BackgroundFile = "data/main/back.jpg";

// A sprite request's buffer, its terminating zero counted.
enum { SPRITE_REQUEST_SIZE = 64 };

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
    "./data/main/hint.png",
    "./data/main/menu.png",
    "./data/main/double.png",
    "./data/main/take.png",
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
        int d = slot - SLOT_BACK;
        snprintf(buf, size, "./data/cards/%s/%d.png", suitFolders[(d - 1) / 13 + 1], (d - 1) % 13 + 1);
        return true;
    }
    if (fixed == NULL)
        return false;
    snprintf(buf, size, "%s", fixed);
    return true;
}

bool GamePictureRequest(int slot, char* buf, int size)
{
    if (slot < SLOT_GAME_INFO_FIRST || slot > SLOT_GAMES_LAST)
        return false;
    snprintf(buf, size, "./data/main/info-%s.png", gameTABLE[slot - SLOT_GAME_INFO_FIRST + 1].key);
    return true;
}

int InfoPictureSlot()
{
    int game = settings.game;
    // a player's own table shows the picture of the first table of its family, whose rules it plays
    if (game >= GAME_COUNT)
        for (int g = 0; g < GAME_COUNT; g++)
            if (gameTABLE[g].family == GameOf(game).family) {
                game = g;
                break;
            }
    return game > GAME_MARVOLET && game < GAME_COUNT ? SLOT_GAME_INFO_FIRST + game - 1 : SLOT_INFO_SCREEN;
}

// Either request of a slot.
static bool PictureRequest(int slot, char* buf, int size)
{
    return SpriteRequest(slot, buf, size) || GamePictureRequest(slot, buf, size);
}

// Every sprite slot, in the table's order, into slots; their number.
static int TableSpriteOrder(int slots[SPRITE_SLOTS])
{
    int n = 0;
    for (int slot = SLOT_TITLE; slot <= SLOT_TABLE_LAST; slot++)
        slots[n++] = slot;
    slots[n++] = SLOT_HALO;
    slots[n++] = SLOT_BACK;
    for (int slot = SLOT_FACE_FIRST; slot <= SLOT_FACE_LAST; slot++)
        slots[n++] = slot;
    // the other games' info pictures wait until their game is chosen: a few hundred kilobytes each
    slots[n++] = SLOT_INFO_SCREEN;
    return n;
}

// The info picture of the game chosen when the load began: the others load after the first picture, whatever game
// is chosen by then.
static int firstInfoSlot = SLOT_INFO_SCREEN;

// The sprites the first picture shows, the info screen over the table at rest: the title, the marks and the
// chosen game's info picture.
static int FirstSpriteOrder(int slots[SPRITE_SLOTS])
{
    int n = 0;
    slots[n++] = SLOT_TITLE;
    slots[n++] = SLOT_SOUND_OFF;
    slots[n++] = SLOT_TRAINER_ON;
    slots[n++] = firstInfoSlot;
    return n;
}

// The other sprites, in the table's order.
static int OtherSpriteOrder(int slots[SPRITE_SLOTS])
{
    int all[SPRITE_SLOTS], first[SPRITE_SLOTS];
    int count = TableSpriteOrder(all), firsts = FirstSpriteOrder(first), n = 0;
    for (int i = 0; i < count; i++) {
        bool shown = false;
        for (int f = 0; f < firsts; f++)
            shown = shown || all[i] == first[f];
        if (!shown)
            slots[n++] = all[i];
    }
    return n;
}

static void LoadSprite(int slot)
{
    char file[SPRITE_REQUEST_SIZE];
    if (!PictureRequest(slot, file, sizeof(file)))
        return;
    logo[slot].LoadImage(file);
    logo[slot].setCoordMode(COORD_CENTRED);
}

void LoadBackground()
{
    // Drawn only texel on pixel, it needs no smaller levels: GLU's chain of them first squeezed the picture to
    // 512 pixels across, to be stretched back on the way out, and cost the start-up more than any other picture.
    LoadTexture(myTexture[TEXTURE_BACKGROUND], BackgroundFile, TEXTURE_ONE_LEVEL_CLAMP);
}

static void LoadSprites(int (*order)(int[SPRITE_SLOTS]))
{
    int slots[SPRITE_SLOTS];
    int count = order(slots);
    for (int i = 0; i < count; i++)
        LoadSprite(slots[i]);
}

void LoadTableSprites()
{
    firstInfoSlot = InfoPictureSlot();
    LoadSprites(FirstSpriteOrder);
    LoadSprites(OtherSpriteOrder);
}

// Every request of loadgraphic, in its order, to decode ahead: the background and the first picture's sprites, the
// glyphs, then the other sprites.
static void DecodeEveryPicture()
{
    const char* requests[GLYPH_COUNT + 2 + SPRITE_SLOTS];
    char files[SPRITE_SLOTS][SPRITE_REQUEST_SIZE];
    int n = 0;
    firstInfoSlot = InfoPictureSlot();
    requests[n++] = BackgroundFile;
    int slots[SPRITE_SLOTS];
    int firsts = FirstSpriteOrder(slots);
    int count = firsts + OtherSpriteOrder(slots + firsts);
    for (int i = 0; i < firsts; i++)
        if (PictureRequest(slots[i], files[i], sizeof(files[i])))
            requests[n++] = files[i];
    for (int g = 0; g < GLYPH_COUNT; g++)
        requests[n++] = GlyphFile[g];
    requests[n++] = LineGlyphFile;
    for (int i = firsts; i < count; i++)
        if (PictureRequest(slots[i], files[i], sizeof(files[i])))
            requests[n++] = files[i];
    DecodeAhead(requests, n);
}

static bool decoding = false;    // BeginLoading has run, LoadFirstPictures not yet
static bool othersLeft = false;  // LoadFirstPictures has run, LoadOtherPictures not yet

void BeginLoading()
{
    DecodeEveryPicture();
    decoding = true;
}

const SDL_Surface* SlotDecodedAhead(int slot)
{
    char file[SPRITE_REQUEST_SIZE];
    return decoding && PictureRequest(slot, file, sizeof(file)) ? DecodedAhead(file) : NULL;
}

const SDL_Surface* BackgroundDecodedAhead()
{
    return decoding ? DecodedAhead(BackgroundFile) : NULL;
}

void LoadFirstPictures()
{
    // The pictures decode on a thread of their own while this one builds the GL's presenting copy, then uploads
    // them in the same order.
    if (!decoding)
        DecodeEveryPicture();
    decoding = false;
    WarmUpPresent();
    // the sketch's pictures first, which the decoding takes first
    LoadBackground();
    LoadSprites(FirstSpriteOrder);
    loadLETTER();
    LoadLineGlyphs();
    othersLeft = true;
}

void LoadOtherPictures()
{
    if (!othersLeft)
        return;
    othersLeft = false;
    LoadSprites(OtherSpriteOrder);
    LoadLargeGlyphs();
    EndDecodeAhead();
}

void LoadInfoPicture()
{
    int slot = InfoPictureSlot();
    if (!othersLeft && !SpriteLoaded(slot))
        LoadSprite(slot);
}

void loadgraphic()
{
    LoadFirstPictures();
    LoadOtherPictures();
    for (int slot = SLOT_GAME_INFO_FIRST; slot <= SLOT_GAMES_LAST; slot++)
        LoadSprite(slot);
}
