// The games the machine plays: one table of them.
#include "rules/games.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "rules/messages.h"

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
static_assert(HandTableInOrder(handTABLE), "one row per Hand, in the enum's order");

namespace {

// What a row says of its game besides the pays.
struct Rules {
    const char* name;
    const char* key;
    const char* rule;
    int family;
    bool everyRun;
    int fours;
    bool deucesWild;
};

// A class a game plays and what it pays per credit; name, when given, instead of the class's own.
struct ClassPay {
    Hand hand;
    int pay;
    const char* name = nullptr;
};

// A return with perfect play: num / den in lowest terms.
struct Fraction {
    long long num, den;
};

// Per credit, the royal flush at a stake of MAX_BET in every game.
constexpr int ROYAL_AT_MAX = 800;

// A row of the table from its rules, its classes and their pays, and its return with perfect play at a stake of 1 to
// 4 and of MAX_BET. A class listed twice does not compile.
constexpr GameRow Row(const Rules& r, std::initializer_list<ClassPay> pays, Fraction low, Fraction top)
{
    GameRow g = {};
    g.name = r.name;
    g.key = r.key;
    g.rule = r.rule;
    g.family = r.family;
    g.everyRun = r.everyRun;
    g.fours = r.fours;
    g.deucesWild = r.deucesWild;
    g.royalAtMax = ROYAL_AT_MAX;
    g.names[HAND_NOTHING] = handTABLE[HAND_NOTHING].name;
    for (const ClassPay& c : pays) {
        if (c.hand <= HAND_NOTHING || c.hand >= HAND_COUNT || g.names[c.hand] || c.pay <= 0)
            throw "a class listed twice, out of range or paying nothing";
        g.pays[c.hand] = c.pay;
        g.names[c.hand] = c.name ? c.name : handTABLE[c.hand].name;
    }
    g.perfect[0][0] = low.num;
    g.perfect[0][1] = low.den;
    g.perfect[1][0] = top.num;
    g.perfect[1][1] = top.den;
    return g;
}

// The rules of each kind of game.
constexpr const char* EVERY_RUN = "every run of five is a straight";
constexpr const char* BONUS_RULE = "four aces pay 80, four 2s, 3s or 4s 40";
constexpr const char* KICKER_RULE = "kicker: the fifth card beside four aces or four 2s-4s";
constexpr const char* WILD_RULE = "deuces wild: every 2 stands for any card";

// Jacks or Better and its variants: the full house and the flush as named.
constexpr GameRow Jacks(const char* name, const char* key, int fullHouse, int flush, Fraction low, Fraction top)
{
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

}  // namespace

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
    Row({ "BONUS POKER 8/5", "bonus-8-5", BONUS_RULE, FAMILY_BONUS, true, FOURS_BONUS, false },
        { { HAND_HIGH_PAIR, 1 },
          { HAND_TWO_PAIRS, 2 },
          { HAND_THREE, 3 },
          { HAND_STRAIGHT, 4 },
          { HAND_FLUSH, 5 },
          { HAND_FULL_HOUSE, 8 },
          { HAND_FOUR, 25 },
          { HAND_STRAIGHT_FLUSH, 50 },
          { HAND_ROYAL_FLUSH, 250 },
          { HAND_FOUR_ACES, 80 },
          { HAND_FOUR_LOW, 40 } },
        { 8299708673LL, 8475012975LL }, { 1647248502503LL, 1661102543100LL }),
    Row({ "DOUBLE DOUBLE BONUS 9/6", "ddb-9-6", KICKER_RULE, FAMILY_DOUBLE_BONUS, true, FOURS_KICKERS, false },
        { { HAND_HIGH_PAIR, 1 },
          { HAND_TWO_PAIRS, 1 },
          { HAND_THREE, 3 },
          { HAND_STRAIGHT, 4 },
          { HAND_FLUSH, 6 },
          { HAND_FULL_HOUSE, 9 },
          { HAND_FOUR, 50 },
          { HAND_STRAIGHT_FLUSH, 50 },
          { HAND_ROYAL_FLUSH, 250 },
          { HAND_FOUR_ACES, 160 },
          { HAND_FOUR_LOW, 80 },
          { HAND_FOUR_ACES_KICKER, 400 },
          { HAND_FOUR_LOW_KICKER, 160 } },
        { 95593143823LL, 97711914300LL }, { 822086155841LL, 830551271550LL }),
    Row({ "DEUCES WILD", "deuces-full", WILD_RULE, FAMILY_DEUCES, true, FOURS_PLAIN, true },
        { { HAND_THREE, 1 },
          { HAND_STRAIGHT, 2 },
          { HAND_FLUSH, 2 },
          { HAND_FULL_HOUSE, 3 },
          { HAND_FOUR, 5 },
          { HAND_STRAIGHT_FLUSH, 9 },
          { HAND_ROYAL_FLUSH, 250, "royal flush (natural)" },
          { HAND_FIVE_OF_A_KIND, 15 },
          { HAND_WILD_ROYAL, 25 },
          { HAND_FOUR_DEUCES, 200 } },
        { 551338588617LL, 553700847700LL }, { 32187682693LL, 31944279675LL }),
};
static_assert(sizeof(gameTABLE) / sizeof(gameTABLE[0]) == GAME_COUNT, "GAME_COUNT is the table's rows");

const GameRow& GameOf(int game)
{
    return gameTABLE[game >= 0 && game < GAME_COUNT ? game : GAME_MARVOLET];
}

int GameByKey(const char* key)
{
    for (int g = 0; g < GAME_COUNT; g++)
        if (key && strcmp(gameTABLE[g].key, key) == 0)
            return g;
    return -1;
}

// Per credit at the maximum stake, where the royal flush has its bonus.
static int PayAtMax(const GameRow& g, Hand h)
{
    return h == HAND_ROYAL_FLUSH ? g.royalAtMax : g.pays[h];
}

int PayRows(int game, Hand rows[HAND_COUNT])
{
    const GameRow& g = GameOf(game);
    int count = 0;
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
    for (int g = 0; g < GAME_COUNT; g++)
        if (gameTABLE[g].family == family)
            return g;
    return -1;
}

int FamilyStep(int game, int step)
{
    game = (int)(&GameOf(game) - gameTABLE);
    if (step == 0)
        return game;
    int family = gameTABLE[game].family;
    for (int n = 0; n < FAMILY_COUNT; n++) {
        family = ((family + (step < 0 ? -1 : 1)) % FAMILY_COUNT + FAMILY_COUNT) % FAMILY_COUNT;
        if (FamilyFirst(family) >= 0)
            return FamilyFirst(family);
    }
    return game;
}

int TableStep(int game, int step)
{
    game = (int)(&GameOf(game) - gameTABLE);
    if (step == 0)
        return game;
    int family = gameTABLE[game].family, next = game;
    for (int n = 0; n < GAME_COUNT; n++) {
        next = ((next + (step < 0 ? -1 : 1)) % GAME_COUNT + GAME_COUNT) % GAME_COUNT;
        if (gameTABLE[next].family == family)
            return next;
    }
    return game;
}
