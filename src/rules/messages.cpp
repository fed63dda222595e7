// The table's prompt and result texts.
#include "rules/messages.h"

#include <cstring>

char IngameTEXT[100][100];

void InitLanguage()
{
    static const char* const texts[MSG_COUNT] = {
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
    for (int i = MSG_NONE + 1; i < MSG_COUNT; i++)
        strcpy(IngameTEXT[i], texts[i]);
}
