// The menu of the game and its settings.
#include "app/menu.h"

#include <cstdio>

#include "advisor/trainer.h"
#include "app/xwindow.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "rules/games.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

// Runs the menu screen, turning key presses and clicks into changes of settings or into requests
// for another screen. MenuEnter settles which rows show and puts the selection on the first; until
// it has run, the two window rows stay hidden. MenuKey and MenuClick both end in MenuRowPress,
// which decides whether a row may act, so a dimmed row ignores either kind of input. Drawing and
// hit testing take their positions from MenuRowTop and MenuPitch, so the row that lights up is the
// row a click reaches. Values are read from the settings at each draw, with no copy to keep in
// step.
int menuselected = MENU_GAME;

static const char* const WINDOW_SIZE_TEXT[WINDOW_SCALES] = { "1x", "1.5x", "2x" };

// Whether the window is an X window, asked of the X server as the menu opens: every row's place and every frame's
// hit test read it, and it does not change while the menu shows.
static bool windowRows = false;

bool MenuRowShown(int row)
{
    switch (row) {
    case MENU_WINDOW:
    case MENU_FULLSCREEN:
        return windowRows;
    default:
        return row >= 0 && row < MENU_ROWS;
    }
}

// Stricter than MenuRowShown: a row can be visible yet refuse a press, and MenuDraw then dims it.
// At full screen the size row refuses while the full screen row still acts, which leaves a way
// back to the window. The game, pay table and hands rows wait for GameChoosable.
bool MenuRowActs(int row)
{
    if (row == MENU_WINDOW && settings.fullscreen)
        return false;
    return MenuRowShown(row) && ((row != MENU_GAME && row != MENU_TABLE && row != MENU_HANDS) || GameChoosable());
}

// A game's name in the glyphs' letters: lower case, a slash as a dash.
static std::string GlyphText(const char* name)
{
    // Works on a copy, so the name in the game's row stays as it is: "9/6 Jacks" would come out as
    // "9-6 jacks". Only A to Z are lowered; other characters pass through.
    std::string text = name;
    for (char& c : text)
        c = c == '/' ? '-' : (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Each row's name, the key that does the same at the table, and whether it has a value to step back and on (its
// left arrow), by MenuRow.
struct MenuRowSpec {
    MenuRow row;
    const char* name;
    const char* key;
    bool steps;
};
static constexpr MenuRowSpec menuROWS[] = {
    { MENU_GAME, "game", "g", true },
    { MENU_TABLE, "pay table", "v", true },
    { MENU_HANDS, "hands", "", true },
    { MENU_DOUBLE, "double up", "", false },
    { MENU_SPEED, "speed", "f", true },
    { MENU_SOUND, "sound", "s", false },
    { MENU_VOLUME, "volume", "+ -", true },
    { MENU_TRAINER, "trainer", "t", false },
    { MENU_WARNING, "warn before a draw", "", false },
    { MENU_WINDOW, "window size", "w", false },
    { MENU_FULLSCREEN, "full screen", "f11", false },
    { MENU_STATS, "statistics", "f3", false },
    { MENU_STRATEGY, "strategy chart", "c", false },
    { MENU_INFO, "how to play", "i f1", false },
    { MENU_BACK, "back to the table", "esc f10", false },
};
static_assert(sizeof(menuROWS) / sizeof(menuROWS[0]) == MENU_ROWS, "a row of the menu for each MenuRow");

// Evaluated while compiling. The lookups below index menuROWS by the row number itself, so an
// entry out of place would give a row another's name, key and arrows; the assertion stops the
// build instead.
static constexpr bool RowsInOrder()
{
    for (int r = 0; r < MENU_ROWS; r++)
        if (menuROWS[r].row != r)
            return false;
    return true;
}
static_assert(RowsInOrder(), "the menu's rows in MenuRow's order");

std::string MenuRowName(int row)
{
    return row >= 0 && row < MENU_ROWS ? menuROWS[row].name : "";
}

// The text is built from the live settings on each call. Rows that only open a screen, and numbers
// outside the menu, give an empty string, which MenuDraw takes as nothing to print.
std::string MenuRowValue(int row)
{
    switch (row) {
    case MENU_GAME:
        return GlyphText(GameOf(settings.game).name);
    case MENU_TABLE: {
        // the return with perfect play at the top stake, the figure players compare tables by
        const long long(&top)[2] = GameOf(settings.game).perfect[1];
        // The pair is a numerator and a denominator: 995 over 1000 prints "99.50% returned". The
        // casts keep the division from being done in whole numbers, and a zero denominator prints
        // 0.00% instead of dividing.
        char text[32];
        snprintf(text, sizeof(text), "%.2f%% returned", top[1] ? 100.0 * (double)top[0] / (double)top[1] : 0.0);
        return text;
    }
    case MENU_HANDS:
        return std::to_string(settings.hands);
    case MENU_DOUBLE:
        return settings.doubleup ? "on" : "off";
    case MENU_SPEED:
        return std::to_string(settings.speed) + " of " + std::to_string(SPEED_STEPS);
    case MENU_SOUND:
        return settings.soundON ? "on" : "off";
    case MENU_VOLUME:
        return std::to_string(settings.volume) + " of " + std::to_string(VOLUME_STEPS);
    case MENU_TRAINER:
        return settings.trainerON ? "on" : "off";
    case MENU_WARNING:
        return settings.drawwarning ? "on" : "off";
    case MENU_WINDOW:
        // A step outside the table shows as "1x" instead of reading past its end.
        return WINDOW_SIZE_TEXT[settings.windowscale >= 0 && settings.windowscale < WINDOW_SCALES ? settings.windowscale
                                                                                                  : 0];
    case MENU_FULLSCREEN:
        return settings.fullscreen ? "on" : "off";
    default:
        return "";
    }
}

static const char* RowKey(int row)
{
    return row >= 0 && row < MENU_ROWS ? menuROWS[row].key : "";
}

static bool RowSteps(int row)
{
    return row >= 0 && row < MENU_ROWS && menuROWS[row].steps;
}

void MenuRowPress(int row, int step)
{
    if (!MenuRowActs(row))
        return;
    // Only a row with a value goes backwards; on an on/off row or one that opens a screen, a press
    // to the left does the same as one to the right.
    bool back = step < 0 && RowSteps(row);
    switch (row) {
    case MENU_GAME:
        ChooseGame(back ? -1 : 1);
        break;
    case MENU_TABLE:
        ChooseTable(back ? -1 : 1);
        break;
    case MENU_HANDS:
        SetSetting(&Settings::hands, NextHandsChoice(settings.hands, back ? -1 : 1));
        break;
    case MENU_DOUBLE:
        SetSetting(&Settings::doubleup, !settings.doubleup);
        break;
    case MENU_SPEED:
        // Stepping back wraps from 1 to SPEED_STEPS. Volume, below, has no wrap here: it hands
        // SetVolume the next number, even one beyond the ends.
        SetSetting(&Settings::speed,
                   back ? (settings.speed <= 1 ? SPEED_STEPS : settings.speed - 1) : NextSpeedStep(settings.speed));
        break;
    case MENU_SOUND:
        SetSoundOn(!settings.soundON);
        break;
    case MENU_VOLUME:
        SetVolume(settings.volume + (back ? -1 : 1));
        break;
    case MENU_TRAINER:
        ToggleTrainer();
        break;
    case MENU_WARNING:
        SetSetting(&Settings::drawwarning, !settings.drawwarning);
        break;
    case MENU_WINDOW:
        // Window changes are asked for, not made here: ActOnRequests carries them out after this
        // frame's picture, so the row's new value shows from the next draw.
        Request(REQUEST_WINDOW_SIZE);
        break;
    case MENU_FULLSCREEN:
        Request(REQUEST_FULLSCREEN);
        break;
    case MENU_STATS:
        Request(REQUEST_STATS);
        break;
    case MENU_STRATEGY:
        Request(REQUEST_STRATEGY);
        break;
    case MENU_INFO:
        Request(REQUEST_INFO);
        break;
    case MENU_BACK:
        Request(REQUEST_TABLE);
        break;
    default:
        break;
    }
    // a row that only opens a screen is heard as the screen changes; a value's step is heard here
    if (row < MENU_STATS && row != MENU_GAME && row != MENU_TABLE)
        Play_Sound(SAMPLE_CLICK, 150, 127, 30000);
}

// The shown rows share the height between MENU_TOP and MENU_BOTTOM, but never take more than
// MENU_PITCH each, so a short list stays at the top instead of spreading out. The count is held to
// at least 1 to keep the division valid.
float MenuPitch()
{
    int shown = 0;
    for (int r = 0; r < MENU_ROWS; r++)
        shown += MenuRowShown(r);
    float share = (MENU_BOTTOM - MENU_TOP) / (float)(shown > 0 ? shown : 1);
    return share < MENU_PITCH ? share : MENU_PITCH;
}

// Hidden rows leave no gap, because only shown rows above are counted: without the two window
// rows, statistics (row 11) sits in the tenth place, 9 pitches down. A hidden row gives -1, which
// callers test for by its sign.
float MenuRowTop(int row)
{
    if (!MenuRowShown(row))
        return -1;
    int above = 0;
    for (int r = 0; r < row; r++)
        above += MenuRowShown(r);
    return MENU_TOP + MenuPitch() * (float)above;
}

// The shown row under (x, y), -1 for none.
static int RowAt(float x, float y)
{
    if (x <= MENU_LEFT || x >= MENU_RIGHT)
        return -1;
    float pitch = MenuPitch();
    for (int row = 0; row < MENU_ROWS; row++) {
        float top = MenuRowTop(row);
        // Both comparisons are strict, so a point exactly on the border between two rows belongs
        // to neither.
        if (top >= 0 && y > top && y < top + pitch)
            return row;
    }
    return -1;
}

// The shown row next to row, a step up (-1) or down (+1), round the ends.
static int NextShown(int row, int step)
{
    for (int n = 0; n < MENU_ROWS; n++) {
        // The second remainder is needed because % keeps the sign in C++: up from row 0 gives -1,
        // then 14 of the 15 rows. The loop takes at most one full round, so it ends even if no row
        // is shown, back where it started.
        row = ((row + step) % MENU_ROWS + MENU_ROWS) % MENU_ROWS;
        if (MenuRowShown(row))
            return row;
    }
    return row;
}

void MenuEnter()
{
    int width, height, screenW, screenH;
    // Only the result matters here; the sizes are required by the call and then dropped.
    windowRows = WindowAndScreenSize(&width, &height, &screenW, &screenH);
    menuselected = MENU_GAME;
}

void MenuKey()
{
    // Zeroed first, so whatever KeyMap reads beyond the two fields set here is zero or false.
    KeyContext now = {};
    now.screen = SCREEN_MENU;
    now.fullscreen = settings.fullscreen != 0;
    // The selection can be set from outside this code, so a hidden row is left before any key acts
    // on it: from a hidden window size row it moves to statistics.
    if (!MenuRowShown(menuselected))
        menuselected = NextShown(menuselected, 1);
    switch (KeyMap(input.keypressed, input.keyrepeat != 0, now)) {
    case KEY_MENU:
        Request(REQUEST_TABLE);
        break;
    case KEY_MENU_UP:
        menuselected = NextShown(menuselected, -1);
        break;
    case KEY_MENU_DOWN:
        menuselected = NextShown(menuselected, 1);
        break;
    case KEY_MENU_LESS:
        MenuRowPress(menuselected, -1);
        break;
    case KEY_MENU_MORE:
    case KEY_MENU_ACT:
        MenuRowPress(menuselected, 1);
        break;
    default:
        break;
    }
}

void MenuClick()
{
    if (mouseclick != 1)
        return;
    int row = RowAt(Mousex, Mousey);
    if (row < 0)
        return;
    // The selection follows the click even when the row then refuses the press.
    menuselected = row;
    MenuRowPress(row, Mousex < MENU_ARROW_SPLIT ? -1 : 1);
}

// The float divisor matters: 30 / 255 in whole numbers would be 0, and the tint black.
constexpr Tint ROW_LIT = { 30 / 255.0f, 60 / 255.0f, 200 / 255.0f, 1 };
constexpr Tint ROW_HOVERED = { 20 / 255.0f, 40 / 255.0f, 120 / 255.0f, 1 };

// The flag is ignored and the answer is FRAME_WHOLE, so the frame loop swaps the full picture each
// time this is called.
FrameDrawn MenuDraw(bool)
{
    BeginScreen();
    DrawBackgroundQuad();
    DrawTitle();
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.85f);

    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 320, 70, 1.0f, "menu");
    int hovered = RowAt(Mousex, Mousey);
    float pitch = MenuPitch();
    for (int row = 0; row < MENU_ROWS; row++) {
        float top = MenuRowTop(row);
        if (top < 0)
            continue;
        int y = (int)(top + pitch / 2);
        // The selected row's tint wins when the pointer is on it too. The box stops 2 short at top
        // and bottom, leaving a gap of 4 between neighbouring rows.
        if (row == menuselected || row == hovered)
            DrawFlatBox({ MENU_LEFT, top + 2, MENU_RIGHT, top + pitch - 2 },
                        row == menuselected ? ROW_LIT : ROW_HOVERED);
        float alpha = MenuRowActs(row) ? 1.0f : 0.45f;
        DRAWspriteText(0, TEXT_FIRST_AT_X, TEXT_LINE_CENTRE, (int)MENU_LEFT + 16, y, alpha, MenuRowName(row).c_str());
        std::string value = MenuRowValue(row);
        // a row that cannot act now says when it can
        if ((row == MENU_GAME || row == MENU_TABLE || row == MENU_HANDS) && !MenuRowActs(row))
            value = "between hands";
        if (row == MENU_WINDOW && !MenuRowActs(row))
            value = "in the window";
        // "between hands" and "in the window" are exactly 13 characters and keep the large size;
        // "99.50% returned" has 15 and goes small.
        if (!value.empty()) {
            // long game names at the small size, within the value's room
            if (value.size() > 13)
                DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 470, y, alpha, value.c_str());
            else
                DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 470, y, alpha, value.c_str());
        }
        // The arrows are only drawn: MenuClick goes by which side of MENU_ARROW_SPLIT the pointer
        // is on, so a click need not hit them.
        if (RowSteps(row) && MenuRowActs(row)) {
            DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 392, y, alpha, "<");
            DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 552, y, alpha, ">");
        }
        DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 605, y, 0.7f, RowKey(row));
    }
    DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 320, 458, 1.0f,
                        "click or tap a row - arrows and return - esc: the table");
    DrawMarks(0.3f);
    return FRAME_WHOLE;
}
