// The chosen game's chart and volatility derived beside the game: asked each frame, there once derived, the same as
// derived on the calling thread; a derivation stopped by a new game or another game keeps nothing; the main thread's
// solves meanwhile read the same tables (the thread checker's build runs this suite).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "advisor/chartprep.h"
#include "advisor/solver.h"
#include "advisor/solverprep.h"
#include "advisor/trainer.h"
#include "app/strategyscreen.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "rules/games.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tablekeys.h"

namespace {

// Asks as a screen does, a frame every few milliseconds, until the chart is there (or a few minutes pass).
const StrategyChart* AskUntilBuilt(int game)
{
    for (int frame = 0; frame < 60000; frame++) {
        if (const StrategyChart* chart = AskChart(game, MAX_BET))
            return chart;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

TEST(ChartPrep, TheAskedChartComesFromItsThreadAsDerivedHereWithTheVolatilityFirst)
{
    srand(3);
    InitGAME();
    const int game = GAME_MARVOLET;
    SetSetting(&Settings::game, game);
    EXPECT_EQ(AskChart(game, MAX_BET), nullptr) << "the first ask starts it";
    EXPECT_EQ(BuiltChart(game, MAX_BET), nullptr);
    const StrategyChart* chart = AskUntilBuilt(game);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(BuiltChart(game, MAX_BET), chart) << "what the trainer cites";
    EXPECT_FALSE(ChartPrepBusy());

    StrategyChart here = BuildChart(game, MAX_BET);
    EXPECT_EQ(chart->names, here.names);
    EXPECT_EQ(chart->chartNum, here.chartNum);
    EXPECT_EQ(chart->perfectNum, here.perfectNum);
    EXPECT_EQ(chart->den, here.den);

    // the chart's screen pages through its lines; a click on an arrow turns the page, anywhere else goes back
    applicationstatus = SCREEN_STRATEGY;
    StrategyEnter();
    StrategyUpdate();
    int pages = ((int)chart->names.size() + STRATEGY_PAGE_LINES - 1) / STRATEGY_PAGE_LINES;
    const struct {
        float x, y;
        int page;
        bool back;
    } clicks[] = {
        { 10, 250, 0, false },                                    // no page before the first
        { 630, 250, pages > 1 ? 1 : 0, false },                   //
        { 630, 250, pages > 2 ? 2 : pages - 1, false },           // none after the last
        { 10, 250, pages > 2 ? 1 : 0, false },                    //
        { 320, 250, pages > 2 ? 1 : 0, true },                    // between the arrows
        { 10, 320, pages > 2 ? 1 : 0, true },                     // under the left one
    };
    for (const auto& c : clicks) {
        gamerequest = 0;
        Mousex = c.x;
        Mousey = c.y;
        mouseclick = 1;
        StrategyClick();
        EXPECT_EQ(strategypage, c.page) << c.x << "," << c.y;
        EXPECT_EQ(gamerequest, c.back ? REQUEST_TABLE : 0) << c.x << "," << c.y;
    }
    mouseclick = 0;
    gamerequest = 0;

    const Volatility* v = BuiltVolatility(game);
    ASSERT_NE(v, nullptr) << "a chart's derivation gives the volatility too";
    SolverRules rules = GameRulesOf(game, MAX_BET);
    GameReturn result;
    AnalyseGame(&rules, 1, &result, nullptr);
    Volatility analysed = GameVolatility(rules, result);
    EXPECT_EQ(v->variance, analysed.variance);
    EXPECT_EQ(v->handsPerRoyal, analysed.handsPerRoyal);
}

// A new game (its rank and suit tables set again) and another game chosen stop a derivation under way, which keeps
// nothing; the next ask starts it again. The main thread's hint and trainer solve meanwhile.
TEST(ChartPrep, ANewGameOrAnotherGameStopsADerivationWhichKeepsNothing)
{
    srand(4);
    InitGAME();
    applicationstatus = SCREEN_TABLE;
    SetSetting(&Settings::trainerON, 1);
    const int game = 1 % GAME_COUNT;
    SetSetting(&Settings::game, game);
    const int ids[5] = { 24, 37, 41, 7, 35 };
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        HOLDcard[i] = 0;
    }
    bet = MAX_BET;
    gameSTATUS = PLAY_HOLDING;
    for (int round = 0; round < 2; round++) {
        while (AskChart(game, MAX_BET) == nullptr && !ChartPrepBusy())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the solver's own builder first
        ASSERT_TRUE(ChartPrepBusy());
        // the hint and the trainer's verdict while the chart is derived
        HintHolds();
        for (int frame = 0; frame < 60000 && hintwaiting; frame++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            HintHolds();
        }
        EXPECT_FALSE(hintwaiting);
        EXPECT_GE(HintHold(), 0);
        TrainerDraw();
        EXPECT_TRUE(trainerverdict.judged);
        if (round == 0) {
            InitGAME();
            bet = MAX_BET;
            for (int i = 1; i <= 5; i++)
                cardonTABLE[i] = SLOT_BACK + ids[i - 1];
            gameSTATUS = PLAY_HOLDING;
        } else {
            gameSTATUS = PLAY_RESULT;
            ChooseGame(1);
            ChooseGame(-1);
        }
        EXPECT_FALSE(ChartPrepBusy());
        EXPECT_EQ(BuiltChart(game, MAX_BET), nullptr) << "round " << round;
    }
    SetSetting(&Settings::trainerON, 0);
    SetSetting(&Settings::game, GAME_MARVOLET);
}

}  // namespace
