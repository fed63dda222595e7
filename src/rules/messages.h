// The table's prompt and result texts.
#pragma once

// The entries of the message table.
enum Message {
    MSG_NONE,             // stays empty
    MSG_HOLD,
    MSG_DEAL,
    MSG_NOTHING,
    MSG_PAIR,
    MSG_TWO_PAIRS,
    MSG_THREE_OF_A_KIND,
    MSG_FULL_HOUSE,
    MSG_FOUR_OF_A_KIND,
    MSG_STRAIGHT,
    MSG_STRAIGHT_FLUSH,
    MSG_ROYAL_FLUSH,
    MSG_FLUSH,
    MSG_CONFIRM_NEW_GAME,  // shown instead of the line while a second new-game press would give up the hand
    MSG_CONFIRM_QUIT,      // the same for quit
    MSG_COUNT
};

extern char IngameTEXT[100][100];  // message table by Message, NUL-terminated texts; filled by InitLanguage

// Called first thing at start-up: fills the message table.
void InitLanguage();
