// The table's prompt and result texts.
#pragma once

// The entries of the message table.
enum Message {
    MSG_NONE,  // stays empty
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
    MSG_OWN_COUNT,         // the message table ends here; the other games' classes follow in GameTEXT
    MSG_FOUR_ACES = MSG_OWN_COUNT,
    MSG_FOUR_LOW,
    MSG_FOUR_ACES_KICKER,
    MSG_FOUR_LOW_KICKER,
    MSG_FIVE_OF_A_KIND,
    MSG_WILD_ROYAL,
    MSG_FOUR_DEUCES,
    MSG_COUNT
};

extern char IngameTEXT
    [100]
    [100];  // message table by Message below MSG_OWN_COUNT, NUL-terminated texts, the rest ""; filled by InitLanguage
extern char GameTEXT[MSG_COUNT - MSG_OWN_COUNT]
                    [100];  // the other games' classes' texts, from MSG_OWN_COUNT on; InitLanguage

// The text of a Message (what the message line shows for showtextID), "" for one out of range.
const char* MessageText(int message);

// Called first thing at start-up: fills the message table.
void InitLanguage();
