// The games the machine plays: one table of them, each a set of hand classes and what they pay. No window needed.
#pragma once

#include <cstddef>
#include <string>

// The hands the evaluation tells apart: this machine's own classes from the lowest, then the classes of the other
// games (each game has only some of them; the evaluation of a game never gives one it has not). Every table beside
// this enum is a row per class in this order, checked where it is defined (HandTableInOrder).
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

// One class: its short name in files and options, its name in the analysis and on the pay table (a game may name it
// otherwise), and the message the table shows when a hand ends in it (a Message, rules/messages).
struct HandRow {
    Hand hand;
    const char* key;   // e.g. "jacks-or-better"
    const char* name;  // e.g. "jacks or better"
    int message;
};
extern const HandRow handTABLE[HAND_COUNT];  // by Hand; constant

// True when a table of rows with a .hand field has one row per Hand, each in its place: the static_assert of every
// table kept beside enum Hand.
template <class Row, size_t N> constexpr bool HandTableInOrder(const Row (&rows)[N])
{
    if (N != HAND_COUNT)
        return false;
    for (size_t i = 0; i < N; i++)
        if (rows[i].hand != (Hand)i)
            return false;
    return true;
}

// The games by their number in the table: the first five keep theirs (the tests name them), the other pay tables
// follow and are known by their keys.
enum PokerGame {
    GAME_MARVOLET,  // this machine's own: ace-to-five and ten-to-ace the only straights (the default)
    GAME_JACKS_9_6,
    GAME_BONUS_8_5,
    GAME_DDB_9_6,
    GAME_DEUCES_FULL,
};
constexpr int GAME_COUNT = 19;  // the rows of gameTABLE (games.cpp checks it)

// The families of games the game key steps through, in its order; a family's tables are its rows in table order,
// the first of them the one the game key lands on.
enum GameFamily {
    FAMILY_MARVOLET,
    FAMILY_JACKS,
    FAMILY_BONUS,
    FAMILY_DOUBLE_BONUS,  // Double Bonus and Double Double Bonus: the fours by rank, and in the second by kicker
    FAMILY_DEUCES,
    FAMILY_COUNT
};

// How a game tells fours apart.
enum Fours {
    FOURS_PLAIN,    // one class
    FOURS_BONUS,    // aces, 2s-4s, the others
    FOURS_KICKERS,  // as the bonus, and aces or 2s-4s with a low kicker apart
};

// One game: its name, its rules and its pay table. The pays and names are built from a list of classes and their
// pays (games.cpp); a class the list leaves out is not played.
struct GameRow {
    const char* name;      // on the pay table and the info screen, capitals
    const char* key;       // in file names and options: letters, digits, hyphens
    const char* rule;      // the rule that differs, one line beside the pay table
    int family;            // a GameFamily
    bool everyRun;         // every run of five ranks is a straight (false: ace-to-five and ten-to-ace only)
    int fours;             // a Fours
    bool deucesWild;       // the four 2s stand for any card
    int pays[HAND_COUNT];  // credits per credit staked, stakes 1..MAX_BET; 0 for nothing and classes not played
    int royalAtMax;        // per credit the royal flush pays at a stake of MAX_BET instead
    const char*
        names[HAND_COUNT];    // each class the game plays, as the analysis and the pay table name it; null: not played
    long long perfect[2][2];  // the return with perfect play, credits paid per credit staked, {stake 1 to 4, stake
                              // MAX_BET} x {num, den} as --analyse prints them (checked against its report)
};

extern const GameRow gameTABLE[GAME_COUNT];  // the games, by PokerGame; constant

// ---- the player's own pay tables: rows after the table's, numbered from GAME_COUNT, added at start only ----
constexpr int PLAYER_TABLES_MAX = 64;  // the player's tables kept at most
constexpr int PAY_TABLE_MAX = 2000;    // the largest pay per credit a file may set (the solver's sums stay in 32 bits)
// The games of the table and then the player's: GAME_COUNT and the number added.
int GameTotal();
// Called at start-up, before the settings are read and before any thread solves, for each file of the player's
// pay tables: the table its text describes (docs/files.md) added under key (the file's name, checked here) as game
// GameTotal(). False, the tables as they were, with what is wrong and where in error ("line 4: unknown class
// \"fours\""; "the file name": the key). Reads nothing but text.
bool AddPayTable(const std::string& key, const std::string& text, std::string& error);
// The player's tables removed (a test's setup).
void ClearPayTables();

// The game of a number (the table's or the player's), GAME_MARVOLET for one out of range (what a bad setting plays).
const GameRow& GameOf(int game);
// The number of the game (the table's or the player's) whose key this is, -1 for none.
int GameByKey(const char* key);
// The classes a game pays, into rows from the highest pay down (the pay table's rows, the royal first); their count.
int PayRows(int game, Hand rows[HAND_COUNT]);
// The game the game key steps to from game: the first table of the family step families on (step -1: back), round.
int FamilyStep(int game, int step);
// The table the table key steps to from game: the next of its family's tables (step -1: the one before), round.
int TableStep(int game, int step);
