// Every picture of the game and the slot it lives in.
#pragma once

#include "gfx/button.h"
#include "gfx/text.h"
#include "gfx/textures.h"
#include "rules/table.h"
#include "tablescreen/slots.h"

struct SDL_Surface;

// The picture slots of tablescreen/slots, rules/table and gfx/text in the sprite table of gfx/button.
static_assert(SLOT_GAMES_LAST < GLYPH_SLOT_FIRST && GLYPH_SLOT_FIRST + GLYPH_COUNT <= SLOT_HALO && SLOT_HALO < SLOT_BACK
                  && SLOT_INFO_SCREEN < SPRITE_SLOTS,
              "the picture ranges share no slot and fit the sprite table");

// ---- texture table ----
constexpr int TEXTURE_BACKGROUND = 1;
extern TextureImage myTexture[110];  // plain textures; entry TEXTURE_BACKGROUND the table background

// Called by the load screen (app/screens) on the first frame: sets every picture decoding ahead, on a thread.
void BeginLoading();
// While BeginLoading's decoding waits for LoadFirstPictures: the decoded picture of a sprite slot or of the
// background, waited for and still the load's; NULL at any other time or when it did not decode.
const SDL_Surface* SlotDecodedAhead(int slot);
const SDL_Surface* BackgroundDecodedAhead();
// Called by the load screen next: sets every picture decoding ahead unless BeginLoading did, loads the glyphs,
// the panel lines' strip, the background and the sprites the first picture shows (the info screen over the table
// at rest), then reseeds rand.
void LoadFirstPictures();
// The other sprites, in their order, once LoadFirstPictures has run; nothing before or after. Called by the loop
// once the first picture is shown, and before anything that may show them.
void LoadOtherPictures();
// The chosen game's info picture, loaded the first time it is needed once the other pictures are: the other games'
// pictures are not loaded before. Called by the info screen's draw.
void LoadInfoPicture();
// Every picture, the other games' info pictures too: what tools and tests draw with.
void loadgraphic();
// loadgraphic's steps but the glyphs', without decoding ahead; the start-up benchmark times them one by one.
void LoadBackground();
void LoadTableSprites();
// The request loadgraphic makes for a sprite slot (the table's pictures, the halo, the cards, the info screen) into
// buf; false for a slot it never loads (glyph slots included: their files are GlyphFile of gfx/text; the other
// games' pictures are GamePictureRequest's).
bool SpriteRequest(int slot, char* buf, int size);
// The request for an other game's info picture slot (SLOT_GAME_INFO_FIRST..SLOT_GAMES_LAST), e.g.
// "./data/main/info-jacks-9-6.png"; false for any other slot. LoadInfoPicture loads the chosen one's.
bool GamePictureRequest(int slot, char* buf, int size);
// The info picture's slot of the chosen game (settings.game): SLOT_INFO_SCREEN for this machine's own.
int InfoPictureSlot();
// The background's request, "data/main/back.jpg".
extern const char* const BackgroundFile;
