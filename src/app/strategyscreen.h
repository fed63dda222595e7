// The strategy chart's screen: the chosen game's chart, its lines numbered, a page at a time, with the chart's
// return beside perfect play's and the game's volatility; over the dimmed table, derived beside the game while it
// says so (advisor/chartprep).
#pragma once

#include "tablescreen/frame.h"

// The lines a page shows, and the chart's page shown (0 the first); strategypage is written by the screen's row.
constexpr int STRATEGY_PAGE_LINES = 22;
extern int strategypage;

// The page arrows' click boxes, in window pixels: a click inside turns the page, a click anywhere else goes back.
constexpr float STRATEGY_ARROW_W = 56, STRATEGY_ARROW_TOP = 200, STRATEGY_ARROW_BOTTOM = 300;

// ---- the screen's row (app/screens) ----
// The first page.
void StrategyEnter();
// Asks for the chart of the chosen game at a stake of MAX_BET, derived beside the game, each frame until it is there.
void StrategyUpdate();
// Left, Right, Up, Down, Page Up and Page Down turn the page; any other key but the setting keys goes back.
void StrategyKey();
// A click on a page arrow turns the page; any other click goes back.
void StrategyClick();
// The chart, or "computing the chart..." until it is derived; for a quiet frame, nothing unless that changed.
FrameDrawn StrategyDraw(bool changedOnly);
