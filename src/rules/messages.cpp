// The table's prompt and result texts.
#include "rules/messages.h"

#include <cstring>

// Holds the message texts in two static tables that InitLanguage fills by copying and MessageText
// reads by number. Numbers below MSG_OWN_COUNT index the first table; the rest, less
// MSG_OWN_COUNT, index the second. Until InitLanguage has run every text is "", since static
// storage starts zeroed.
char IngameTEXT[100][100];
char GameTEXT[MSG_COUNT - MSG_OWN_COUNT][100];

void InitLanguage()
{
    static const char* const texts[] = {
        "",
        "click on the cards you want to hold",
        "give your deal",
        "nothing. better luck next time!",
        "you have a pair",
        "two pairs",
        "three of a kind !",
        "full house !!",
        "four of kind !!!",
        "straight",
        "!! straight flush !!",
        "! ! !  r o y a l    f l u s h  ! ! !",
        "flush!",
        "click new game again to give up this hand",
        "click quit again to give up this hand",
    };
    static const char* const gameTexts[] = {
        "four aces !!!",
        "four 2s-4s !!!",
        "four aces and a kicker !!!",
        "four 2s-4s and a kicker !!!",
        "five of a kind !!!",
        "wild royal flush !!",
        "! ! !  f o u r   d e u c e s  ! ! !",
    };
    static_assert(sizeof(texts) / sizeof(texts[0]) == MSG_OWN_COUNT, "a text for every message");
    static_assert(sizeof(gameTexts) / sizeof(gameTexts[0]) == MSG_COUNT - MSG_OWN_COUNT, "a text for every message");
    // Starts past MSG_NONE, whose entry stays "" from static zeroing. strcpy checks no length, so
    // a text may have at most 99 characters and its NUL.
    for (int i = MSG_NONE + 1; i < MSG_OWN_COUNT; i++)
        strcpy(IngameTEXT[i], texts[i]);
    for (int i = 0; i < MSG_COUNT - MSG_OWN_COUNT; i++)
        strcpy(GameTEXT[i], gameTexts[i]);
}

const char* MessageText(int message)
{
    if (message >= 0 && message < MSG_OWN_COUNT)
        return IngameTEXT[message];
    // MSG_FOUR_LOW is MSG_OWN_COUNT + 1, so it reads GameTEXT[1].
    if (message >= MSG_OWN_COUNT && message < MSG_COUNT)
        return GameTEXT[message - MSG_OWN_COUNT];
    return "";
}
