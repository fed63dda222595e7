// The strategy charts: their returns, the deals they reach, the patterns hands fit, and the committed charts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/solver.h"
#include "advisor/strategy.h"
#include "advisor/trainer.h"
#include "base/settings.h"
#include "rules/games.h"
#include "rules/table.h"

namespace {

enum { D = 1, H, S, C };  // the suits of the card encoding
int Id(int rank, int suit)
{
    return (suit - 1) * 13 + rank;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every game's chart at a stake of 5, derived once for the suite (a second or two each) when a test asks.
class Strategy : public ::testing::Test {
protected:
    // The five games each family begins with; the other pay tables of the families are checked in one test of
    // their own, each chart derived once (a second or two each).
    static constexpr int BASE_GAMES = 5;
    static const std::vector<StrategyChart>& Charts()
    {
        static std::vector<StrategyChart> charts;
        if (charts.empty()) {
            NewGameTable();
            for (int g = 0; g < BASE_GAMES; g++)
                charts.push_back(BuildChart(g, MAX_BET));
        }
        return charts;
    }
    void SetUp() override
    {
        NewGameTable();
    }
};

// The perfect-play return the chart is measured against is the solver's whole-game figure exactly, the chart never
// beats it, and Jacks or Better 9/6 played by its chart stays within a hundredth of a percentage point.
TEST_F(Strategy, ReturnsStandBesideTheSolversWholeGame)
{
    for (const StrategyChart& chart : Charts()) {
        const char* key = gameTABLE[chart.game].key;
        SolverRules rules = GameRulesOf(chart.game, MAX_BET);
        GameReturn perfect;
        AnalyseGame(&rules, 1, &perfect, nullptr);
        EXPECT_EQ((__int128)chart.perfectNum * perfect.den, (__int128)perfect.num * chart.den) << key;
        EXPECT_LE(chart.chartNum, chart.perfectNum) << key;
        EXPECT_GT(chart.chartNum, chart.perfectNum - chart.den / 100) << key << ": within a point at least";
        if (chart.game == GAME_JACKS_9_6) {
            EXPECT_LT((double)(chart.perfectNum - chart.chartNum) / chart.den, 0.0001) << key;
        }
    }
}

// Every line plays some deal, the last is draw five, and the chart is short enough to learn.
TEST_F(Strategy, EveryLineIsReachedAndTheChartIsShort)
{
    for (const StrategyChart& chart : Charts()) {
        const char* key = gameTABLE[chart.game].key;
        EXPECT_LE(chart.names.size(), 40u) << key;
        EXPECT_EQ(chart.names.back(), "draw five") << key;
        long long deals = 0;
        for (size_t i = 0; i < chart.reached.size(); i++) {
            EXPECT_GT(chart.reached[i], 0) << key << " line " << i + 1 << ": " << chart.names[i];
            deals += chart.reached[i];
        }
        EXPECT_EQ(deals, 2598960) << key;
    }
}

// Played on random hands (a fixed seed) against the solver's worth of each hold, the chart gives away what its exact
// figure says, within the sampling error: the chart's hold of any hand is the one its whole-game figure counts.
TEST_F(Strategy, ReplayedOnRandomHandsTheChartLosesWhatItsFigureSays)
{
    std::mt19937 random(2024);
    for (const StrategyChart& chart : Charts()) {
        const char* key = gameTABLE[chart.game].key;
        SolverRules rules = GameRulesOf(chart.game, MAX_BET);
        const int hands = 6000;
        double sum = 0, square = 0;
        for (int n = 0; n < hands; n++) {
            std::vector<int> deck(52);
            for (int i = 0; i < 52; i++)
                deck[i] = i + 1;
            int ids[5];
            for (int i = 0; i < 5; i++) {
                std::uniform_int_distribution<int> pick(i, 51);
                std::swap(deck[i], deck[pick(random)]);
                ids[i] = deck[i];
            }
            HoldWorth worth[32];
            SolveHand(ids, rules, worth);
            int line = -1;
            int hold = ChartHold(chart, ids, &line);
            ASSERT_GE(line, 0) << key;
            ASSERT_LT(line, (int)chart.names.size()) << key;
            double lost = (worth[BestHold(worth)].ev - worth[hold].ev) / MAX_BET;
            ASSERT_GE(lost, 0) << key;
            sum += lost;
            square += lost * lost;
        }
        double mean = sum / hands, error = std::sqrt((square / hands - mean * mean) / hands);
        double exact = (double)(chart.perfectNum - chart.chartNum) / chart.den;
        EXPECT_NEAR(mean, exact, 4 * error + 1e-6) << key;
    }
}

// Hands chosen for their patterns: the vocabulary follows each game's own rules (this machine's straights are
// ace-to-five and ten-to-ace only; the bonus games tell aces and their kickers apart; deuces are counted).
TEST_F(Strategy, HandsFitThePatternsTheirGamesRulesGive)
{
    struct Case {
        int game;
        std::vector<int> ids;
        int hold;
        std::string pattern;  // one of the names the hold fits; "" none
    } cases[] = {
        { GAME_JACKS_9_6, { Id(13, H), Id(12, H), Id(11, H), Id(10, H), Id(2, C) }, 0b01111, "4 to a royal" },
        { GAME_JACKS_9_6,
          { Id(6, C), Id(7, D), Id(8, H), Id(9, S), Id(13, C) },
          0b01111,
          "4 to an outside straight, no high card" },
        { GAME_MARVOLET, { Id(6, C), Id(7, D), Id(8, H), Id(9, S), Id(13, C) }, 0b01111, "" },
        { GAME_MARVOLET,
          { Id(10, C), Id(11, D), Id(12, H), Id(13, S), Id(3, C) },
          0b01111,
          "4 to an inside straight, three high cards" },
        { GAME_JACKS_9_6, { Id(13, H), Id(12, D), Id(11, S), Id(4, C), Id(8, C) }, 0b00111, "unsuited K-Q-J" },
        { GAME_JACKS_9_6, { Id(11, H), Id(12, H), Id(3, S), Id(4, C), Id(8, C) }, 0b00011, "suited Q-J" },
        { GAME_JACKS_9_6, { Id(5, H), Id(5, S), Id(3, S), Id(4, C), Id(8, C) }, 0b00011, "a low pair" },
        { GAME_JACKS_9_6, { Id(11, H), Id(9, D), Id(3, S), Id(4, C), Id(8, C) }, 0b00001, "a jack alone" },
        { GAME_JACKS_9_6, { Id(11, H), Id(9, D), Id(3, S), Id(4, C), Id(8, C) }, 0b00001, "one high card" },
        { GAME_JACKS_9_6, { Id(5, H), Id(9, S), Id(3, S), Id(4, C), Id(8, C) }, 0, "draw five" },
        { GAME_DDB_9_6, { Id(1, H), Id(1, S), Id(1, C), Id(3, C), Id(8, C) }, 0b01111, "three aces with a 2-4 kicker" },
        { GAME_BONUS_8_5, { Id(3, H), Id(3, S), Id(3, C), Id(9, C), Id(8, C) }, 0b00111, "three 2s-4s" },
        { GAME_DEUCES_FULL, { Id(2, H), Id(2, S), Id(5, C), Id(9, C), Id(13, D) }, 0b00011, "two deuces" },
        { GAME_DEUCES_FULL,
          { Id(2, H), Id(10, S), Id(11, S), Id(12, S), Id(4, D) },
          0b01111,
          "3 to a royal with a deuce" },
        // With no high cards, the straight flushes a royal draw can still make tell K-Q from A-K.
        { GAME_DEUCES_FULL,
          { Id(13, H), Id(12, H), Id(5, C), Id(9, S), Id(4, D) },
          0b00011,
          "2 to a royal, no deuce, two ways or more" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> names = HoldPatterns(c.game, c.ids.data(), c.hold);
        std::string all;
        for (const std::string& n : names)
            all += n + "; ";
        if (c.pattern.empty())
            EXPECT_TRUE(names.empty()) << gameTABLE[c.game].key << ": " << all;
        else
            EXPECT_NE(std::find(names.begin(), names.end(), c.pattern), names.end())
                << gameTABLE[c.game].key << " wants " << c.pattern << ", has " << all;
    }
    // Suited A-K can make the royal only.
    const int aceKing[5] = { Id(1, H), Id(13, H), Id(5, C), Id(9, S), Id(4, D) };
    std::vector<std::string> names = HoldPatterns(GAME_DEUCES_FULL, aceKing, 0b00011);
    EXPECT_EQ(std::find(names.begin(), names.end(), "2 to a royal, no deuce, two ways or more"), names.end());
}

// Every other pay table's chart: within three hundredths of a point of perfect play, short, every line reached, and
// what docs/strategy/ holds.
TEST_F(Strategy, EveryOtherPayTablesChartIsCloseShortReachedAndCommitted)
{
    for (int g = BASE_GAMES; g < GAME_COUNT; g++) {
        StrategyChart chart = BuildChart(g, MAX_BET);
        std::string key = gameTABLE[g].key;
        EXPECT_LE(chart.chartNum, chart.perfectNum) << key;
        EXPECT_LT((double)(chart.perfectNum - chart.chartNum) / chart.den, 0.0003) << key;
        EXPECT_LE(chart.names.size(), 40u) << key;
        long long deals = 0;
        for (size_t i = 0; i < chart.reached.size(); i++) {
            EXPECT_GT(chart.reached[i], 0) << key << " line " << i + 1 << ": " << chart.names[i];
            deals += chart.reached[i];
        }
        EXPECT_EQ(deals, 2598960) << key;
        EXPECT_EQ(ChartText(chart), ReadFile(SOURCE_DIR "/docs/strategy/" + key + ".txt"))
            << "regenerate it: poker-marvolet --strategy " << key << " > docs/strategy/" << key << ".txt";
    }
}

// docs/strategy/ holds what --strategy prints for each game; an unknown game is a usage fault.
TEST_F(Strategy, CommittedChartsAreTheDerivedOnesAndTheCommandKnowsItsGames)
{
    for (const StrategyChart& chart : Charts()) {
        std::string key = gameTABLE[chart.game].key;
        EXPECT_EQ(ChartText(chart), ReadFile(SOURCE_DIR "/docs/strategy/" + key + ".txt"))
            << "regenerate it: poker-marvolet --strategy " << key << " > docs/strategy/" << key << ".txt";
    }
    std::string command = std::string(GAME_BINARY) + " --strategy no-such-game 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe))
        said += buffer;
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64) << status;
    EXPECT_NE(said.find("jacks-9-6"), std::string::npos) << said;
}

// The volatility the screens show, counted a deal kind at a time so that it can stop, is --analyse's figure exactly,
// in every game; and it reads as the screens write it.
TEST_F(Strategy, VolatilityShownIsTheAnalysedOne)
{
    for (int g = 0; g < GAME_COUNT; g++) {
        SolverRules rules = GameRulesOf(g, MAX_BET);
        GameReturn result;
        AnalyseGame(&rules, 1, &result, nullptr);
        Volatility analysed = GameVolatility(rules, result);
        const Volatility& shown = VolatilityOf(g);
        EXPECT_EQ(shown.variance, analysed.variance) << GameOf(g).key;
        EXPECT_EQ(shown.royalChance, analysed.royalChance) << GameOf(g).key;
        EXPECT_EQ(BuiltVolatility(g), &shown);
    }
    Volatility v = { 19.5147, 4.41755, 1 / 40390.6, 40390.6 };
    EXPECT_EQ(VolatilityText(v), "variance 19.51 - deviation 4.42 - 1 royal in 40391 hands");
    v.handsPerRoyal = 0;
    EXPECT_EQ(VolatilityText(v), "variance 19.51 - deviation 4.42") << "a game without a royal";
}

// The trainer's verdict keeps its words, and once the game's chart is derived it names the chart's line of the best
// hold and of the one played.
TEST_F(Strategy, TrainerCitesTheChartOnceItIsDerived)
{
    const int ids[5] = { Id(11, H), Id(11, S), Id(2, C), Id(7, D), Id(9, S) };
    SetSetting(&Settings::game, GAME_MARVOLET);
    SetSetting(&Settings::trainerON, 1);
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        HOLDcard[i] = 0;
    }
    bet = MAX_BET;
    TrainerNewGame();
    TrainerDraw();
    EXPECT_STREQ(trainerTEXT, "best: hold j\u2665 j\u2660 - cost 6.08");
    EXPECT_STREQ(trainerCHART, "") << "no chart derived yet";

    const StrategyChart& chart = ChartOf(GAME_MARVOLET, MAX_BET);
    ASSERT_EQ(BuiltChart(GAME_MARVOLET, MAX_BET), &chart);
    EXPECT_EQ(BuiltChart(GAME_MARVOLET, 1), nullptr);
    int pair = (int)(std::find(chart.names.begin(), chart.names.end(), "a high pair") - chart.names.begin());
    ASSERT_LT(pair, (int)chart.names.size() - 1);
    TrainerDraw();
    EXPECT_STREQ(trainerTEXT, "best: hold j\u2665 j\u2660 - cost 6.08");
    EXPECT_EQ(std::string(trainerCHART),
              "line " + std::to_string(pair + 1) + ": a high pair beats line " + std::to_string(chart.names.size())
                  + ": draw five");
    HOLDcard[1] = HOLDcard[2] = 1;
    TrainerDraw();
    EXPECT_STREQ(trainerTEXT, "best hold played");
    EXPECT_STREQ(trainerCHART, "");
    SetSetting(&Settings::trainerON, 0);
    TrainerNewGame();
}

}  // namespace
