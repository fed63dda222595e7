// Perfect play: the exact worth of every hold of a dealt hand, and the game's return when every hand is played best.
#include "advisor/solver.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/settings.h"
#include "rules/evaluate.h"

// Cards inside the solver are 0..51 (deck id - 1); a set of cards is known by its colex rank,
// the sum of binom[x_i][i + 1] over its cards in rising order, which numbers the k-sets 0..C(52, k) - 1.
static long long binom[53][6];

// How many five-card hands of each class hold a given set of up to four cards, per way of classifying (RulesKey):
// four cards in one byte (at most 48 hands), fewer in words. Five cards need no table: the hand is its class.
// The classes are numbered within each way of classifying (0..classes-1): a game has fewer than HAND_COUNT. The
// tables hold a game's own classes; the counts of a hand's holds leave room for CLASS_SLOTS of them (the rest 0),
// so that the loops over them have one length.
constexpr int CLASS_SLOTS = 16;
struct DrawCounts {
    bool ready = false;
    int classes = 0;                  // how many classes the hands of this way of classifying fall in
    int hand[HAND_COUNT];             // the Hand of each class number
    int number[HAND_COUNT];           // the class number of each Hand that occurs
    std::vector<unsigned char> four;  // [rank of the 4-set * classes + class]
    std::vector<int> fewer[4];        // [k][rank of the k-set * classes + class], k = 0..3
};
static DrawCounts counts[2 * 3 * 2];

// The tables a rule set reads: one per way of classifying (straights, fours, wild deuces), shared by its stakes.
static int RulesKey(bool everyRun, int fours, bool deucesWild)
{
    return (int)everyRun + 2 * (fours + 3 * (int)deucesWild);
}

static int RulesKey(const SolverRules& rules)
{
    return RulesKey(rules.everyRun, rules.fours, rules.deucesWild);
}

static Hand Classify(const int ids[5], int key)
{
    return ClassifyWith(ids, key % 2, key / 2 % 3, key / 6);
}

// The rank of a deuce among 0..12 (the ace is 0).
static const int DEUCE = 1;

static void FillBinomials()
{
    for (int n = 0; n <= 52; n++) {
        binom[n][0] = 1;
        for (int k = 1; k <= 5; k++)
            binom[n][k] = n == 0 ? 0 : binom[n - 1][k - 1] + binom[n - 1][k];
    }
}

// The k-sets below five cards come from the (k+1)-sets: a hand holding a k-set holds it together with 5 - k
// of its other cards, so summing over the added card counts each hand 5 - k times.
static void DeriveFewer(DrawCounts& t, int k)
{
    std::vector<int>& out = t.fewer[k];
    const int nc = t.classes;
    out.assign(binom[52][k] * nc, 0);
    int x[4] = { 0, 1, 2, 3 };
    for (long long n = 0; n < binom[52][k]; n++) {
        long long rank = 0;
        for (int i = 0; i < k; i++)
            rank += binom[x[i]][i + 1];
        long long sum[HAND_COUNT] = {};
        int p = 0;  // cards of the set below y
        for (int y = 0; y < 52; y++) {
            if (p < k && x[p] == y) {
                p++;
                continue;
            }
            long long up = binom[y][p + 1];
            for (int i = 0; i < k; i++)
                up += binom[x[i]][i < p ? i + 1 : i + 2];
            for (int c = 0; c < nc; c++)
                sum[c] += k == 3 ? t.four[up * nc + c] : t.fewer[k + 1][up * nc + c];
        }
        for (int c = 0; c < nc; c++)
            out[rank * nc + c] = (int)(sum[c] / (5 - k));
        // The next k-set in colex order.
        int i = 0;
        while (i + 1 < k && x[i] + 1 == x[i + 1]) {
            x[i] = i;
            i++;
        }
        if (k > 0)
            x[i]++;
    }
}

// The evaluation reads only the ranks and whether all five share a suit (with wild deuces: whether all but the
// deuces do), so the class of every hand is known from one hand of each kind of ranks (a multiset of five of the
// 13, numbered by its stars-and-bars set within 0..16), suited or not. Five cards of one rank never occur; a suited
// hand needs its cards (but the wild ones) of different ranks.
static int rankClass[6188][2];

static int RanksIndex(const int ranks[5])  // ranks 0..12, rising
{
    int index = 0;
    for (int i = 0; i < 5; i++)
        index += (int)binom[ranks[i] + i][i + 1];
    return index;
}

// The class number of a Hand, numbering it when it is new.
static int Number(DrawCounts& t, Hand h)
{
    if (t.number[h] < 0 && t.classes < CLASS_SLOTS) {
        t.number[h] = t.classes;
        t.hand[t.classes++] = h;
    }
    return t.number[h];
}

static void FillRankClasses(int key, DrawCounts& t)
{
    bool wild = key / 6;
    int r[5];
    for (r[0] = 0; r[0] < 13; r[0]++)
        for (r[1] = r[0]; r[1] < 13; r[1]++)
            for (r[2] = r[1]; r[2] < 13; r[2]++)
                for (r[3] = r[2]; r[3] < 13; r[3]++)
                    for (r[4] = r[3]; r[4] < 13; r[4]++) {
                        if (r[0] == r[4])
                            continue;
                        // Equal ranks take suits 0, 1, 2, 3 in turn; all different (but the wild cards), the first
                        // card that is not wild moves to another suit.
                        int ids[5], repeats = 0, first = -1;
                        for (int i = 0; i < 5; i++) {
                            int suit = 0;
                            while (i - suit - 1 >= 0 && r[i - suit - 1] == r[i])
                                suit++;
                            bool wildCard = wild && r[i] == DEUCE;
                            if (!wildCard) {
                                repeats += suit;
                                if (first < 0)
                                    first = i;
                            }
                            ids[i] = suit * 13 + r[i] + 1;
                        }
                        int index = RanksIndex(r);
                        rankClass[index][1] = rankClass[index][0] = 0;
                        if (repeats == 0) {
                            rankClass[index][1] = Number(t, Classify(ids, key));
                            ids[first] += 13;
                        }
                        rankClass[index][0] = Number(t, Classify(ids, key));
                    }
}

static void PrepareKey(int key)
{
    DrawCounts& t = counts[key];
    if (t.ready)
        return;
    bool wild = key / 6;
    FillBinomials();
    t.classes = 0;
    std::fill(t.number, t.number + HAND_COUNT, -1);
    FillRankClasses(key, t);
    const int n = t.classes;

    // Each four cards make a hand with any of the 48 others: by its rank, and whether it keeps a suited four suited.
    t.four.assign(binom[52][4] * n, 0);
    int x[4];
    for (x[3] = 3; x[3] < 52; x[3]++)
        for (x[2] = 2; x[2] < x[3]; x[2]++)
            for (x[1] = 1; x[1] < x[2]; x[1]++)
                for (x[0] = 0; x[0] < x[1]; x[0]++) {
                    long long rank = binom[x[0]][1] + binom[x[1]][2] + binom[x[2]][3] + binom[x[3]][4];
                    unsigned char* out = &t.four[rank * n];
                    int held[13] = {};
                    for (int i = 0; i < 4; i++)
                        held[x[i] % 13]++;
                    // The one suit of the four's cards that are not wild: -1 for none (four deuces), -2 for two.
                    int suit = -1;
                    for (int i = 0; i < 4; i++)
                        if (!(wild && x[i] % 13 == DEUCE))
                            suit = suit == -1 || suit == x[i] / 13 ? x[i] / 13 : -2;
                    int fourRanks[4], n4 = 0;
                    for (int q = 0; q < 13; q++)
                        for (int c = 0; c < held[q]; c++)
                            fourRanks[n4++] = q;
                    for (int r = 0; r < 13; r++) {
                        int free = 4 - held[r];
                        if (free == 0)
                            continue;
                        // The four's ranks, rising, with r put in its place.
                        int ranks[5], at = 0;
                        while (at < 4 && fourRanks[at] < r) {
                            ranks[at] = fourRanks[at];
                            at++;
                        }
                        ranks[at] = r;
                        for (; at < 4; at++)
                            ranks[at + 1] = fourRanks[at];
                        int index = RanksIndex(ranks);
                        // The added cards that keep the five suited: the one of the four's suit, or any wild one.
                        int stays = 0;
                        if (suit == -1 || (suit >= 0 && wild && r == DEUCE))
                            stays = free;
                        else if (suit >= 0)
                            stays = held[r] == 0;
                        out[rankClass[index][1]] += stays;
                        out[rankClass[index][0]] += free - stays;
                    }
                }
    for (int k = 3; k >= 0; k--)
        DeriveFewer(t, k);
    t.ready = true;
}

void PrepareSolver(bool everyRun)
{
    PrepareKey(RulesKey(everyRun, FOURS_PLAIN, false));
}

void PrepareSolver(const SolverRules& rules)
{
    PrepareKey(RulesKey(rules));
}

// For five different cards in rising order: count[m][c] = the draws to hold m (bit i for cards[i]) that end in
// class number c (of counts[key]). The hands holding a set are counted by the tables; inclusion-exclusion over the cards thrown away
// removes those that hold a discarded card again (a superset Moebius transform over the 32 holds).
static void CountDraws(const int cards[5], int key, int count[32][CLASS_SLOTS])
{
    const DrawCounts& t = counts[key];
    const int n = t.classes;
    for (int m = 0; m < 31; m++) {
        long long rank = 0;
        int k = 0;
        for (int i = 0; i < 5; i++)
            if (m & (1 << i)) {
                k++;
                rank += binom[cards[i]][k];
            }
        for (int c = 0; c < CLASS_SLOTS; c++)
            count[m][c] = c >= n ? 0 : k == 4 ? t.four[rank * n + c] : t.fewer[k][rank * n + c];
    }
    int ids[5] = { cards[0] + 1, cards[1] + 1, cards[2] + 1, cards[3] + 1, cards[4] + 1 };
    std::fill(count[31], count[31] + CLASS_SLOTS, 0);
    count[31][t.number[Classify(ids, key)]] = 1;

    for (int bit = 1; bit < 32; bit <<= 1)
        for (int m = 0; m < 32; m++)
            if (!(m & bit))
                for (int c = 0; c < CLASS_SLOTS; c++)
                    count[m][c] -= count[m | bit][c];
}

static HoldWorth Worth(const int count[CLASS_SLOTS], int held, const SolverRules& rules, const DrawCounts& t)
{
    HoldWorth w = { 0, binom[47][5 - held], 0, {} };
    for (int c = 0; c < t.classes; c++) {
        w.paid += (long long)rules.pay[t.hand[c]] * count[c];
        w.ends[t.hand[c]] = count[c];
    }
    w.ev = (double)w.paid / w.draws;
    return w;
}

// Cards held by a hold mask.
static int Held(int m)
{
    int n = 0;
    for (; m; m &= m - 1)
        n++;
    return n;
}

// True when hold a is worth strictly more than hold b.
static bool Better(const HoldWorth& a, const HoldWorth& b)
{
    return a.paid * b.draws > b.paid * a.draws;
}

SolverRules GameRulesOf(int game, int stake)
{
    const GameRow& g = GameOf(game);
    SolverRules r = { g.everyRun, stake, {}, g.fours, g.deucesWild };
    for (int c = 0; c < HAND_COUNT; c++)
        r.pay[c] = GamePay(game, Hand(c), stake);
    return r;
}

SolverRules GameRules(int stake)
{
    return GameRulesOf(settings.game, stake);
}

void SolveHand(const int ids[5], const SolverRules& rules, HoldWorth worth[32])
{
    PrepareSolver(rules);
    int place[5] = { 0, 1, 2, 3, 4 };
    std::sort(place, place + 5, [&](int a, int b) { return ids[a] < ids[b]; });
    int cards[5];
    for (int i = 0; i < 5; i++)
        cards[i] = ids[place[i]] - 1;
    // Five different dealt cards or nothing: a hand that is not would index the tables out of range.
    bool dealt = cards[0] >= 0 && cards[4] < 52;
    for (int i = 1; i < 5; i++)
        dealt = dealt && cards[i - 1] != cards[i];
    if (!dealt) {
        for (int m = 0; m < 32; m++)
            worth[m] = { 0, binom[47][5 - Held(m)], 0, {} };
        return;
    }

    int count[32][CLASS_SLOTS];
    CountDraws(cards, RulesKey(rules), count);
    for (int m = 0; m < 32; m++) {
        int hold = 0;
        for (int i = 0; i < 5; i++)
            if (m & (1 << i))
                hold |= 1 << place[i];
        worth[hold] = Worth(count[m], Held(m), rules, counts[RulesKey(rules)]);
    }
}

int BestHold(const HoldWorth worth[32])
{
    int best = 0;
    for (int m = 1; m < 32; m++)
        if (Better(worth[m], worth[best]) || (!Better(worth[best], worth[m]) && Held(m) < Held(best)))
            best = m;
    return best;
}

int BestHoldAt(const int ids[5], int stake)
{
    HoldWorth worth[32];
    SolveHand(ids, GameRules(stake), worth);
    return BestHold(worth);
}

HoldWorth HoldWorthAt(const int ids[5], int stake, int hold)
{
    HoldWorth worth[32];
    SolveHand(ids, GameRules(stake), worth);
    return worth[hold & 31];
}

// ---- the whole game ----

// The ranks in each of the four suits, as 13-bit masks. Suits holding the same number of cards take their masks in
// falling order, so each kind of deal comes once.
std::vector<DealKind> DealKinds()
{
    std::vector<int> masks[6];
    for (int m = 0; m < (1 << 13); m++)
        if (Held(m) <= 5)
            masks[Held(m)].push_back(m);

    static const int shapes[6][4] = {
        { 5, 0, 0, 0 }, { 4, 1, 0, 0 }, { 3, 2, 0, 0 }, { 3, 1, 1, 0 }, { 2, 2, 1, 0 }, { 2, 1, 1, 1 },
    };
    std::vector<DealKind> kinds;
    kinds.reserve(134459);
    for (auto& shape : shapes) {
        int pick[4] = {};
        // An odometer over the four suits' masks; a suit with as many cards as the one before stays at or below it.
        for (;;) {
            int m[4];
            for (int s = 0; s < 4; s++)
                m[s] = masks[shape[s]][pick[s]];
            DealKind kind = {};
            int n = 0;
            for (int s = 0; s < 4; s++)
                for (int r = 0; r < 13; r++)
                    if (m[s] & (1 << r))
                        kind.cards[n++] = s * 13 + r;
            std::sort(kind.cards, kind.cards + 5);
            int same = 1;
            int orders = 24;
            for (int s = 1; s < 4; s++) {
                same = m[s] == m[s - 1] ? same + 1 : 1;
                orders /= same;
            }
            kind.weight = orders;
            kinds.push_back(kind);

            int s = 3;
            for (; s >= 0; s--) {
                int limit = s > 0 && shape[s] == shape[s - 1] ? pick[s - 1] : (int)masks[shape[s]].size() - 1;
                if (pick[s] < limit) {
                    pick[s]++;
                    for (int u = s + 1; u < 4; u++)
                        pick[u] = 0;
                    break;
                }
            }
            if (s < 0)
                break;
        }
    }
    return kinds;
}

void AnalyseGame(const SolverRules rules[], int count, GameReturn out[], void (*progress)(int done, int total))
{
    std::vector<DealKind> kinds = DealKinds();
    int total = (int)kinds.size();
    if (progress)
        progress(0, total);
    for (int r = 0; r < count; r++)
        PrepareSolver(rules[r]);

    // Every hold's probability is put over one denominator: the least common multiple of C(47, 0..5).
    long long common = 1;
    for (int k = 0; k <= 5; k++)
        common = std::lcm(common, binom[47][k]);

    // Each rule set's pay by class number.
    std::vector<std::vector<int>> pays(count);
    for (int r = 0; r < count; r++) {
        const DrawCounts& t = counts[RulesKey(rules[r])];
        pays[r].assign(CLASS_SLOTS, 0);
        for (int c = 0; c < t.classes; c++)
            pays[r][c] = rules[r].pay[t.hand[c]];
    }

    std::vector<long long> paid(count, 0);
    std::vector<std::vector<long long>> classes(count, std::vector<long long>(HAND_COUNT, 0));
    // One pass over the deals per way of classifying, each reading only its own draw counts while they are warm.
    std::vector<int> keys;
    for (int r = 0; r < count; r++)
        if (std::find(keys.begin(), keys.end(), RulesKey(rules[r])) == keys.end())
            keys.push_back(RulesKey(rules[r]));
    int passes = (int)keys.size();
    int draws[32][CLASS_SLOTS];
    for (int p = 0; p < passes; p++) {
        int run = keys[p];
        const DrawCounts& t = counts[run];
        for (int i = 0; i < total; i++) {
            const DealKind& kind = kinds[i];
            CountDraws(kind.cards, run, draws);
            for (int r = 0; r < count; r++) {
                if (RulesKey(rules[r]) != run)
                    continue;
                // BestHold's choice, on the credits alone: the classes are counted for the best hold only.
                const int* pay = pays[r].data();
                long long bestPaid = -1, bestDraws = 1;
                int best = 0;
                for (int m = 0; m < 32; m++) {
                    // Holding a card leaves at most C(47, 4) draws, each paying at most 4000: a 32-bit sum.
                    long long sum = 0;
                    if (m == 0) {
                        for (int c = 0; c < CLASS_SLOTS; c++)
                            sum += (long long)pay[c] * draws[m][c];
                    } else {
                        int small = 0;
                        for (int c = 0; c < CLASS_SLOTS; c++)
                            small += pay[c] * draws[m][c];
                        sum = small;
                    }
                    long long n = binom[47][5 - Held(m)];
                    long long more = sum * bestDraws - bestPaid * n;
                    if (bestPaid < 0 || more > 0 || (more == 0 && Held(m) < Held(best))) {
                        bestPaid = sum;
                        bestDraws = n;
                        best = m;
                    }
                }
                long long scale = kind.weight * (common / bestDraws);
                paid[r] += bestPaid * scale;
                for (int c = 0; c < t.classes; c++)
                    classes[r][t.hand[c]] += draws[best][c] * scale;
            }
            if (progress && (i + 1) % 4096 == 0)
                progress((int)(((long long)p * total + i + 1) / passes), total);
        }
    }
    if (progress)
        progress(total, total);

    for (int r = 0; r < count; r++) {
        long long den = binom[52][5] * common;
        long long staked = den * rules[r].stake;
        long long g = std::gcd(paid[r], staked);
        out[r].num = paid[r] / g;
        out[r].den = staked / g;
        for (int c = 0; c < HAND_COUNT; c++)
            out[r].classNum[c] = classes[r][c];
        out[r].classDen = den;
    }
}
