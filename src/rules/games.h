// The games the machine plays: one table of them, each a set of hand classes and what they pay. No window needed.
#pragma once

// The hands the evaluation tells apart: this machine's own classes from the lowest, then the classes of the other
// games (each game has only some of them; the evaluation of a game never gives one it has not).
enum Hand {
    HAND_NOTHING,
    HAND_HIGH_PAIR,  // a pair of jacks or better
    HAND_TWO_PAIRS,
    HAND_THREE,
    HAND_STRAIGHT,
    HAND_FLUSH,
    HAND_FULL_HOUSE,
    HAND_FOUR,  // four of a kind; in the bonus games the fours no other class takes
    HAND_STRAIGHT_FLUSH,
    HAND_ROYAL_FLUSH,  // with wild deuces the natural royal, no deuce in it
    HAND_FOUR_ACES,
    HAND_FOUR_LOW,          // four 2s, 3s or 4s
    HAND_FOUR_ACES_KICKER,  // four aces with a 2, 3 or 4
    HAND_FOUR_LOW_KICKER,   // four 2s, 3s or 4s with an ace, 2, 3 or 4
    HAND_FIVE_OF_A_KIND,    // wild deuces only
    HAND_WILD_ROYAL,        // ten to ace of one suit with a deuce in it
    HAND_FOUR_DEUCES,
    HAND_COUNT
};

// The games, in the order the player steps through them.
enum PokerGame {
    GAME_MARVOLET,  // this machine's own: ace-to-five and ten-to-ace the only straights (the default)
    GAME_JACKS_9_6,
    GAME_BONUS_8_5,
    GAME_DDB_9_6,
    GAME_DEUCES_FULL,
    GAME_COUNT
};

// How a game tells fours apart.
enum Fours {
    FOURS_PLAIN,    // one class
    FOURS_BONUS,    // aces, 2s-4s, the others
    FOURS_KICKERS,  // as the bonus, and aces or 2s-4s with a low kicker apart
};

// One game: its name, its rules and its pay table.
struct GameRow {
    const char* name;      // on the pay table and the info screen, capitals
    const char* key;       // in file names and options: letters, digits, hyphens
    const char* rule;      // the rule that differs, one line beside the pay table
    bool everyRun;         // every run of five ranks is a straight (false: ace-to-five and ten-to-ace only)
    int fours;             // a Fours
    bool deucesWild;       // the four 2s stand for any card
    int pays[HAND_COUNT];  // credits per credit staked, stakes 1..MAX_BET; 0 for nothing and classes not played
    int royalAtMax;        // per credit the royal flush pays at a stake of MAX_BET instead
    const char*
        names[HAND_COUNT];  // each class the game plays, as the analysis and the pay table name it; null: not played
};

extern const GameRow gameTABLE[GAME_COUNT];  // the games, by PokerGame; constant

// The game of a number, GAME_MARVOLET for one out of range (what a bad setting plays).
const GameRow& GameOf(int game);
// The number of the game whose key this is, -1 for none.
int GameByKey(const char* key);
// The classes a game pays, into rows from the highest pay down (the pay table's rows, the royal first); their count.
int PayRows(int game, Hand rows[HAND_COUNT]);
