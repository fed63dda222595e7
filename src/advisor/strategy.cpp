// Strategy charts: hold patterns ranked from the solver's exact worth of every hold of every deal.
#include "advisor/strategy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_map>

#include "rules/evaluate.h"
#include "rules/games.h"
#include "rules/table.h"

// Ranks are 0..12 with the ace 0, as the deck ids order them: id = suit * 13 + rank + 1.
static const int DEUCE = 1;
static int RankOf(int id)
{
    return (id - 1) % 13;
}
static int SuitOf(int id)
{
    return (id - 1) / 13;
}
// The order of heights a player sees: the 2 lowest, the ace highest (1..13).
static int Height(int rank)
{
    return rank == 0 ? 13 : rank;
}
static int Bits(int m)
{
    return __builtin_popcount((unsigned)m);
}

// Charts stop at about this many lines: each line must earn its place.
static const int MAX_LINES = 40;

// ---- what a game's rules make of cards, read from its row through its own evaluation ----

struct GameInfo {
    int game;
    SolverRules rules;           // at the chart's stake
    bool wild;                   // the deuces stand for any card
    std::vector<int> straights;  // rank masks of the runs that are straights
    std::vector<int> flushRuns;  // rank masks of the suited runs that are straight flushes, the royals apart
    std::vector<int> royals;     // rank masks of the suited runs that are royal flushes
    int royalRanks;              // every rank of a royal
    int highs;                   // the ranks whose pair pays
    int groups;                  // how many groups of ranks the pays tell apart
    int group[13];               // each rank's group, -1 for the wild rank
    int groupRanks[13];          // each group's ranks
    int kickers[13];             // each group's kickers that make its four pay more (0: none)
    bool groupPays[13];          // a pair of the group pays
};

static int PayOf(const GameInfo& g, const int ids[5])
{
    return g.rules.pay[ClassifyGame(ids, g.game)];
}

// Five cards of the given ranks (a mask of five), all of suit 0 or spread over the suits.
static void RunIds(int mask, bool suited, int ids[5])
{
    int n = 0;
    for (int r = 0; r < 13; r++)
        if (mask >> r & 1) {
            ids[n] = (suited ? 0 : n % 2) * 13 + r + 1;
            n++;
        }
}

// r held `times` (suits 0, 1, ...) beside other ranks that make nothing (no run, no suit), or a chosen kicker.
static void KindIds(const GameInfo& g, int r, int times, int kicker, int ids[5])
{
    int n = 0;
    for (int s = 0; s < times; s++)
        ids[n++] = s * 13 + r + 1;
    if (kicker >= 0)
        ids[n++] = (times % 4) * 13 + kicker + 1;
    static const int fillers[] = { 12, 9, 6, 4, 3, 7, 10 };
    for (int f : fillers) {
        if (n == 5)
            break;
        bool used = f == r || f == kicker || (g.wild && f == DEUCE);
        for (int i = 0; i < n; i++)
            used = used || RankOf(ids[i]) == f;
        if (!used) {
            ids[n] = (n % 2 + 2) * 13 + f + 1;
            n++;
        }
    }
}

static int KindPay(const GameInfo& g, int r, int times, int kicker = -1)
{
    int ids[5];
    KindIds(g, r, times, kicker, ids);
    return PayOf(g, ids);
}

// Whether two ranks pay alike in every kind of hand they make: pairs, threes, and fours beside every kicker.
static bool PayAlike(const GameInfo& g, int r, int s)
{
    if (KindPay(g, r, 2) != KindPay(g, s, 2) || KindPay(g, r, 3) != KindPay(g, s, 3))
        return false;
    if (KindPay(g, r, 4, s) != KindPay(g, s, 4, r))
        return false;
    for (int k = 0; k < 13; k++)
        if (k != r && k != s && !(g.wild && k == DEUCE) && KindPay(g, r, 4, k) != KindPay(g, s, 4, k))
            return false;
    return true;
}

static GameInfo FindInfo(int game, int stake)
{
    GameInfo g = {};
    g.game = game;
    g.rules = GameRulesOf(game, stake);
    const GameRow& row = GameOf(game);
    g.wild = row.deucesWild;
    for (int m = 0; m < (1 << 13); m++) {
        if (Bits(m) != 5)
            continue;
        int ids[5];
        RunIds(m, false, ids);
        if (ClassifyHand(ids, row.everyRun) == HAND_STRAIGHT)
            g.straights.push_back(m);
        RunIds(m, true, ids);
        Hand suited = ClassifyHand(ids, row.everyRun);
        if (suited == HAND_ROYAL_FLUSH) {
            g.royals.push_back(m);
            g.royalRanks |= m;
        } else if (suited == HAND_STRAIGHT_FLUSH) {
            g.flushRuns.push_back(m);
        }
    }
    for (int r = 0; r < 13; r++) {
        g.group[r] = -1;
        if (g.wild && r == DEUCE)
            continue;
        if (KindPay(g, r, 2) > 0)
            g.highs |= 1 << r;
    }
    // Groups in the order of heights, the lowest first.
    for (int h = 1; h <= 13; h++) {
        int r = h % 13;
        if (g.wild && r == DEUCE)
            continue;
        int to = 0;
        while (to < g.groups && !PayAlike(g, r, __builtin_ctz((unsigned)g.groupRanks[to])))
            to++;
        if (to == g.groups) {
            g.groupPays[to] = KindPay(g, r, 2) > 0;
            g.groups++;
        }
        g.group[r] = to;
        g.groupRanks[to] |= 1 << r;
    }
    for (int q = 0; q < g.groups; q++) {
        int r = __builtin_ctz((unsigned)g.groupRanks[q]);
        int low = INT_MAX;
        for (int k = 0; k < 13; k++)
            if (k != r && !(g.wild && k == DEUCE))
                low = std::min(low, KindPay(g, r, 4, k));
        for (int k = 0; k < 13; k++)
            if (k != r && !(g.wild && k == DEUCE) && KindPay(g, r, 4, k) > low)
                g.kickers[q] |= 1 << k;
    }
    return g;
}

// Each game's rules at each stake, found once: a chart's every hand reads them. A chart may be derived on a thread
// beside the game (advisor/chartprep) while the trainer reads a built one: the caches are locked, their entries
// never move once made, and a chart is published whole.
static std::mutex cacheLock;
static std::map<int, std::unique_ptr<GameInfo>> infoCache;

static const GameInfo& InfoOf(int game, int stake)
{
    int at = game * (MAX_BET + 1) + stake;
    std::lock_guard<std::mutex> hold(cacheLock);
    std::unique_ptr<GameInfo>& info = infoCache[at];
    if (!info)
        info = std::make_unique<GameInfo>(FindInfo(game, stake));
    return *info;
}

// ---- the patterns: a hold's description as a number (family, cards, and what the family tells apart) ----

enum Family {
    FAM_NONE,          // draw five
    FAM_MADE,          // five cards held: a = the Hand
    FAM_KIND,          // one rank held a times with the wild cards; b = its group, or ANY, PAYING, NOT_PAYING
    FAM_TWO_PAIR,      // b = the group of one of them, or ANY
    FAM_TRIPS_KICKER,  // three of a group with a kicker that makes its four pay more; b = the group
    FAM_WILD,          // wild cards only
    FAM_ROYAL,         // suited cards of a royal; mask: these ranks exactly, or 0 for any
    FAM_FLUSH_RUN,     // suited cards of a straight flush; a = in how many; b = high cards, or ANY
    FAM_FLUSH,         // suited cards; b = high cards, or ANY
    FAM_STRAIGHT,      // cards of a straight; a = in how many; b = high cards, or ANY
    FAM_CARDS,         // these ranks exactly (mask), suited (c = 1) or not; high cards and royal cards only
    FAM_HIGH,          // high cards only
};
static const int ANY = 31, PAYING = 30, NOT_PAYING = 29;
static const int ANY_WILD = 7;  // made with any number of wild cards

// fam 4 bits, wild cards 3, cards held 3, a 5, b 5, c 4, rank mask 13.
static long long Key(int fam, int wild, int n, int a = 0, int b = 0, int c = 0, int mask = 0)
{
    return fam | wild << 4 | n << 7 | a << 10 | b << 15 | c << 20 | (long long)mask << 24;
}

// The most patterns one hold fits.
static const int MAX_KEYS = 16;

// The patterns a hold fits, coarse to fine, into keys; their count.
static int HoldKeys(const GameInfo& g, const int ids[5], int hold, long long keys[MAX_KEYS])
{
    int n = Bits(hold);
    if (n == 0) {
        keys[0] = Key(FAM_NONE, 0, 0);
        return 1;
    }
    int wild = 0, count[13] = {}, ranks = 0, naturals = 0, suit = -1;
    for (int i = 0; i < 5; i++) {
        if (!(hold >> i & 1))
            continue;
        int r = RankOf(ids[i]);
        if (g.wild && r == DEUCE) {
            wild++;
            continue;
        }
        count[r]++;
        naturals++;
        ranks |= 1 << r;
        suit = suit == -1 || suit == SuitOf(ids[i]) ? SuitOf(ids[i]) : -2;
    }
    int k = 0;
    if (n == 5) {
        Hand h = ClassifyGame(ids, g.game);
        if (g.rules.pay[h] > 0) {
            keys[k++] = Key(FAM_MADE, g.wild ? ANY_WILD : 0, n, h);
            if (g.wild)
                keys[k++] = Key(FAM_MADE, wild, n, h);
        }
        return k;
    }
    if (naturals == 0) {
        keys[k++] = Key(FAM_WILD, wild, n);
        return k;
    }
    int most = 0, multiples = 0, singles = 0, multiple = -1, single = -1;
    for (int r = 0; r < 13; r++) {
        most = std::max(most, count[r]);
        if (count[r] >= 2) {
            multiples++;
            multiple = multiple < 0 || count[r] > count[multiple] ? r : multiple;
        }
        if (count[r] == 1)
            single = r, singles++;
    }
    if (most >= 2) {
        int q = g.group[multiple];
        if (multiples == 1 && singles == 0) {
            int kind = most + wild;
            if (wild > 0)
                keys[k++] = Key(FAM_KIND, ANY_WILD, n, kind, ANY);
            keys[k++] = Key(FAM_KIND, wild, n, kind, kind > 2 ? ANY : g.groupPays[q] ? PAYING : NOT_PAYING);
            if (g.groups > 2 || (kind > 2 && g.groups > 1))
                keys[k++] = Key(FAM_KIND, wild, n, kind, q);
        } else if (multiples == 2 && singles == 0 && most == 2 && wild == 0) {
            keys[k++] = Key(FAM_TWO_PAIR, 0, n, 0, ANY);
            if (g.groups > 2)
                for (int r = 0; r < 13; r++)
                    if (count[r] == 2 && (r == multiple || g.group[r] != q))
                        keys[k++] = Key(FAM_TWO_PAIR, 0, n, 0, g.group[r]);
        } else if (multiples == 1 && singles == 1 && most == 3 && wild == 0 && (g.kickers[q] >> single & 1)) {
            keys[k++] = Key(FAM_TRIPS_KICKER, 0, n, 0, q);
        }
        return k;
    }
    bool suited = suit >= 0;
    int highs = Bits(ranks & g.highs);
    // With wild deuces a run through the 2 needs a wild card in it: the ways count the runs the naturals can fill.
    auto within = [&](const std::vector<int>& runs) {
        int ways = 0;
        for (int run : runs)
            ways += (ranks & ~run) == 0 && (!g.wild || !(run >> DEUCE & 1));
        return ways;
    };
    if (suited && n >= 2 && within(g.royals) > 0) {
        keys[k++] = Key(FAM_ROYAL, wild, n, 0, ANY);
        // By how many straight flushes, the royal among them, the cards can still make at least: without high cards
        // to tell the draws apart (deuces wild), the ace's and the king's are the poorest.
        for (int t = 2; t <= within(g.royals) + within(g.flushRuns); t++)
            keys[k++] = Key(FAM_ROYAL, wild, n, t, ANY, 1);
        if (g.highs)
            keys[k++] = Key(FAM_ROYAL, wild, n, 0, highs);
        if (wild == 0 && n == 3)
            keys[k++] = Key(FAM_ROYAL, 0, n, 0, 0, 0, ranks);
    }
    // The runs through the 2 that a held wild card fills, when the naturals fit no other: the wheel's draws.
    auto wheel = [&](const std::vector<int>& runs) {
        bool fits = false;
        for (int run : runs)
            fits = fits || ((ranks & ~run) == 0 && wild > 0);
        return fits;
    };
    if (suited && n >= 3) {
        int ways = within(g.flushRuns);
        if (ways == 0 && g.wild && wheel(g.flushRuns))
            keys[k++] = Key(FAM_FLUSH_RUN, wild, n, 0, ANY);
        if (ways > 0) {
            keys[k++] = Key(FAM_FLUSH_RUN, wild, n, ways, ANY);
            if (g.highs)
                keys[k++] = Key(FAM_FLUSH_RUN, wild, n, ways, highs);
        }
        keys[k++] = Key(FAM_FLUSH, wild, n, 0, ANY);
        if (g.highs)
            keys[k++] = Key(FAM_FLUSH, wild, n, 0, highs);
    }
    if (n >= 3) {
        int ways = within(g.straights);
        if (ways > 0) {
            keys[k++] = Key(FAM_STRAIGHT, wild, n, ways, ANY);
            if (g.highs)
                keys[k++] = Key(FAM_STRAIGHT, wild, n, ways, highs);
        }
    }
    if (wild == 0 && n <= 4 && (ranks & ~(g.highs | g.royalRanks)) == 0) {
        if (n <= 3)
            keys[k++] = Key(FAM_CARDS, 0, n, 0, 0, suited && n >= 2, ranks);
        if ((ranks & ~g.highs) == 0)
            keys[k++] = Key(FAM_HIGH, 0, n);
    }
    return k;
}

// ---- names ----

static const char* const RANK_LETTER[13] = { "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K" };
static const char* const RANK_PLURAL[13] = { "aces", "2s", "3s",  "4s",    "5s",     "6s",   "7s",
                                             "8s",   "9s", "10s", "jacks", "queens", "kings" };
static const char* const RANK_ONE[13] = { "an ace", "a 2", "a 3",  "a 4",    "a 5",     "a 6",   "a 7",
                                          "an 8",   "a 9", "a 10", "a jack", "a queen", "a king" };
static const char* const COUNT_WORD[6] = { "no", "one", "two", "three", "four", "five" };

// Ranks by height: ace low when the set holds a 2, high otherwise.
static std::vector<int> RankOrder(int mask)
{
    bool aceLow = (mask & 1) && (mask >> DEUCE & 1);
    std::vector<int> order;
    for (int h = 1; h <= 13; h++) {
        int r = h % 13;
        if (mask >> r & 1)
            order.push_back(r);
    }
    if (aceLow && order.back() == 0) {
        order.pop_back();
        order.insert(order.begin(), 0);
    }
    return order;
}

static int Place(int r, bool aceLow)
{
    return aceLow && r == 0 ? 0 : Height(r);
}

// A set of ranks: "aces", "2s-4s", "jacks or better"; plural for a group of pairs, letters ("A-4") otherwise.
static std::string RankSet(int mask, bool plural)
{
    std::vector<int> order = RankOrder(mask);
    bool aceLow = order.size() > 1 && order[0] == 0;
    bool run = true;
    for (size_t i = 1; i < order.size(); i++)
        run = run && Place(order[i], aceLow) == Place(order[i - 1], aceLow) + 1;
    const char* const* word = plural ? RANK_PLURAL : RANK_LETTER;
    if (order.size() == 1)
        return word[order[0]];
    if (run && order.size() > 2 && order.back() == 0 && plural)
        return std::string(word[order[0]]) + " or better";
    if (run)
        return std::string(word[order[0]]) + "-" + word[order.back()];
    std::string s;
    for (size_t i = 0; i < order.size(); i++)
        s += (i ? "/" : "") + std::string(word[order[i]]);
    return s;
}

// The ranks held, highest first: "K-Q-J".
static std::string Letters(int mask)
{
    std::string s;
    for (int h = 13; h >= 1; h--)
        if (mask >> (h % 13) & 1)
            s += (s.empty() ? "" : "-") + std::string(RANK_LETTER[h % 13]);
    return s;
}

static std::string HighCards(int b)
{
    if (b == ANY)
        return "";
    if (b == 0)
        return ", no high card";
    return ", " + std::string(COUNT_WORD[b]) + (b == 1 ? " high card" : " high cards");
}

static std::string Ways(int ways)
{
    return ", " + std::string(COUNT_WORD[std::min(ways, 5)]) + (ways == 1 ? " way" : " ways");
}

static std::string KeyName(const GameInfo& g, long long key)
{
    int fam = key & 15, wild = key >> 4 & 7, n = key >> 7 & 7, a = key >> 10 & 31, b = key >> 15 & 31;
    int c = key >> 20 & 15, mask = (int)(key >> 24 & 8191);
    int naturals = wild == ANY_WILD ? n : n - wild;
    // With wild cards every line says how many it holds, but those made with any number.
    std::string with;
    if (wild == 0 && g.wild)
        with = ", no deuce";
    else if (wild == 1)
        with = " with a deuce";
    else if (wild > 1 && wild != ANY_WILD)
        with = " with " + std::string(COUNT_WORD[wild]) + " deuces";
    const GameRow& row = GameOf(g.game);
    auto group = [&](int q, bool plural) { return RankSet(g.groupRanks[q], plural); };
    switch (fam) {
    case FAM_NONE:
        return "draw five";
    case FAM_MADE: {
        std::string name = row.names[a] ? row.names[a] : "a made hand";
        if (a == HAND_HIGH_PAIR)
            name = "a paying pair";
        return "a dealt " + name + with;
    }
    case FAM_KIND: {
        static const char* const kinds[6] = { "", "", "pair", "three", "four", "five" };
        if (a == 2 && b == PAYING)
            return g.groups == 1 ? "a pair" : "a high pair";
        if (a == 2 && b == NOT_PAYING)
            return g.highs ? "a low pair" + with : "a pair" + with;
        if (a == 2)
            return "a pair of " + group(b, true) + with;
        if (b == ANY)
            return std::string(kinds[a]) + " of a kind" + with;
        return std::string(kinds[a]) + " " + group(b, true) + with;
    }
    case FAM_TWO_PAIR:
        return b == ANY ? "two pairs" : "two pairs, one of " + group(b, true);
    case FAM_TRIPS_KICKER:
        return "three " + group(b, true) + " with " + (g.kickers[b] & 1 ? "an " : "a ") + RankSet(g.kickers[b], false)
            + " kicker";
    case FAM_WILD:
        return wild == 1 ? "one deuce" : std::string(COUNT_WORD[wild]) + " deuces";
    case FAM_ROYAL:
        if (mask)
            return std::to_string(naturals) + " to a royal, " + Letters(mask) + with;
        if (naturals == 2 && wild == 0 && b == 2)
            return "2 suited high cards";
        if (naturals == 2 && wild == 0 && b == 1)
            return "2 to a royal with one high card";
        return std::to_string(naturals) + " to a royal" + with + (a ? Ways(a) : "") + (c ? " or more" : "")
            + HighCards(b);
    case FAM_FLUSH_RUN:
        if (n == 4 && wild == 0 && a <= 2)
            return std::string("4 to an ") + (a == 2 ? "outside" : "inside") + " straight flush" + with + HighCards(b);
        if (a == 0)
            return std::to_string(naturals) + " to a straight flush" + with + ", only through the 2";
        return std::to_string(naturals) + " to a straight flush" + with + Ways(a) + HighCards(b);
    case FAM_FLUSH:
        return std::to_string(naturals) + " to a flush" + with + HighCards(b);
    case FAM_STRAIGHT:
        if (n == 4 && wild == 0 && a <= 2)
            return std::string("4 to an ") + (a == 2 ? "outside" : "inside") + " straight" + with + HighCards(b);
        return std::to_string(naturals) + " to a straight" + with + Ways(a) + HighCards(b);
    case FAM_CARDS: {
        if (n == 1) {
            return std::string(RANK_ONE[__builtin_ctz((unsigned)mask)]) + " alone";
        }
        return std::string(c ? "suited " : "unsuited ") + Letters(mask);
    }
    case FAM_HIGH:
        return n == 1 ? "one high card" : std::string(COUNT_WORD[n]) + " high cards";
    }
    return "?";
}

// ---- every deal up to a change of suits, each weighted by the deals it stands for ----

// visit(cards, weight): cards are deck ids, rising; the solver's kinds of deal (advisor/solver's DealKinds).
template <class Visit> static void ForEachDealKind(Visit visit)
{
    for (const DealKind& kind : DealKinds()) {
        int ids[5];
        for (int i = 0; i < 5; i++)
            ids[i] = kind.cards[i] + 1;
        visit(ids, kind.weight);
    }
}

// The draws of every hold over one denominator: the least common multiple of C(47, 0..5).
static long long Common()
{
    long long common = 1, c = 1;
    for (int k = 1; k <= 5; k++) {
        c = c * (47 - k + 1) / k;
        common = std::lcm(common, c);
    }
    return common;
}

// A hold's height: its cards' heights, highest first, as one number (the higher cards compare higher).
static int HoldHeight(const int ids[5], int hold)
{
    int h[5] = {}, n = 0;
    for (int i = 0; i < 5; i++)
        if (hold >> i & 1) {
            int at = n++;
            for (int x = Height(RankOf(ids[i])); at > 0 && h[at - 1] < x; at--)
                h[at] = h[at - 1];
            h[at] = Height(RankOf(ids[i]));
        }
    int height = 0;
    for (int i = 0; i < 5; i++)
        height = height * 16 + h[i];
    return height;
}

// One deal's patterns: for each pattern its holds fit, the hold a player keeps by it (the higher cards; of two
// equally high, the one worth less, so that the chart's return is what any such player gets at least).
struct Entry {
    long long key;
    long long value;  // the hold's worth over Common()
    int hold;
    int height;
};

static int DealEntries(const GameInfo& g, const int ids[5], const long long value[32], Entry out[])
{
    int n = 0;
    for (int hold = 0; hold < 32; hold++) {
        long long keys[MAX_KEYS];
        int k = HoldKeys(g, ids, hold, keys);
        int height = HoldHeight(ids, hold);
        for (int i = 0; i < k; i++) {
            int at = 0;
            while (at < n && out[at].key != keys[i])
                at++;
            if (at == n)
                out[n++] = { keys[i], value[hold], hold, height };
            else if (height > out[at].height || (height == out[at].height && value[hold] < out[at].value))
                out[at] = { keys[i], value[hold], hold, height };
        }
    }
    return n;
}

// Perfect play's hold of values as BestHold chooses: the most worth, then the fewest cards, then the lower mask.
static int BestHoldOf(const long long value[32])
{
    int best = 0;
    for (int m = 1; m < 32; m++)
        if (value[m] > value[best] || (value[m] == value[best] && Bits(m) < Bits(best)))
            best = m;
    return best;
}

static void HoldValues(const int ids[5], const SolverRules& rules, long long common, long long value[32])
{
    HoldWorth worth[32];
    SolveHand(ids, rules, worth);
    for (int m = 0; m < 32; m++)
        value[m] = worth[m].paid * (common / worth[m].draws);
}

// ---- the order that loses least ----

namespace {

struct Deals {
    std::vector<int> weight;
    std::vector<int> start;  // each deal's entries: start[d] .. start[d + 1] - 1
    std::vector<int> pattern;
    std::vector<long long> value;
    std::vector<unsigned char> hold;
    std::vector<long long> best;  // perfect play's worth
    std::vector<unsigned char> bestHold;
    std::vector<unsigned char> cards;  // five deck ids a deal
};

struct Search {
    const Deals& deals;
    int patterns, none;                               // how many, and draw five's
    std::vector<int> line;                            // the live lines above draw five, top first
    std::vector<int> pos;                             // each pattern's line, draw five's is line.size(), DEAD below it
    std::vector<int> first, second;                   // each deal's two entries on the highest lines
    std::vector<std::vector<int>> in;                 // each pattern's entries
    long long penalty;                                // what a line must earn
    std::vector<std::pair<int, int>>* log = nullptr;  // when set, each move: the pattern and its line before (-1 none)
    int cap = INT_MAX;                                // lines above draw five no move may go past
    bool grow = true;                                 // whether a move may add a line
    static constexpr int DEAD = INT_MAX / 2;

    Search(const Deals& d, int count, int noneId)
        : deals(d)
        , patterns(count)
        , none(noneId)
        , pos(count, DEAD)
        , in(count)
    {
        for (size_t e = 0; e < d.pattern.size(); e++)
            in[d.pattern[e]].push_back((int)e);
        first.assign(d.weight.size(), -1);
        second.assign(d.weight.size(), -1);
    }

    int Pos(int e) const
    {
        return e < 0 ? DEAD : pos[deals.pattern[e]];
    }

    void Renumber()
    {
        std::fill(pos.begin(), pos.end(), DEAD);
        for (size_t i = 0; i < line.size(); i++)
            pos[line[i]] = (int)i;
        pos[none] = (int)line.size();
    }

    void Rank(int d)
    {
        int a = -1, b = -1;
        for (int e = deals.start[d]; e < deals.start[d + 1]; e++) {
            if (Pos(e) < Pos(a)) {
                b = a;
                a = e;
            } else if (Pos(e) < Pos(b)) {
                b = e;
            }
        }
        first[d] = a;
        second[d] = b;
    }

    void RankAll()
    {
        for (size_t d = 0; d < deals.weight.size(); d++)
            Rank((int)d);
    }

    int DealOf(int e) const
    {
        return (int)(std::upper_bound(deals.start.begin(), deals.start.end(), e) - deals.start.begin()) - 1;
    }

    bool Live(int p) const
    {
        return pos[p] < (int)line.size();
    }

    // What p earns on each line it could take (without it): gain[x] for line x; its best line into *to (-1: none
    // earns more than it costs), what it earns there less the penalty.
    long long Evaluate(int p, std::vector<long long>& gain, int* to, const std::vector<int>& dealOf) const
    {
        bool live = Live(p);
        int lines = (int)line.size() - live;  // draw five's line without p
        gain.assign(lines + 1, 0);
        for (int e : in[p]) {
            int d = dealOf[e];
            int other = first[d] == e ? second[d] : first[d];
            int at = Pos(other);
            if (live && at > pos[p])
                at--;
            if (at > lines)
                continue;
            gain[at] += deals.weight[d] * (deals.value[e] - deals.value[other]);
        }
        for (int x = lines - 1; x >= 0; x--)
            gain[x] += gain[x + 1];
        long long top = 0;
        *to = -1;
        for (int x = 0; x <= lines; x++)
            if (gain[x] - penalty > top) {
                top = gain[x] - penalty;
                *to = x;
            }
        return top;
    }

    // Puts p on line `to` (-1: below draw five).
    void Move(int p, int to, const std::vector<int>& dealOf)
    {
        if (log)
            log->push_back({ p, Live(p) ? pos[p] : -1 });
        if (Live(p))
            line.erase(line.begin() + pos[p]);
        if (to >= 0)
            line.insert(line.begin() + to, p);
        Renumber();
        for (int e : in[p])
            Rank(dealOf[e]);
    }

    // Moves p where it earns most; true when it moved.
    bool Improve(int p, std::vector<long long>& gain, const std::vector<int>& dealOf)
    {
        if (!Live(p) && (!grow || (int)line.size() >= cap))
            return false;
        int to;
        long long top = Evaluate(p, gain, &to, dealOf);
        long long now = Live(p) ? gain[pos[p]] - penalty : 0;
        if (top <= now)
            return false;
        Move(p, to, dealOf);
        return true;
    }
};

}  // namespace

StrategyChart BuildChart(int game, int stake, const std::atomic<bool>* stop)
{
    // Asked to stop, the derivation skips the rest of its work and returns an empty chart.
    auto stopped = [stop]() { return stop && stop->load(std::memory_order_relaxed); };
    const GameInfo& g = InfoOf(game, stake);
    PrepareSolver(g.rules);
    long long common = Common();

    Deals deals;
    std::vector<long long> keys;
    std::unordered_map<long long, int> ids;
    auto idOf = [&](long long key) {
        auto it = ids.find(key);
        if (it != ids.end())
            return it->second;
        ids.emplace(key, (int)keys.size());
        keys.push_back(key);
        return (int)keys.size() - 1;
    };
    int none = idOf(Key(FAM_NONE, 0, 0));
    deals.start.push_back(0);
    ForEachDealKind([&](const int cards[5], int weight) {
        if (stopped())
            return;
        long long value[32];
        HoldValues(cards, g.rules, common, value);
        int best = BestHoldOf(value);
        Entry entry[32 * MAX_KEYS];
        int n = DealEntries(g, cards, value, entry);
        deals.weight.push_back(weight);
        for (int i = 0; i < n; i++) {
            deals.pattern.push_back(idOf(entry[i].key));
            deals.value.push_back(entry[i].value);
            deals.hold.push_back((unsigned char)entry[i].hold);
        }
        deals.start.push_back((int)deals.pattern.size());
        deals.best.push_back(value[best]);
        deals.bestHold.push_back((unsigned char)best);
        for (int i = 0; i < 5; i++)
            deals.cards.push_back((unsigned char)cards[i]);
    });
    if (stopped())
        return StrategyChart{};
    int count = (int)keys.size();
    int dealCount = (int)deals.weight.size();

    // What every pair of patterns a deal offers together tells: which one perfect play prefers and by how much (for
    // a first order); whether one only ever comes with the other (the finer ways of saying it); and whether it holds
    // the same cards as the other nearly always (what the other could stand for on a chart).
    std::vector<long long> prefer((size_t)count * count, 0);
    std::vector<int> offered(count, 0), with((size_t)count * count, 0), same((size_t)count * count, 0);
    for (int d = 0; d < dealCount && !stopped(); d++)
        for (int e = deals.start[d]; e < deals.start[d + 1]; e++) {
            int p = deals.pattern[e];
            offered[p]++;
            for (int f = deals.start[d]; f < deals.start[d + 1]; f++) {
                size_t pq = (size_t)p * count + deals.pattern[f];
                prefer[pq] += deals.weight[d] * (deals.value[e] - deals.value[f]);
                with[pq]++;
                same[pq] += deals.hold[e] == deals.hold[f];
            }
        }
    if (stopped())
        return StrategyChart{};
    std::vector<std::vector<int>> inner(count), finer(count);
    for (int p = 0; p < count; p++)
        for (int q = 0; q < count; q++) {
            if (q == p || q == none)
                continue;
            if (with[(size_t)p * count + q] == offered[q])
                inner[p].push_back(q);
            if (10LL * same[(size_t)p * count + q] >= 9LL * offered[q])
                finer[p].push_back(q);
        }

    // A first order: each pattern in turn the one that loses least against those left.
    std::vector<long long> score(count, 0);
    for (int p = 0; p < count; p++)
        for (int q = 0; q < count; q++)
            score[p] += prefer[(size_t)p * count + q];
    std::vector<bool> placed(count, false);
    Search search(deals, count, none);
    for (int i = 0; i < count; i++) {
        int p = -1;
        for (int q = 0; q < count; q++)
            if (!placed[q] && (p < 0 || score[q] > score[p]))
                p = q;
        placed[p] = true;
        for (int q = 0; q < count; q++)
            score[q] -= prefer[(size_t)q * count + p];
        if (p == none)
            break;
        search.line.push_back(p);
    }
    search.Renumber();
    search.RankAll();

    std::vector<int> dealOf(deals.pattern.size());
    for (int d = 0; d < dealCount; d++)
        for (int e = deals.start[d]; e < deals.start[d + 1]; e++)
            dealOf[e] = d;
    long long den = 2598960LL * common * stake;
    search.penalty = den / 100 / 100000;  // a line must earn a thousandth of a percentage point
    std::vector<long long> gain;
    auto played = [&]() {
        long long total = 0;
        for (int d = 0; d < dealCount; d++)
            total += deals.weight[d] * deals.value[search.first[d]];
        return total;
    };
    auto worth = [&]() { return played() - search.penalty * (long long)search.line.size(); };

    // A change: apply() moves some patterns, then those of the group each move where they earn most (with grow
    // false, no line is added), and a line freed under the cap goes to whichever pattern earns most there. The moves
    // are logged, to take back.
    std::vector<std::pair<int, int>> moves;
    auto undo = [&]() {
        for (size_t i = moves.size(); i-- > 0;)
            search.Move(moves[i].first, moves[i].second, dealOf);
        moves.clear();
    };
    auto change = [&](auto apply, const std::vector<int>& group, bool grow) {
        moves.clear();
        search.log = &moves;
        search.grow = grow;
        apply();
        for (int sweep = 0; sweep < 3; sweep++) {
            bool moved = false;
            for (int q : group)
                moved = search.Improve(q, gain, dealOf) || moved;
            if (!moved)
                break;
        }
        if (grow && (int)search.line.size() < search.cap && search.cap < INT_MAX)
            for (int q = 0; q < count; q++)
                if (q != none && !search.Live(q))
                    search.Improve(q, gain, dealOf);
        search.grow = true;
        search.log = nullptr;
    };
    // Kept when the chart then plays better for its length.
    auto attempt = [&](auto apply, const std::vector<int>& group) {
        long long before = worth();
        change(apply, group, true);
        if (worth() > before && (int)search.line.size() <= search.cap)
            return true;
        undo();
        return false;
    };
    // A line giving way to the finer patterns it holds: how a coarse line standing above what should split it (4 to
    // an inside straight above a lone jack, for its deals with no high card) gets out of the way.
    std::vector<int> group;
    auto explode = [&](int p) {
        group.clear();
        for (int q : inner[p])
            if (!search.Live(q))
                group.push_back(q);
        group.push_back(p);
        return attempt(
            [&]() {
                for (int q : group)
                    search.Move(q, q == p ? -1 : search.pos[p], dealOf);
            },
            group);
    };
    // Finer lines giving way to a coarse pattern that holds them all, put above the highest of them: fewer lines to
    // learn. Its line, -1 when fewer than two such lines stand.
    auto merging = [&](int p) {
        group.clear();
        int top = INT_MAX;
        for (int q : finer[p])
            if (search.Live(q)) {
                group.push_back(q);
                top = std::min(top, search.pos[q]);
            }
        group.push_back(p);
        return group.size() < 3 ? -1 : top;
    };
    auto implode = [&](int p) {
        int top = merging(p);
        return top >= 0 && attempt([&]() { search.Move(p, top, dealOf); }, group);
    };
    // Each pattern moved where it earns most until none moves, then the splits and merges, until none helps.
    auto settle = [&]() {
        for (int sweep = 0; sweep < 60 && !stopped(); sweep++) {
            bool moved = false;
            for (int p = 0; p < count; p++)
                if (p != none)
                    moved = search.Improve(p, gain, dealOf) || moved;
            for (int p = 0; p < count && !moved; p++)
                if (p != none && search.Live(p))
                    moved = explode(p) || moved;
            for (int p = 0; p < count && !moved; p++)
                if (p != none && !search.Live(p))
                    moved = implode(p) || moved;
            if (!moved)
                break;
        }
    };

    // First as long a chart as earns its lines; then, while it is too long, the line or the merge that costs least
    // for each line it saves goes, the others moving after it; then the moves again, within the length.
    settle();
    while ((int)search.line.size() + 1 > MAX_LINES && !stopped()) {
        int cheapest = -1;
        long long least = 0;
        for (int p : search.line) {
            int to;
            search.Evaluate(p, gain, &to, dealOf);
            long long earns = gain[search.pos[p]];
            if (cheapest < 0 || earns < least)
                cheapest = p, least = earns;
        }
        int merge = -1;
        for (int p = 0; p < count; p++) {
            int top;
            if (p == none || search.Live(p) || (top = merging(p)) < 0)
                continue;
            long long before = played();
            long long lines = (long long)search.line.size();
            change([&]() { search.Move(p, top, dealOf); }, group, false);
            long long lost = before - played(), saved = lines - (long long)search.line.size();
            undo();
            if (saved > 0 && lost / saved < least) {
                merge = p;
                least = lost / saved;
            }
        }
        if (merge >= 0) {
            int top = merging(merge);
            change([&]() { search.Move(merge, top, dealOf); }, group, false);
        } else {
            search.Move(cheapest, -1, dealOf);
        }
        search.cap = (int)search.line.size();
        for (bool moved = true; moved && !stopped();) {
            moved = false;
            for (int p = 0; p < count; p++)
                if (p != none)
                    moved = search.Improve(p, gain, dealOf) || moved;
        }
    }
    settle();

    if (stopped())
        return StrategyChart{};

    // For reading, lines move up past others where no deal plays differently: the made hands by their pay, and with
    // wild cards the lines by the wild cards held.
    auto shown = [&](int p) {
        long long key = keys[p];
        int fam = key & 15, wild = key >> 4 & 7, a = key >> 10 & 31;
        int rank = fam == FAM_MADE ? 1000 + g.rules.pay[a] : 0;
        return g.wild ? (wild == ANY_WILD ? 5 : wild) * 10000 + rank : rank;
    };
    auto swapFree = [&](int p, int q) {  // p above q: the same worth with q above
        for (int e : search.in[p]) {
            int d = dealOf[e];
            if (search.first[d] != e)
                continue;
            for (int f = deals.start[d]; f < deals.start[d + 1]; f++)
                if (deals.pattern[f] == q && deals.value[f] != deals.value[e])
                    return false;
        }
        return true;
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i + 1 < search.line.size(); i++) {
            int p = search.line[i], q = search.line[i + 1];
            if (shown(q) > shown(p) && swapFree(p, q)) {
                std::swap(search.line[i], search.line[i + 1]);
                search.Renumber();
                for (int e : search.in[p])
                    search.Rank(dealOf[e]);
                moved = true;
            }
        }
    }

    // A line the moves left below one that takes all its deals goes.
    std::vector<bool> reaches(count, false);
    for (int d = 0; d < dealCount; d++)
        reaches[deals.pattern[search.first[d]]] = true;
    search.line.erase(std::remove_if(search.line.begin(), search.line.end(), [&](int p) { return !reaches[p]; }),
                      search.line.end());
    search.Renumber();
    search.RankAll();

    StrategyChart chart;
    chart.game = game;
    chart.stake = stake;
    chart.den = den;
    for (int p : search.line)
        chart.keys.push_back(keys[p]);
    chart.keys.push_back(keys[none]);
    for (long long key : chart.keys)
        chart.names.push_back(KeyName(g, key));
    int lines = (int)chart.keys.size();
    chart.reached.assign(lines, 0);
    chart.chartNum = chart.perfectNum = 0;

    // The exceptions, by the line played and the line (or pattern) perfect play's hold comes from.
    std::unordered_map<long long, ChartException> exceptions;
    for (int d = 0; d < dealCount; d++) {
        int e = search.first[d];
        int at = search.pos[deals.pattern[e]];
        long long w = deals.weight[d];
        chart.reached[at] += w;
        chart.chartNum += w * deals.value[e];
        chart.perfectNum += w * deals.best[d];
        long long lost = deals.best[d] - deals.value[e];
        if (lost == 0)
            continue;
        int better = -1, finest = -1;
        for (int f = deals.start[d]; f < deals.start[d + 1]; f++)
            if (deals.hold[f] == deals.bestHold[d] && deals.value[f] == deals.best[d]) {
                int p = search.pos[deals.pattern[f]];
                if (p < Search::DEAD && (better < 0 || p < better))
                    better = p;
                finest = deals.pattern[f];
            }
        long long group = (long long)at * 100000 + (better >= 0 ? better : 50000 + finest);
        ChartException& x = exceptions[group];
        if (x.deals == 0) {
            x.line = at;
            x.better = better;
            int ex[5];
            for (int i = 0; i < 5; i++)
                ex[i] = deals.cards[5 * d + i];
            if (better >= 0)
                x.holds = chart.names[better];
            else if (finest >= 0)
                x.holds = KeyName(g, keys[finest]);
            else {
                long long fk[MAX_KEYS];
                int k = HoldKeys(g, ex, deals.bestHold[d], fk);
                x.holds = k ? KeyName(g, fk[k - 1]) : "";
            }
            std::copy(ex, ex + 5, x.example);
            x.exampleHold = deals.bestHold[d];
        }
        x.deals += w;
        x.cost += w * lost;
    }
    for (auto& [group, x] : exceptions)
        chart.exceptions.push_back(x);
    std::sort(chart.exceptions.begin(), chart.exceptions.end(), [](const ChartException& a, const ChartException& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.line != b.line ? a.line < b.line : a.better < b.better;
    });
    if (chart.exceptions.size() > 8)
        chart.exceptions.resize(8);
    return chart;
}

int ChartHold(const StrategyChart& chart, const int ids[5], int* line)
{
    const GameInfo& g = InfoOf(chart.game, chart.stake);
    long long value[32];
    HoldValues(ids, g.rules, Common(), value);
    Entry entry[32 * MAX_KEYS];
    int n = DealEntries(g, ids, value, entry);
    int at = (int)chart.keys.size() - 1, hold = 0;
    for (int i = 0; i < n; i++) {
        int p = (int)(std::find(chart.keys.begin(), chart.keys.end(), entry[i].key) - chart.keys.begin());
        if (p < at) {
            at = p;
            hold = entry[i].hold;
        }
    }
    if (line)
        *line = at;
    return hold;
}

int HoldLine(const StrategyChart& chart, const int ids[5], int hold)
{
    const GameInfo& g = InfoOf(chart.game, chart.stake);
    long long keys[MAX_KEYS];
    int k = HoldKeys(g, ids, hold & 31, keys);
    int line = -1;
    for (int i = 0; i < k; i++) {
        int p = (int)(std::find(chart.keys.begin(), chart.keys.end(), keys[i]) - chart.keys.begin());
        if (p < (int)chart.keys.size() && (line < 0 || p < line))
            line = p;
    }
    return line;
}

// The charts derived in this run, by game and stake, and the games' volatilities.
static std::map<int, std::unique_ptr<StrategyChart>> chartCache;
static std::map<int, Volatility> volatilityCache;

const StrategyChart* BuiltChart(int game, int stake)
{
    std::lock_guard<std::mutex> hold(cacheLock);
    auto it = chartCache.find(game * (MAX_BET + 1) + stake);
    return it == chartCache.end() ? nullptr : it->second.get();
}

const StrategyChart* ChartOf(int game, int stake, const std::atomic<bool>* stop)
{
    if (const StrategyChart* built = BuiltChart(game, stake))
        return built;
    // derived unlocked: the trainer's look-ups go on meanwhile
    auto chart = std::make_unique<StrategyChart>(BuildChart(game, stake, stop));
    if (stop && stop->load(std::memory_order_relaxed))
        return nullptr;
    std::lock_guard<std::mutex> hold(cacheLock);
    std::unique_ptr<StrategyChart>& kept = chartCache[game * (MAX_BET + 1) + stake];
    if (!kept)
        kept = std::move(chart);
    return kept.get();
}

const StrategyChart& ChartOf(int game, int stake)
{
    return *ChartOf(game, stake, nullptr);
}

const Volatility* BuiltVolatility(int game)
{
    std::lock_guard<std::mutex> hold(cacheLock);
    auto it = volatilityCache.find(game);
    return it == volatilityCache.end() ? nullptr : &it->second;
}

const Volatility* VolatilityOf(int game, const std::atomic<bool>* stop)
{
    if (const Volatility* known = BuiltVolatility(game))
        return known;
    // Perfect play's final classes over every deal, as AnalyseGame counts them, a deal kind at a time so that a
    // stop is heard at once.
    SolverRules rules = GameRulesOf(game, MAX_BET);
    PrepareSolver(rules);
    long long common = Common();
    GameReturn result = {};
    ForEachDealKind([&](const int cards[5], int weight) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        HoldWorth worth[32];
        SolveHand(cards, rules, worth);
        const HoldWorth& best = worth[BestHold(worth)];
        long long scale = weight * (common / best.draws);
        for (int c = 0; c < HAND_COUNT; c++)
            result.classNum[c] += best.ends[c] * scale;
    });
    if (stop && stop->load(std::memory_order_relaxed))
        return nullptr;
    result.classDen = 2598960LL * common;
    Volatility v = GameVolatility(rules, result);
    std::lock_guard<std::mutex> hold(cacheLock);
    return &volatilityCache.emplace(game, v).first->second;
}

const Volatility& VolatilityOf(int game)
{
    return *VolatilityOf(game, nullptr);
}

std::vector<std::string> HoldPatterns(int game, const int ids[5], int hold)
{
    const GameInfo& g = InfoOf(game, MAX_BET);
    long long keys[MAX_KEYS];
    int k = HoldKeys(g, ids, hold & 31, keys);
    std::vector<std::string> names;
    names.reserve(k);
    for (int i = 0; i < k; i++)
        names.push_back(KeyName(g, keys[i]));
    return names;
}

// ---- the chart as text ----

// num / den as a percentage with seven places, rounded half up (long division: no wider integers needed).
static std::string Percent(long long num, long long den)
{
    long long q = num / den, r = num % den;
    for (int i = 0; i < 9; i++) {
        r *= 10;
        q = q * 10 + r / den;
        r %= den;
    }
    if (2 * r >= den)
        q++;
    char text[40];
    snprintf(text, sizeof(text), "%lld.%07lld", q / 10000000, q % 10000000);
    return text;
}

static std::string CardText(int id)
{
    static const char* const suits[4] = { "\u2666", "\u2665", "\u2660", "\u2663" };
    return std::string(RANK_LETTER[RankOf(id)]) + suits[SuitOf(id)];
}

std::string ChartText(const StrategyChart& chart)
{
    const GameRow& row = GameOf(chart.game);
    std::string out;
    char text[512];
    snprintf(text, sizeof(text), "Strategy chart: %s (%s), a stake of %d\n", row.name, row.key, chart.stake);
    out += text;
    out += "Rule: ";
    out += row.rule;
    out += "\n\nPlay the first line the dealt hand holds, and draw to it. Where two holds fit that line, keep the\n"
           "higher cards. \"Ways\": how many straights the cards can still make.\n\n";
    int lines = (int)chart.names.size();
    for (int i = 0; i < lines; i++) {
        snprintf(text, sizeof(text), "%3d  %s\n", i + 1, chart.names[i].c_str());
        out += text;
    }
    long long gap = chart.perfectNum - chart.chartNum;
    snprintf(text, sizeof(text),
             "\nReturn, exact over all 2598960 deals and every draw (credits paid per credit staked):\n"
             "  played by the chart: %s %%\n"
             "  perfect play:        %s %%\n"
             "  the chart gives away %s percentage points\n",
             Percent(chart.chartNum, chart.den).c_str(), Percent(chart.perfectNum, chart.den).c_str(),
             Percent(gap, chart.den).c_str());
    out += text;
    if (!chart.exceptions.empty())
        out += "\nThe exceptions that cost most (percentage points, of the 2598960 deals):\n";
    for (const ChartException& x : chart.exceptions) {
        std::string example, held;
        for (int i = 0; i < 5; i++) {
            example += (i ? " " : "") + CardText(x.example[i]);
            if (x.exampleHold >> i & 1)
                held += (held.empty() ? "" : " ") + CardText(x.example[i]);
        }
        std::string better = x.better >= 0 ? "line " + std::to_string(x.better + 1) + ", " + x.holds
            : x.holds.empty()              ? "a hold on no line"
                                           : x.holds + " (on no line)";
        snprintf(text, sizeof(text),
                 "  %s: line %d, %s, where perfect play holds %s (%lld deals),\n"
                 "      e.g. %s: hold %s\n",
                 Percent(x.cost, chart.den).c_str(), x.line + 1, chart.names[x.line].c_str(), better.c_str(), x.deals,
                 example.c_str(), held.empty() ? "nothing" : held.c_str());
        out += text;
    }
    return out;
}

// ---- volatility ----

std::string VolatilityText(const Volatility& v)
{
    char text[96];
    int n = snprintf(text, sizeof(text), "variance %.2f - deviation %.2f", v.variance, v.deviation);
    if (v.handsPerRoyal > 0)
        snprintf(text + n, sizeof(text) - n, " - 1 royal in %.0f hands", v.handsPerRoyal);
    return text;
}

Volatility GameVolatility(const SolverRules& rules, const GameReturn& result)
{
    long double mean = 0, square = 0;
    for (int c = 0; c < HAND_COUNT; c++) {
        long double p = (long double)result.classNum[c] / result.classDen;
        long double x = (long double)rules.pay[c] / rules.stake;
        mean += p * x;
        square += p * x * x;
    }
    Volatility v;
    v.variance = (double)(square - mean * mean);
    v.deviation = std::sqrt(v.variance);
    v.royalChance = (double)((long double)result.classNum[HAND_ROYAL_FLUSH] / result.classDen);
    v.handsPerRoyal = v.royalChance > 0 ? 1 / v.royalChance : 0;
    return v;
}
