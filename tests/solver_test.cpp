// The solver: its evaluation is the game's, its counts are those of every draw, and its whole-game figures are exact.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "every_draw.h"
#include "tablescreen/play.h"

extern char** environ;

namespace {

// Suits: D diamonds, H hearts, S spades, C clubs. A card is its deck id.
enum { D = 1, H, S, C };
int Id(int rank, int suit) { return (suit - 1) * 13 + rank; }

long long Choose(int n, int k)
{
    long long r = 1;
    for (int i = 0; i < k; i++)
        r = r * (n - i) / (i + 1);
    return r;
}

// Colex rank of five deck ids in rising order: numbers the 2,598,960 hands.
struct Ranker {
    long long binom[53][6];
    Ranker()
    {
        for (int n = 0; n < 53; n++)
            for (int k = 0; k < 6; k++)
                binom[n][k] = Choose(n - 1, k);
    }
    long long operator()(const int ids[5]) const
    {
        return binom[ids[0]][1] + binom[ids[1]][2] + binom[ids[2]][3] + binom[ids[3]][4] + binom[ids[4]][5];
    }
};
const Ranker Rank5;

class Solver : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundObserver = nullptr;
        InitGAME();  // the rank and suit tables
    }
};

// The solver's view of a hand (class and pay) is what the game pays and says, for every hand, at every stake.
// It also leans on the evaluation reading nothing but the ranks and whether the suits are all one: checked here,
// as is the usual-rules switch, which must change straights and straight flushes only.
TEST_F(Solver, ClassAndPayAreTheGamesOverEveryHand)
{
    const int message[HAND_COUNT] = { MSG_NOTHING, MSG_PAIR, MSG_TWO_PAIRS, MSG_THREE_OF_A_KIND, MSG_STRAIGHT,
        MSG_FLUSH, MSG_FULL_HOUSE, MSG_FOUR_OF_A_KIND, MSG_STRAIGHT_FLUSH, MSG_ROYAL_FLUSH };
    long n = 0, wrong = 0, moved = 0, usual[HAND_COUNT] = {};
    ForEveryHand([&](const int* ids) {
        int cls = ClassifyHand(ids, false);
        int stake = 1 + n++ % MAX_BET;
        for (int i = 1; i <= 5; i++)
            cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        credits = 0;
        bet = stake;
        TestBoard();
        if (creditwon != GamePay(GAME_MARVOLET, Hand(cls), stake) || showtextID != message[cls])
            wrong++;

        // The same ranks in other suits, all in one only when they were.
        auto oneSuit = [](const int* h) {
            return std::all_of(h, h + 5, [&](int id) { return cardCOLOR[id] == cardCOLOR[h[0]]; });
        };
        int other[5];
        for (int i = 0; i < 5; i++)
            other[i] = Id(cardKIND[ids[i]], oneSuit(ids) ? 5 - cardCOLOR[ids[0]] : (cardCOLOR[ids[i]] + i) % 4 + 1);
        std::sort(other, other + 5);
        bool distinct = std::adjacent_find(other, other + 5) == other + 5;
        if (distinct && oneSuit(other) == oneSuit(ids) && ClassifyHand(other, false) != cls)
            moved++;

        int run = ClassifyHand(ids, true);
        usual[run]++;
        bool runOnly = (cls == HAND_NOTHING && run == HAND_STRAIGHT)
            || (cls == HAND_FLUSH && run == HAND_STRAIGHT_FLUSH);
        if (run != cls && !runOnly)
            wrong++;
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(moved, 0) << "hands whose class changed with their suits";
    // The usual counts: every run of five a straight, every suited one a straight flush.
    EXPECT_EQ(usual[HAND_STRAIGHT], 10200);
    EXPECT_EQ(usual[HAND_FLUSH], 5108);
    EXPECT_EQ(usual[HAND_STRAIGHT_FLUSH], 36);
    EXPECT_EQ(usual[HAND_ROYAL_FLUSH], 4);
}

// The brute force: every hold, every draw from the 47 unseen cards, each final hand's class looked up.
struct Enumeration {
    std::vector<unsigned char> classOf;  // by Rank5, from the game's classifier

    explicit Enumeration(bool everyRun) : classOf(2598960)
    {
        ForEveryHand([&](const int* ids) { classOf[Rank5(ids)] = (unsigned char)ClassifyHand(ids, everyRun); });
    }

    HoldWorth Hold(const int ids[5], int hold, const SolverRules& rules) const
    {
        HoldWorth w = {};
        ForEveryDraw(ids, hold, [&](const int* hand) {
            int cls = classOf[Rank5(hand)];
            w.paid += rules.pay[cls];
            w.ends[cls]++;
            w.draws++;
        });
        return w;
    }
};

int HandsToEnumerate()
{
    const char* n = getenv("MARVOLET_SOLVER_HANDS");
    return n && atoi(n) > 0 ? atoi(n) : 40;
}

// Every hold of chosen and random hands, in place order, against the enumeration: the same credits over the same
// number of draws, and the same best hold (ties to fewer cards, then the lower mask).
TEST_F(Solver, EqualsTheEnumerationOfEveryDraw)
{
    Enumeration plain(false);
    std::vector<std::vector<int>> hands = {
        { Id(10, H), Id(1, H), Id(12, H), Id(13, H), Id(11, H) },  // royal
        { Id(10, S), Id(1, S), Id(12, S), Id(13, S), Id(11, D) },  // four to it
        { Id(4, C), Id(2, C), Id(1, C), Id(5, C), Id(3, C) },      // ace-to-five suited
        { Id(9, D), Id(8, H), Id(7, S), Id(6, C), Id(2, D) },      // a run that is no straight here
        { Id(1, D), Id(1, H), Id(13, S), Id(1, S), Id(1, C) },     // four aces
        { Id(11, D), Id(3, H), Id(11, S), Id(7, C), Id(9, D) },    // jacks
        { Id(2, D), Id(4, H), Id(7, S), Id(9, C), Id(12, D) },     // nothing much
    };
    std::mt19937 random(15);
    int deck[52];
    for (int i = 0; i < 52; i++)
        deck[i] = i + 1;
    for (int n = HandsToEnumerate(); n > 0; n--) {
        std::shuffle(deck, deck + 52, random);
        hands.push_back(std::vector<int>(deck, deck + 5));
    }

    for (size_t h = 0; h < hands.size(); h++) {
        const int* ids = hands[h].data();
        SolverRules rules = GameRules(h % 2 ? 1 : MAX_BET);
        SCOPED_TRACE(::testing::Message() << "hand " << h << ": " << ids[0] << " " << ids[1] << " " << ids[2] << " "
                                          << ids[3] << " " << ids[4] << " at stake " << rules.stake);
        HoldWorth solved[32], counted[32];
        SolveHand(ids, rules, solved);
        int best = 0;
        for (int m = 0; m < 32; m++) {
            counted[m] = plain.Hold(ids, m, rules);
            ASSERT_EQ(solved[m].paid, counted[m].paid) << "hold " << m;
            ASSERT_EQ(solved[m].draws, counted[m].draws) << "hold " << m;
            for (int c = 0; c < HAND_COUNT; c++)
                ASSERT_EQ(solved[m].ends[c], counted[m].ends[c]) << "hold " << m << ", class " << c;
            EXPECT_DOUBLE_EQ(solved[m].ev, (double)counted[m].paid / counted[m].draws);
            long long more = counted[m].paid * counted[best].draws - counted[best].paid * counted[m].draws;
            if (more > 0 || (more == 0 && __builtin_popcount(m) < __builtin_popcount(best)))
                best = m;
        }
        EXPECT_EQ(BestHold(solved), best);
        EXPECT_EQ(BestHoldAt(ids, rules.stake), best);
    }
}

// What a hint would set: the places of the best hold, ties to fewer cards; a hand that is not five cards is worth 0.
TEST_F(Solver, BestHoldPlacesTiesAndBadHands)
{
    struct Case {
        const char* name;
        int ids[5];
        int stake;
        int hold;
    } cases[] = {
        { "royal, shuffled", { Id(12, D), Id(1, D), Id(10, D), Id(13, D), Id(11, D) }, 5, 31 },
        { "four aces keep no kicker (25 either way)", { Id(1, D), Id(1, H), Id(13, S), Id(1, S), Id(1, C) }, 1, 27 },
        { "jacks at places 2 and 5", { Id(3, C), Id(11, H), Id(8, D), Id(6, S), Id(11, S) }, 3, 18 },
        { "full house stands", { Id(5, D), Id(2, C), Id(5, H), Id(2, D), Id(5, S) }, 2, 31 },
        { "four to the royal before a pair of jacks", { Id(11, C), Id(12, S), Id(1, S), Id(11, S), Id(13, S) }, 5, 30 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BestHoldAt(c.ids, c.stake), c.hold);
        HoldWorth best = HoldWorthAt(c.ids, c.stake, c.hold);
        HoldWorth all = HoldWorthAt(c.ids, c.stake, 31);
        EXPECT_GE(best.paid * all.draws, all.paid * best.draws);
    }

    // Equal worths over different denominators: the fewer cards, then the lower mask.
    HoldWorth w[32];
    for (int m = 0; m < 32; m++)
        w[m] = { 0, Choose(47, 5 - __builtin_popcount(m)), 0, {} };
    w[6] = { 2 * 1081, 1081, 2, {} };
    w[4] = { 2 * 47, 47, 2, {} };
    w[2] = { 2 * 47, 47, 2, {} };
    EXPECT_EQ(BestHold(w), 2);

    // Not a hand: no hold is worth anything, and nothing is read out of range.
    int notDealt[][5] = { { 1, 2, 3, 4, 0 }, { 1, 2, 3, 4, 53 }, { 7, 2, 3, 7, 5 }, { -199, 1, 2, 3, 4 } };
    for (auto& ids : notDealt) {
        SolveHand(ids, GameRules(1), w);
        for (int m = 0; m < 32; m++)
            EXPECT_EQ(w[m].paid, 0);
        EXPECT_EQ(BestHold(w), 0);
    }
}

// The usual rules and pay table give the published return of perfect play, to the fraction.
TEST_F(Solver, UsualRulesGiveThePublishedReturn)
{
    SolverRules rules[2] = { GameRules(MAX_BET), GameRules(1) };
    rules[0].everyRun = rules[1].everyRun = true;
    GameReturn result[2];
    AnalyseGame(rules, 2, result, nullptr);
    EXPECT_EQ(result[0].num, 1653526326983LL);
    EXPECT_EQ(result[0].den, 1661102543100LL);
    EXPECT_EQ((long long)(result[1].num * 1e9L / result[1].den + 0.5L), 983734569LL) << "98.3734569 %";
    for (const GameReturn& r : result) {
        long long sum = 0;
        for (long long n : r.classNum)
            sum += n;
        EXPECT_EQ(sum, r.classDen) << "every deal ends in one class";
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the game prints for one command-line option, run without a display, into printed; the exit status must be 0.
void RunPrinting(const char* option, std::string& printed)
{
    std::string out = (std::filesystem::temp_directory_path() / ("marvolet-analyse-" + std::to_string(getpid()) + ".out"))
                          .string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> vars;
    for (char** e = environ; *e; e++)
        if (strncmp(*e, "DISPLAY=", 8) != 0)
            vars.push_back(*e);
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    char* argv[] = { const_cast<char*>(GAME_BINARY), const_cast<char*>(option), nullptr };
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv, envp.data()), 0) << option;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << option;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option << ": " << status;

    printed = ReadFile(out);
    unlink(out.c_str());
}

// `--analyse` needs no display, exits 0 and prints what the committed result holds.
TEST_F(Solver, AnalyseCommandPrintsTheCommittedResult)
{
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(RunPrinting("--analyse", printed));
    EXPECT_EQ(printed, ReadFile(SOURCE_DIR "/tools/assetgen/perfect_play.txt"))
        << "regenerate it: poker-marvolet --analyse > tools/assetgen/perfect_play.txt";
}

// The info picture's pay table is drawn from the committed file: it must be what the game pays.
TEST_F(Solver, PayTableCommandPrintsTheCommittedTable)
{
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(RunPrinting("--pay-table", printed));
    EXPECT_EQ(printed, ReadFile(SOURCE_DIR "/tools/assetgen/pay_table.txt"))
        << "regenerate it: poker-marvolet --pay-table > tools/assetgen/pay_table.txt, then tools/make-assets";
}

// A report that cannot be written is no success: a full disk or a closed standard output gives a message and exit 1.
TEST_F(Solver, AnalyseCommandFailsWhenItsReportIsNotWritten)
{
    std::string err = (std::filesystem::temp_directory_path() / ("marvolet-analyse-" + std::to_string(getpid()) + ".err"))
                          .string();
    for (bool closed : { false, true }) {
        SCOPED_TRACE(closed ? "standard output closed" : "standard output on /dev/full");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (closed)
            posix_spawn_file_actions_addclose(&actions, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = { const_cast<char*>(GAME_BINARY), const_cast<char*>("--analyse"), nullptr };
        pid_t pid;
        ASSERT_EQ(posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        std::ifstream in(err);
        std::stringstream message;
        message << in.rdbuf();
        EXPECT_NE(message.str().find("--analyse: "), std::string::npos) << message.str();
        unlink(err.c_str());
    }
}

}  // namespace
