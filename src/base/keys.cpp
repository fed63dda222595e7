// The keys: what a key press asks for on the screen and in the play state of its frame.
#include "base/keys.h"

#include <SDL_keysym.h>

#include "base/request.h"

// Shift, control and the lock keys alone are no press: they leave the info screen up. Named one by one: SDL 1.2
// numbers them 300 to 314 in a row, the browser's SDL apart.
bool ModifierKey(int key)
{
    static const int modifiers[] = { SDLK_NUMLOCK, SDLK_CAPSLOCK, SDLK_SCROLLOCK, SDLK_RSHIFT, SDLK_LSHIFT,
                                     SDLK_RCTRL,   SDLK_LCTRL,    SDLK_RALT,      SDLK_LALT,   SDLK_RMETA,
                                     SDLK_LMETA,   SDLK_LSUPER,   SDLK_RSUPER,    SDLK_MODE,   SDLK_COMPOSE };
    for (int modifier : modifiers)
        if (key == modifier)
            return true;
    return false;
}

// Place 1..5 of a digit key or its keypad twin, 0 for any other key.
static int HoldPlace(int key)
{
    if (key >= SDLK_1 && key <= SDLK_5)
        return key - SDLK_1 + 1;
    if (key >= SDLK_KP1 && key <= SDLK_KP5)
        return key - SDLK_KP1 + 1;
    return 0;
}

KeyAction KeyMap(int key, bool repeat, const KeyContext& now)
{
    if (repeat || key <= 0)
        return KEY_NONE;

    // the window and the sound, on every screen
    if (key == SDLK_s)
        return KEY_SOUND;
    if (key == SDLK_F11)
        return KEY_FULLSCREEN;
    if (key == SDLK_ESCAPE && now.fullscreen)
        return KEY_WINDOW;
    if (now.screen == SCREEN_MENU) {
        switch (key) {
        case SDLK_ESCAPE:
        case SDLK_F10:
            return KEY_MENU;
        case SDLK_UP:
            return KEY_MENU_UP;
        case SDLK_DOWN:
        case SDLK_TAB:
            return KEY_MENU_DOWN;
        case SDLK_LEFT:
            return KEY_MENU_LESS;
        case SDLK_RIGHT:
            return KEY_MENU_MORE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return KEY_MENU_ACT;
        default:
            break;
        }
    }
    // Escape leaves the statistics and the chart as any key does; at the table it opens the menu, as F10 does
    if (key == SDLK_ESCAPE && now.screen != SCREEN_STATS && now.screen != SCREEN_STRATEGY)
        return now.screen == SCREEN_TABLE ? KEY_MENU : KEY_NONE;
    if (key == SDLK_f)
        return KEY_SPEED;
    // "+" is the shifted "=" on most layouts: either, unshifted or not, and the keypad's
    if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS)
        return KEY_VOLUME_UP;
    if (key == SDLK_MINUS || key == SDLK_KP_MINUS)
        return KEY_VOLUME_DOWN;

    if (now.screen == SCREEN_STATS) {
        // Left and Right step through the games' figures; any other key goes back
        if (key == SDLK_LEFT)
            return KEY_GAME_BACK;
        if (key == SDLK_RIGHT)
            return KEY_GAME_NEXT;
        return ModifierKey(key) ? KEY_NONE : KEY_TABLE;
    }
    // the chart's pages turn; any other key goes back
    if (now.screen == SCREEN_STRATEGY) {
        if (key == SDLK_LEFT || key == SDLK_PAGEUP || key == SDLK_UP)
            return KEY_PAGE_BACK;
        if (key == SDLK_RIGHT || key == SDLK_PAGEDOWN || key == SDLK_DOWN)
            return KEY_PAGE_ON;
        return ModifierKey(key) ? KEY_NONE : KEY_TABLE;
    }
    if (now.screen == SCREEN_INFO) {
        // Between hands the info screen steps through the games; any other key, or any during a hand, goes back.
        if (now.choose && (key == SDLK_g || key == SDLK_RIGHT))
            return KEY_GAME_NEXT;
        if (now.choose && key == SDLK_LEFT)
            return KEY_GAME_BACK;
        return ModifierKey(key) ? KEY_NONE : KEY_TABLE;
    }
    if (now.screen != SCREEN_TABLE)
        return KEY_NONE;

    if (key == SDLK_i || key == SDLK_F1)
        return KEY_INFO;
    if (key == SDLK_F10)
        return KEY_MENU;
    if (key == SDLK_F2)
        return KEY_NEWGAME;
    if (key == SDLK_t)
        return KEY_TRAINER;
    if (key == SDLK_g)
        return now.choose ? KEY_GAME_NEXT : KEY_NONE;
    if (key == SDLK_v)
        return now.choose ? KEY_TABLE_NEXT : KEY_NONE;
    if (key == SDLK_h)
        return now.holding ? KEY_HINT : KEY_NONE;
    int place = HoldPlace(key);
    if (place)
        return now.holding && (now.cards & 1 << (place - 1)) ? KeyAction(KEY_HOLD1 + place - 1) : KEY_NONE;
    switch (key) {
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (now.result)
            return now.next ? KEY_REPEAT : KEY_NONE;
        return now.deal ? KEY_DEAL : KEY_NONE;
    case SDLK_b:
        return now.betone ? KEY_BETONE : KEY_NONE;
    case SDLK_m:
        return now.maxbet ? KEY_MAXBET : KEY_NONE;
    case SDLK_n:
        return now.next ? KEY_NEXT : KEY_NONE;
    default:
        return KEY_NONE;
    }
}

bool StatsKey(int key, bool repeat, int screen)
{
    return !repeat && key == SDLK_F3 && screen == SCREEN_TABLE;
}

bool ChartKey(int key, bool repeat, int screen)
{
    return !repeat && key == SDLK_c && screen == SCREEN_TABLE;
}

bool WindowScaleKey(int key, bool repeat, bool fullscreen)
{
    return !repeat && key == SDLK_w && !fullscreen;
}
