// The games the machine plays: one table of them.
#include "rules/games.h"

#include <algorithm>
#include <cstring>

// The classes every game without wild cards names alike; this machine's own straights are named by its row.
#define PLAIN_NAMES(straight, straightFlush)                                                                           \
    "nothing", "jacks or better", "two pairs", "three of a kind", straight, "flush", "full house", "four of a kind",   \
        straightFlush, "royal flush"

const GameRow gameTABLE[GAME_COUNT] = {
    { "JACKS OR BETTER",
      "marvolet",
      "only ace-to-five and ten-to-ace are straights",
      false,
      FOURS_PLAIN,
      false,
      { 0, 1, 2, 3, 4, 6, 9, 25, 50, 250 },
      800,
      { PLAIN_NAMES("straight (A-5, 10-A)", "straight flush (A-5)") } },
    { "JACKS OR BETTER 9/6",
      "jacks-9-6",
      "every run of five is a straight",
      true,
      FOURS_PLAIN,
      false,
      { 0, 1, 2, 3, 4, 6, 9, 25, 50, 250 },
      800,
      { PLAIN_NAMES("straight", "straight flush") } },
    { "BONUS POKER 8/5",
      "bonus-8-5",
      "four aces pay 80, four 2s, 3s or 4s 40",
      true,
      FOURS_BONUS,
      false,
      { 0, 1, 2, 3, 4, 5, 8, 25, 50, 250, 80, 40 },
      800,
      { PLAIN_NAMES("straight", "straight flush"), "four aces", "four 2s-4s" } },
    { "DOUBLE DOUBLE BONUS 9/6",
      "ddb-9-6",
      "kicker: the fifth card beside four aces or four 2s-4s",
      true,
      FOURS_KICKERS,
      false,
      { 0, 1, 1, 3, 4, 6, 9, 50, 50, 250, 160, 80, 400, 160 },
      800,
      { PLAIN_NAMES("straight", "straight flush"), "four aces", "four 2s-4s", "four aces + 2-4", "four 2s-4s + A-4" } },
    { "DEUCES WILD",
      "deuces-full",
      "deuces wild: every 2 stands for any card",
      true,
      FOURS_PLAIN,
      true,
      { 0, 0, 0, 1, 2, 2, 3, 5, 9, 250, 0, 0, 0, 0, 15, 25, 200 },
      800,
      { "nothing", nullptr, nullptr, "three of a kind", "straight", "flush", "full house", "four of a kind",
        "straight flush", "royal flush (natural)", nullptr, nullptr, nullptr, nullptr, "five of a kind",
        "wild royal flush", "four deuces" } },
};

#undef PLAIN_NAMES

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
