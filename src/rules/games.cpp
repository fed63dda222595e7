// The games the machine plays: one table of them.
#include "rules/games.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>

#include "rules/messages.h"

// Defines the games the machine plays and how the rest of the program finds them. The built-in
// tables are put together at compile time by small builders that all go through Row; players'
// tables are parsed from text by AddPayTable, which starts from a built-in row and replaces its
// pays. Both kinds share one numbering: below GAME_COUNT a row of gameTABLE, from there on a row
// of playerTables, with GameOf as the lookup for either. Throughout, a null entry in a row's names
// means that the game has no such class. The stepping functions and PayRows only read the tables.
constexpr HandRow handTABLE[HAND_COUNT] = {
    { HAND_NOTHING, "nothing", "nothing", MSG_NOTHING },
    { HAND_HIGH_PAIR, "jacks-or-better", "jacks or better", MSG_PAIR },
    { HAND_TWO_PAIRS, "two-pairs", "two pairs", MSG_TWO_PAIRS },
    { HAND_THREE, "three-of-a-kind", "three of a kind", MSG_THREE_OF_A_KIND },
    { HAND_STRAIGHT, "straight", "straight", MSG_STRAIGHT },
    { HAND_FLUSH, "flush", "flush", MSG_FLUSH },
    { HAND_FULL_HOUSE, "full-house", "full house", MSG_FULL_HOUSE },
    { HAND_FOUR, "four-of-a-kind", "four of a kind", MSG_FOUR_OF_A_KIND },
    { HAND_STRAIGHT_FLUSH, "straight-flush", "straight flush", MSG_STRAIGHT_FLUSH },
    { HAND_ROYAL_FLUSH, "royal-flush", "royal flush", MSG_ROYAL_FLUSH },
    { HAND_FOUR_ACES, "four-aces", "four aces", MSG_FOUR_ACES },
    { HAND_FOUR_LOW, "four-2s-4s", "four 2s-4s", MSG_FOUR_LOW },
    { HAND_FOUR_ACES_KICKER, "four-aces-with-kicker", "four aces + 2-4", MSG_FOUR_ACES_KICKER },
    { HAND_FOUR_LOW_KICKER, "four-2s-4s-with-kicker", "four 2s-4s + A-4", MSG_FOUR_LOW_KICKER },
    { HAND_FIVE_OF_A_KIND, "five-of-a-kind", "five of a kind", MSG_FIVE_OF_A_KIND },
    { HAND_WILD_ROYAL, "wild-royal", "wild royal flush", MSG_WILD_ROYAL },
    { HAND_FOUR_DEUCES, "four-deuces", "four deuces", MSG_FOUR_DEUCES },
};
// Row and PayHand index handTABLE directly by Hand, so a row out of place would give a hand
// another's name or message.
static_assert(HandTableInOrder(handTABLE), "one row per Hand, in the enum's order");

namespace {

// What a row says of its game besides the pays.
struct Rules {
    const char* name;
    const char* key;
    const char* rule;
    // TableStep walks the tables that share a family; FamilyStep goes from one family to the next.
    int family;
    bool everyRun;
    // FOURS_PLAIN keeps every four of a kind in HAND_FOUR; other values send it through BonusFour,
    // so the game must then list the classes that can return.
    int fours;
    // When set, no hand below three of a kind is ever returned, so such a game lists no pair
    // classes.
    bool deucesWild;
};

// A class a game plays and what it pays per credit; name, when given, instead of the class's own.
struct ClassPay {
    Hand hand;
    // Must be above 0, or Row does not compile.
    int pay;
    // A label for display only: the key a player's file uses for the class stays the one in
    // handTABLE.
    const char* name = nullptr;
};

// A return with perfect play: num / den in lowest terms.
struct Fraction {
    // Whole numbers keep the return exact, and many exceed 32 bits. For jacks-9-6 at the maximum
    // stake, 1653526326983 / 1661102543100 is about 0.9954.
    long long num, den;
};

// Per credit, the royal flush at a stake of MAX_BET in every game.
constexpr int ROYAL_AT_MAX = 800;

// A row of the table from its rules, its classes and their pays, and its return with perfect play at a stake of 1 to
// 4 and of MAX_BET. A class listed twice does not compile.
constexpr GameRow Row(const Rules& r, std::initializer_list<ClassPay> pays, Fraction low, Fraction top)
{
    // Zeroing leaves null names and pays of 0 for classes not listed; the duplicate check below
    // relies on those nulls.
    GameRow g = {};
    g.name = r.name;
    g.key = r.key;
    g.rule = r.rule;
    g.family = r.family;
    g.everyRun = r.everyRun;
    g.fours = r.fours;
    g.deucesWild = r.deucesWild;
    // GamePay uses this instead of the royal's ordinary pay when the stake is MAX_BET: at 250 per
    // credit a stake of 4 brings 1000, while MAX_BET brings 800 for each credit.
    g.royalAtMax = ROYAL_AT_MAX;
    g.names[HAND_NOTHING] = handTABLE[HAND_NOTHING].name;
    for (const ClassPay& c : pays) {
        // Reaching the throw in a constant expression is a compile error, which is how a bad list
        // stops the build. The range tests come first because names is indexed by the same value.
        if (c.hand <= HAND_NOTHING || c.hand >= HAND_COUNT || g.names[c.hand] || c.pay <= 0)
            throw "a class listed twice, out of range or paying nothing";
        g.pays[c.hand] = c.pay;
        g.names[c.hand] = c.name ? c.name : handTABLE[c.hand].name;
    }
    // First index: 0 for the lower stakes, 1 for MAX_BET. Second index: 0 for the numerator, 1 for
    // the denominator.
    g.perfect[0][0] = low.num;
    g.perfect[0][1] = low.den;
    g.perfect[1][0] = top.num;
    g.perfect[1][1] = top.den;
    return g;
}

// The rules of each kind of game.
constexpr const char* EVERY_RUN = "every run of five is a straight";
// The figures are plain text repeated from Bonus, so a change to the pays there has to be made
// here too.
constexpr const char* BONUS_RULE = "four aces pay 80, four 2s, 3s or 4s 40";
constexpr const char* KICKER_RULE = "kicker: the fifth card beside four aces or four 2s-4s";
// Repeats the 160, 80 and 50 of DoubleBonus by hand; the two must change together.
constexpr const char* DOUBLE_BONUS_RULE = "four aces pay 160, four 2s, 3s or 4s 80, other fours 50";
constexpr const char* WILD_RULE = "deuces wild: every 2 stands for any card";

// Jacks or Better and its variants: the full house and the flush as named.
constexpr GameRow Jacks(const char* name, const char* key, int fullHouse, int flush, Fraction low, Fraction top)
{
    // Full house comes before flush, as in the name: 9/6 is passed as 9, 6. Both are ints, so
    // swapping them would still compile.
    return Row({ name, key, EVERY_RUN, FAMILY_JACKS, true, FOURS_PLAIN, false },
               { { HAND_HIGH_PAIR, 1 },
                 { HAND_TWO_PAIRS, 2 },
                 { HAND_THREE, 3 },
                 { HAND_STRAIGHT, 4 },
                 { HAND_FLUSH, flush },
                 { HAND_FULL_HOUSE, fullHouse },
                 { HAND_FOUR, 25 },
                 { HAND_STRAIGHT_FLUSH, 50 },
                 { HAND_ROYAL_FLUSH, 250 } },
               low, top);
}

// Bonus Poker: four aces and four 2s-4s apart.
constexpr GameRow Bonus(const char* name, const char* key, int fullHouse, int flush, Fraction low, Fraction top)
{
    // With FOURS_BONUS, aces and 2s to 4s leave HAND_FOUR, so its 25 is for fives up to kings.
    return Row({ name, key, BONUS_RULE, FAMILY_BONUS, true, FOURS_BONUS, false },
               { { HAND_HIGH_PAIR, 1 },
                 { HAND_TWO_PAIRS, 2 },
                 { HAND_THREE, 3 },
                 { HAND_STRAIGHT, 4 },
                 { HAND_FLUSH, flush },
                 { HAND_FULL_HOUSE, fullHouse },
                 { HAND_FOUR, 25 },
                 { HAND_STRAIGHT_FLUSH, 50 },
                 { HAND_ROYAL_FLUSH, 250 },
                 { HAND_FOUR_ACES, 80 },
                 { HAND_FOUR_LOW, 40 } },
               low, top);
}

// Double Bonus: the bonus fours paying twice as much, two pairs the stake back, the straight 5.
constexpr GameRow DoubleBonus(const char* name, const char* key, int fullHouse, int flush, Fraction low, Fraction top)
{
    // Hands are classed just as in Bonus; only the pays differ.
    return Row({ name, key, DOUBLE_BONUS_RULE, FAMILY_DOUBLE_BONUS, true, FOURS_BONUS, false },
               { { HAND_HIGH_PAIR, 1 },
                 { HAND_TWO_PAIRS, 1 },
                 { HAND_THREE, 3 },
                 { HAND_STRAIGHT, 5 },
                 { HAND_FLUSH, flush },
                 { HAND_FULL_HOUSE, fullHouse },
                 { HAND_FOUR, 50 },
                 { HAND_STRAIGHT_FLUSH, 50 },
                 { HAND_ROYAL_FLUSH, 250 },
                 { HAND_FOUR_ACES, 160 },
                 { HAND_FOUR_LOW, 80 } },
               low, top);
}

// Double Double Bonus: as Double Bonus with the straight at 4, and the fours with a low kicker apart.
constexpr GameRow DoubleDouble(const char* name, const char* key, int fullHouse, int flush, Fraction low, Fraction top)
{
    // Shares its family with DoubleBonus, so TableStep passes through both kinds. FOURS_KICKERS
    // splits the fours further: four aces with a 3 pay 400, with a 9 they pay 160.
    return Row({ name, key, KICKER_RULE, FAMILY_DOUBLE_BONUS, true, FOURS_KICKERS, false },
               { { HAND_HIGH_PAIR, 1 },
                 { HAND_TWO_PAIRS, 1 },
                 { HAND_THREE, 3 },
                 { HAND_STRAIGHT, 4 },
                 { HAND_FLUSH, flush },
                 { HAND_FULL_HOUSE, fullHouse },
                 { HAND_FOUR, 50 },
                 { HAND_STRAIGHT_FLUSH, 50 },
                 { HAND_ROYAL_FLUSH, 250 },
                 { HAND_FOUR_ACES, 160 },
                 { HAND_FOUR_LOW, 80 },
                 { HAND_FOUR_ACES_KICKER, 400 },
                 { HAND_FOUR_LOW_KICKER, 160 } },
               low, top);
}

// The pays of Deuces Wild below the four deuces (200) and the natural royal, from the wild royal down.
struct WildPays {
    // Filled by position, so the order of these fields is the order of the numbers in the table: {
    // 25, 15, 9, 5, 3, 2, 2, 1 } pays 25 for the wild royal, 15 for five of a kind and 1 for three
    // of a kind.
    int wildRoyal, five, straightFlush, four, fullHouse, flush, straight, three;
};

// Deuces Wild and its variants.
constexpr GameRow Deuces(const char* name, const char* key, WildPays p, Fraction low, Fraction top)
{
    // The royal flush is named natural because WildHand never returns HAND_ROYAL_FLUSH: with a
    // deuce in it the hand is a wild royal, at a far lower pay.
    return Row({ name, key, WILD_RULE, FAMILY_DEUCES, true, FOURS_PLAIN, true },
               { { HAND_THREE, p.three },
                 { HAND_STRAIGHT, p.straight },
                 { HAND_FLUSH, p.flush },
                 { HAND_FULL_HOUSE, p.fullHouse },
                 { HAND_FOUR, p.four },
                 { HAND_STRAIGHT_FLUSH, p.straightFlush },
                 { HAND_ROYAL_FLUSH, 250, "royal flush (natural)" },
                 { HAND_FIVE_OF_A_KIND, p.five },
                 { HAND_WILD_ROYAL, p.wildRoyal },
                 { HAND_FOUR_DEUCES, 200 } },
               low, top);
}

}  // namespace

// A row's position is its game number, and the first row of each family is where FamilyStep lands,
// so reordering changes both. A return can be above 1: deuces-full at the maximum stake gives
// 32187682693 / 31944279675, about 1.0076.
constexpr GameRow gameTABLE[] = {
    Row({ "JACKS OR BETTER", "marvolet", "only ace-to-five and ten-to-ace are straights", FAMILY_MARVOLET, false,
          FOURS_PLAIN, false },
        { { HAND_HIGH_PAIR, 1 },
          { HAND_TWO_PAIRS, 2 },
          { HAND_THREE, 3 },
          { HAND_STRAIGHT, 4, "straight (A-5, 10-A)" },
          { HAND_FLUSH, 6 },
          { HAND_FULL_HOUSE, 9 },
          { HAND_FOUR, 25 },
          { HAND_STRAIGHT_FLUSH, 50, "straight flush (A-5)" },
          { HAND_ROYAL_FLUSH, 250 } },
        { 10192849857LL, 10648093225LL }, { 26816324417LL, 27685042385LL }),
    Jacks("JACKS OR BETTER 9/6", "jacks-9-6", 9, 6, { 35523565111LL, 36110924850LL },
          { 1653526326983LL, 1661102543100LL }),
    Bonus("BONUS POKER 8/5", "bonus-8-5", 8, 5, { 8299708673LL, 8475012975LL }, { 1647248502503LL, 1661102543100LL }),
    DoubleDouble("DOUBLE DOUBLE BONUS 9/6", "ddb-9-6", 9, 6, { 95593143823LL, 97711914300LL },
                 { 822086155841LL, 830551271550LL }),
    Deuces("DEUCES WILD", "deuces-full", { 25, 15, 9, 5, 3, 2, 2, 1 }, { 551338588617LL, 553700847700LL },
           { 32187682693LL, 31944279675LL }),
    Jacks("JACKS OR BETTER 9/5", "jacks-9-5", 9, 5, { 1614850438907LL, 1661102543100LL },
          { 408838064311LL, 415275635775LL }),
    Jacks("JACKS OR BETTER 8/6", "jacks-8-6", 8, 6, { 1614978745021LL, 1661102543100LL },
          { 38009381393LL, 38630291700LL }),
    Jacks("JACKS OR BETTER 8/5", "jacks-8-5", 8, 5, { 106380935519LL, 110740169540LL },
          { 1616226757427LL, 1661102543100LL }),
    Jacks("JACKS OR BETTER 7/5", "jacks-7-5", 7, 5, { 1576580295673LL, 1661102543100LL },
          { 24570826799LL, 25555423740LL }),
    Jacks("JACKS OR BETTER 6/5", "jacks-6-5", 6, 5, { 778724516971LL, 830551271550LL },
          { 1577983249081LL, 1661102543100LL }),
    Bonus("BONUS POKER 7/5", "bonus-7-5", 7, 5, { 19138168758LL, 19775030275LL }, { 49337108351LL, 50336440700LL }),
    Bonus("BONUS POKER 6/5", "bonus-6-5", 6, 5, { 48138178913LL, 50336440700LL }, { 18930455263LL, 19542382860LL }),
    DoubleDouble("DOUBLE DOUBLE BONUS 9/5", "ddb-9-5", 9, 5, { 535101674469LL, 553700847700LL },
                 { 41686406359LL, 42592372900LL }),
    DoubleDouble("DOUBLE DOUBLE BONUS 8/5", "ddb-8-5", 8, 5, { 132270745784LL, 138425211925LL },
                 { 535905671193LL, 553700847700LL }),
    DoubleBonus("DOUBLE BONUS 10/7", "db-10-7", 10, 7, { 5487611489LL, 5537008477LL },
                { 18086612134LL, 18055462425LL }),
    DoubleBonus("DOUBLE BONUS 9/7", "db-9-7", 9, 7, { 16285821488LL, 16611025431LL }, { 37415002826LL, 37752330525LL }),
    DoubleBonus("DOUBLE BONUS 9/6", "db-9-6", 9, 6, { 80283997888LL, 83055127155LL },
                { 232094530883LL, 237300363300LL }),
    // wild royal, five of a kind, straight flush, four of a kind, full house, flush, straight, three of a kind
    Deuces("DEUCES WILD NOT SO UGLY", "deuces-nsu", { 25, 16, 10, 4, 4, 3, 2, 1 }, { 58436254024LL, 59325090825LL },
           { 552196412883LL, 553700847700LL }),
    Deuces("DEUCES WILD ILLINOIS", "deuces-illinois", { 25, 15, 9, 4, 4, 3, 2, 1 }, { 5408901961LL, 5537008477LL },
           { 547682606167LL, 553700847700LL }),
};
// Players' tables are numbered from GAME_COUNT, so a wrong count would hide a row or let GameOf
// read past the array.
static_assert(sizeof(gameTABLE) / sizeof(gameTABLE[0]) == GAME_COUNT, "GAME_COUNT is the table's rows");

// A player's table: its row, and the texts the row points into.
struct PlayerTable {
    // The row's name, key and rule point into these strings, so a copied PlayerTable still points
    // into the one it was copied from until the pointers are set again.
    std::string name, key, rule;
    GameRow row;
};
// Written at start-up only (AddPayTable), before any thread reads it; a deque keeps each row where it is.
static std::deque<PlayerTable> playerTables;

// Valid game numbers run from 0 to one below this; it grows with each table AddPayTable accepts.
int GameTotal()
{
    return GAME_COUNT + (int)playerTables.size();
}

// Never fails: a number out of range, negative or left from a cleared player's table, gives the
// GAME_MARVOLET row. The number GAME_COUNT itself is the first player's table. A reference to a
// player's row holds until ClearPayTables.
const GameRow& GameOf(int game)
{
    if (game >= GAME_COUNT && game < GameTotal())
        return playerTables[game - GAME_COUNT].row;
    return gameTABLE[game >= 0 && game < GAME_COUNT ? game : GAME_MARVOLET];
}

// Exact, case-sensitive search through built-in and players' tables alike; -1 for an unknown key
// or a null one, which the loop condition catches before strcmp.
int GameByKey(const char* key)
{
    for (int g = 0; key && g < GameTotal(); g++)
        if (strcmp(GameOf(g).key, key) == 0)
            return g;
    return -1;
}

// True for a key of files and options: 1 to 32 of a-z, 0-9 and inner hyphens.
static bool GoodKey(const std::string& key)
{
    // The empty test must come first, since front() and back() are undefined on an empty string.
    if (key.empty() || key.size() > 32 || key.front() == '-' || key.back() == '-')
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// True when text is UTF-8 throughout (no overlong form, no surrogate, nothing past U+10FFFF).
static bool GoodUtf8(const std::string& text)
{
    const unsigned char* s = (const unsigned char*)text.data();
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two. A continuation byte (0x80
        // to 0xBF) in this place gives -1 and is refused, as is a sequence cut off by the end of
        // the text.
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || (more > 0 && i + more >= n))
            return false;
        // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
        // bytes to come. 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        unsigned code = more == 0 ? c : c & (0x3F >> more);
        for (int k = 1; k <= more; k++) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = code << 6 | (s[i + k] & 0x3F);
        }
        // The smallest code that needs each length; anything below is an overlong form, such as
        // 0xC0 0x80 for 0.
        static const unsigned least[4] = { 0, 0x80, 0x800, 0x10000 };
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// Carriage returns go too, so files with CR LF line ends read the same. Text of blanks alone gives
// an empty string.
static std::string TrimText(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Parses "field = value" lines into a local table and stores it only after every check has passed,
// so a refusal leaves the list unchanged and puts the reason in error. On success error is not
// touched. The game line must precede the pays; the name line may stand anywhere.
bool AddPayTable(const std::string& key, const std::string& text, std::string& error)
{
    if (!GoodKey(key)) {
        error = "the file name: a key of a-z, 0-9 and hyphens, then .txt";
        return false;
    }
    if (GameByKey(key.c_str()) >= 0) {
        error = "the file name: \"" + key + "\" is a table already";
        return false;
    }
    if (playerTables.size() >= PLAYER_TABLES_MAX) {
        error = "more than " + std::to_string(PLAYER_TABLES_MAX) + " tables: this one left out";
        return false;
    }
    PlayerTable t;
    t.key = key;
    // A pay of -1 means no line seen yet, which keeps it apart from a stated pay of 0. Lines count
    // from 1, so 0 in lineOf means none.
    int base = -1, pays[HAND_COUNT], lineOf[HAND_COUNT] = {};
    int nameLine = 0;
    std::fill(pays, pays + HAND_COUNT, -1);
    size_t at = 0;
    for (int line = 1; at < text.size(); line++) {
        size_t end = text.find('\n', at);
        std::string raw = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Text without a final newline still has its last line read, and a final newline adds no
        // empty line after it.
        at = end == std::string::npos ? text.size() : end + 1;
        // Returns false in every case, so that one return statement both sets the message and
        // refuses the table.
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(line) + ": " + what;
            return false;
        };
        // Runs before anything of the line is quoted in a message, and covers comment lines as
        // well.
        if (!GoodUtf8(raw))
            return fail("not UTF-8 text");
        std::string s = TrimText(raw);
        if (s.empty() || s[0] == '#')
            continue;
        // Splits at the first equals sign; any later one belongs to the value.
        size_t eq = s.find('=');
        if (eq == std::string::npos)
            return fail("not \"class = pay\"");
        std::string field = TrimText(s.substr(0, eq)), value = TrimText(s.substr(eq + 1));
        if (field == "game") {
            if (base >= 0)
                return fail("a second game line");
            base = GameByKey(value.c_str());
            // GameByKey finds players' tables too; refusing those keeps base a valid index into
            // gameTABLE and means no table rests on another player's.
            if (base < 0 || base >= GAME_COUNT)
                return fail("no game called \"" + value + "\" to base the table on");
            continue;
        }
        if (field == "name") {
            if (nameLine)
                return fail("a second name line");
            // This counts bytes, which equal characters for any name that passes the ASCII check
            // below.
            if (value.empty() || value.size() > 28)
                return fail("a name of 1 to 28 characters");
            for (char& c : value) {
                // The test of c itself is needed because strchr also finds the terminating zero.
                // The casts keep isalnum and toupper off negative values, for which they are
                // undefined.
                if ((unsigned char)c >= 0x80 || !(isalnum((unsigned char)c) || (c && strchr(" /-'.", c))))
                    return fail("the name takes letters, digits, spaces and / - ' . only");
                c = (char)toupper((unsigned char)c);
            }
            t.name = value;
            nameLine = line;
            continue;
        }
        int hand = -1;
        // Starts past HAND_NOTHING, so "nothing" is an unknown class here.
        for (int h = HAND_NOTHING + 1; h < HAND_COUNT; h++)
            if (field == handTABLE[h].key)
                hand = h;
        if (hand < 0)
            return fail("unknown class \"" + field + "\"");
        // Which classes are allowed depends on the base, so a pay cannot be checked before it is
        // known.
        if (base < 0)
            return fail("the game line comes before the pays");
        if (!gameTABLE[base].names[hand])
            return fail("\"" + field + "\" is no class of " + gameTABLE[base].key);
        if (lineOf[hand])
            return fail("a second line for \"" + field + "\"");
        char* stop = nullptr;
        // strtol alone would accept a sign, so the first character must be a digit: "-1" and "+5"
        // are refused here, "5x" by the leftover text. When pay is -1, stop may still be null, and
        // the test below ends before reading it.
        long pay = value.empty() || !isdigit((unsigned char)value[0]) ? -1 : strtol(value.c_str(), &stop, 10);
        if (pay < 0 || *stop || pay > PAY_TABLE_MAX)
            return fail("a pay per credit of 0 to " + std::to_string(PAY_TABLE_MAX) + ", not \"" + value + "\"");
        pays[hand] = (int)pay;
        lineOf[hand] = line;
    }
    if (base < 0) {
        error = "no game line (game = jacks-9-6, say)";
        return false;
    }
    if (!nameLine) {
        error = "no name line";
        return false;
    }
    const GameRow& from = gameTABLE[base];
    // Each class of the base needs its own line, so a forgotten one is reported rather than paid
    // at the base's rate. A class that should pay nothing is written with 0.
    for (int h = HAND_NOTHING + 1; h < HAND_COUNT; h++)
        if (from.names[h] && pays[h] < 0) {
            error = std::string("no line for \"") + handTABLE[h].key + "\"";
            return false;
        }
    t.rule = from.rule;
    // Brings the base's family, rules, class names and royalAtMax. The file's royal-flush line
    // therefore sets the pay below MAX_BET, while the bonus at MAX_BET stays the base's.
    t.row = from;
    for (int h = HAND_NOTHING + 1; h < HAND_COUNT; h++)
        t.row.pays[h] = from.names[h] ? pays[h] : 0;
    t.row.perfect[0][0] = t.row.perfect[1][0] = 0;  // not known until analysed
    // Makes the unknown return 0 / 1, so that working out the quotient does not divide by zero.
    t.row.perfect[0][1] = t.row.perfect[1][1] = 1;
    playerTables.push_back(t);
    // The pointers are set on the stored copy because t and its strings end with this call. Later
    // additions at the end of a deque do not move its elements, so they stay valid; in a vector
    // that grew, short strings would move with their buffers.
    PlayerTable& kept = playerTables.back();
    kept.row.name = kept.name.c_str();
    kept.row.key = kept.key.c_str();
    kept.row.rule = kept.rule.c_str();
    return true;
}

// Leaves every reference and text pointer taken from a player's row dangling, so none may be kept
// across this call. Game numbers from GAME_COUNT on then fall back to GAME_MARVOLET.
void ClearPayTables()
{
    playerTables.clear();
}

// Per credit at the maximum stake, where the royal flush has its bonus.
static int PayAtMax(const GameRow& g, Hand h)
{
    return h == HAND_ROYAL_FLUSH ? g.royalAtMax : g.pays[h];
}

// Fills rows from the front and returns how many were written; the entries after that are left as
// they were. Classes paying 0 are left out, so a player's table can show fewer rows than its base.
int PayRows(int game, Hand rows[HAND_COUNT])
{
    const GameRow& g = GameOf(game);
    int count = 0;
    // Counting down puts later classes first, the order the stable sort then keeps among equal
    // pays: in Double Bonus the straight flush and the plain fours both pay 50.
    for (int h = HAND_COUNT - 1; h > HAND_NOTHING; h--)
        if (g.names[h] && g.pays[h] > 0)
            rows[count++] = (Hand)h;
    // highest pay at the maximum stake first, as machines list them, the royal with its bonus on top; a stable sort
    // keeps the later class above its equal (the straight flush over the fours)
    std::stable_sort(rows, rows + count, [&g](Hand a, Hand b) { return PayAtMax(g, a) > PayAtMax(g, b); });
    return count;
}

// The first table of a family, -1 for a family without one.
static int FamilyFirst(int family)
{
    // Searching the built-in tables is enough, as a player's table takes its family from one of
    // them.
    for (int g = 0; g < GAME_COUNT; g++)
        if (gameTABLE[g].family == family)
            return g;
    return -1;
}

// Goes to the first built-in table of the next family that has one, wrapping at either end. Only
// the sign of step counts: 3 moves as far as 1. An invalid game counts as GAME_MARVOLET, which is
// also what a step of 0 then returns.
int FamilyStep(int game, int step)
{
    game = game >= 0 && game < GameTotal() ? game : GAME_MARVOLET;
    if (step == 0)
        return game;
    int family = GameOf(game).family;
    for (int n = 0; n < FAMILY_COUNT; n++) {
        // The second remainder is for stepping down from 0: -1 % FAMILY_COUNT is -1 in C++, and
        // adding FAMILY_COUNT brings it to the last family.
        family = ((family + (step < 0 ? -1 : 1)) % FAMILY_COUNT + FAMILY_COUNT) % FAMILY_COUNT;
        if (FamilyFirst(family) >= 0)
            return FamilyFirst(family);
    }
    return game;
}

// Moves to the nearest table of the same family in the sign of step, players' tables included.
// From jacks-9-6 in row 1, a step of 1 passes bonus-8-5, ddb-9-6 and deuces-full and stops at
// jacks-9-5 in row 5.
int TableStep(int game, int step)
{
    game = game >= 0 && game < GameTotal() ? game : GAME_MARVOLET;
    if (step == 0)
        return game;
    int total = GameTotal(), family = GameOf(game).family, next = game;
    // A full round of total steps ends on the starting game, so a table alone in its family
    // returns itself.
    for (int n = 0; n < total; n++) {
        next = ((next + (step < 0 ? -1 : 1)) % total + total) % total;
        if (GameOf(next).family == family)
            return next;
    }
    return game;
}
