// The sprite slots of the table's pictures, for the play logic that names them without drawing.
#pragma once

#include "rules/games.h"
#include "rules/table.h"

// The sprite slots of the table's pictures (loaded by tablescreen/catalogue; the glyphs' slots are in gfx/text, the cards' in rules/table).
constexpr int SLOT_TITLE = 1;
constexpr int SLOT_NEWGAME = 2;
constexpr int SLOT_QUIT = 3;
constexpr int SLOT_WEB = 4;
constexpr int SLOT_BETONE = 5;
constexpr int SLOT_MAXBET = 6;
constexpr int SLOT_DEAL = 7;
constexpr int SLOT_NEXT = 8;
constexpr int SLOT_INFO_BUTTON = 9;
constexpr int SLOT_CHIP = 10;
constexpr int SLOT_SHADOW = 11;
constexpr int SLOT_HOLD = 12;
constexpr int SLOT_GAMEOVER = 13;
constexpr int SLOT_SOUND_OFF = 14;  // the marks, drawn last over both screens, follow the pictures
constexpr int SLOT_TRAINER_ON = 15;
constexpr int SLOT_HINT_BUTTON = 16;  // the small plates in the pay table's corner
constexpr int SLOT_MENU_BUTTON = 17;
constexpr int SLOT_DOUBLE_BUTTON = 18;  // the double-up's plates: offered at a paid hand, and on its screen
constexpr int SLOT_TAKE_BUTTON = 19;
constexpr int SLOT_TABLE_LAST = SLOT_TAKE_BUTTON;
// The other games' info pictures (every game but this machine's own, 1..GAME_COUNT-1), loaded after all the others;
// the pay table names the game at the table.
constexpr int SLOT_GAME_INFO_FIRST = SLOT_TABLE_LAST + 1;  // + game - 1
constexpr int SLOT_GAMES_LAST = SLOT_GAME_INFO_FIRST + GAME_COUNT - 2;
constexpr int SLOT_HALO = 199;
constexpr int SLOT_INFO_SCREEN = SLOT_FACE_LAST + 1;
