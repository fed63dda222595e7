// The strategy chart's screen.
#include "app/strategyscreen.h"

#include <cstdio>
#include <string>

#include "advisor/chartprep.h"
#include "base/input.h"
#include "base/keys.h"
#include "base/request.h"
#include "base/settings.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "rules/games.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/tabledraw.h"

// Draws the chosen game's strategy chart in pages and takes the keys and clicks that turn them or
// leave for the table. StrategyUpdate fetches the chart and volatility pointers, and the key,
// click and draw functions work from those, so it has to run before them in a frame. A null chart
// is a normal state, drawn as a waiting message with a single page. StrategyDraw remembers what it
// last drew so that a quiet frame can be skipped.
int strategypage = 0;

// What this frame's update found, and what the last drawn frame showed: a quiet frame draws only when they differ.
static const StrategyChart* chartShown;
static const Volatility* volatilityShown;
// The variable's own address can equal no chart's. Null would not do as the mark, since chartShown
// is null while the chart is being computed.
static const void* drawnChart = &drawnChart;  // none drawn yet
// Compared by address only, never read through.
static const void* drawnVolatility;
static int drawnPage = -1;

// Rounds up: 44 lines give 65 / 22 = 2 pages, 45 give 66 / 22 = 3. No chart or an empty one still
// counts as one page, so the last page's index is never negative.
static int Pages(const StrategyChart* chart)
{
    int lines = chart ? (int)chart->names.size() : 0;
    return lines == 0 ? 1 : (lines + STRATEGY_PAGE_LINES - 1) / STRATEGY_PAGE_LINES;
}

// A step past either end is ignored, without wrapping round. While there is no chart, neither
// direction moves.
static void TurnPage(int step)
{
    int page = strategypage + step;
    if (page >= 0 && page < Pages(chartShown))
        strategypage = page;
}

void StrategyEnter()
{
    strategypage = 0;
    // No page matches -1, so the first frame after entering is drawn even if chart and page are
    // the same as on the last visit.
    drawnPage = -1;
}

void StrategyUpdate()
{
    chartShown = AskChart(settings.game, MAX_BET);
    volatilityShown = BuiltVolatility(settings.game);
}

void StrategyKey()
{
    KeyContext now = {};
    now.screen = SCREEN_STRATEGY;
    now.fullscreen = settings.fullscreen != 0;
    // the window's key is no key of the screen: the chart stays up
    if (WindowScaleKey(input.keypressed, input.keyrepeat != 0, now.fullscreen))
        return;
    switch (KeyMap(input.keypressed, input.keyrepeat != 0, now)) {
    case KEY_PAGE_BACK:
        TurnPage(-1);
        break;
    case KEY_PAGE_ON:
        TurnPage(1);
        break;
    case KEY_TABLE:
        Request(REQUEST_TABLE);
        break;
    // Any other result from KeyMap leaves the screen as it is.
    default:
        break;
    }
}

void StrategyClick()
{
    // mouseclick is 1 only on a press's first frame, so holding the button turns one page.
    if (mouseclick != 1)
        return;
    // The boxes stay live where no arrow is drawn: on the first page a click in the left one does
    // nothing, rather than going back to the table.
    bool arrowRow = Mousey > STRATEGY_ARROW_TOP && Mousey < STRATEGY_ARROW_BOTTOM;
    if (arrowRow && Mousex >= 0 && Mousex < STRATEGY_ARROW_W)
        TurnPage(-1);
    else if (arrowRow && Mousex > WINDOW_WIDTH - STRATEGY_ARROW_W && Mousex < WINDOW_WIDTH)
        TurnPage(1);
    else
        Request(REQUEST_TABLE);
}

// num / den as a percentage with four places.
static std::string Percent(long long num, long long den, const char* unit)
{
    char text[32];
    snprintf(text, sizeof(text), "%.4f%s", 100.0 * (double)num / (double)den, unit);
    return text;
}

static void Centred(int y, const std::string& text)
{
    DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, y, 1.0f, text.c_str());
}

FrameDrawn StrategyDraw(bool changedOnly)
{
    int pages = Pages(chartShown);
    // The page count can drop under the current page, as when the chart becomes null. This must
    // come before the comparison below, which records and tests the corrected page.
    if (strategypage >= pages)
        strategypage = pages - 1;
    if (changedOnly && drawnChart == chartShown && drawnVolatility == volatilityShown && drawnPage == strategypage)
        return FRAME_SKIPPED;
    drawnChart = chartShown;
    drawnVolatility = volatilityShown;
    drawnPage = strategypage;

    BeginScreen();
    DrawBackgroundQuad();
    DrawTitle();
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.85f);

    std::string name = GlyphWords(GameOf(settings.game).name);
    if (name.size() > 30)
        Centred(34, "strategy chart: " + name);
    else
        DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, 34, 1.0f,
                       ("strategy chart: " + name).c_str());
    const StrategyChart* chart = chartShown;
    if (!chart) {
        DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, 240, 1.0f, "computing the chart...");
    } else {
        Centred(60, "play the first line the dealt hand holds");
        Centred(74, "of two holds on that line keep the higher cards");
        // Page index 1 starts at entry 22, numbered 23; a full page's last row lies at y = 98 + 14
        // * 21 = 392, above the totals at 418.
        int first = strategypage * STRATEGY_PAGE_LINES, lines = (int)chart->names.size();
        for (int i = first; i < lines && i < first + STRATEGY_PAGE_LINES; i++) {
            int y = 98 + 14 * (i - first);
            // Seven pixels are allowed per digit: "9" starts at x = 93, "10" at 86.
            std::string number = std::to_string(i + 1);
            // the numbers flush right, the names from one edge
            DRAWspriteTextSMALL(0, TEXT_FIRST_AT_X, TEXT_LINE_CENTRE, 100 - 7 * (int)number.size(), y, 1.0f,
                                number.c_str());
            DRAWspriteTextSMALL(0, TEXT_FIRST_AT_X, TEXT_LINE_CENTRE, 116, y, 1.0f,
                                GlyphWords(chart->names[i].c_str()).c_str());
        }
        Centred(418,
                "by the chart " + Percent(chart->chartNum, chart->den, "%") + " - perfect play "
                    + Percent(chart->perfectNum, chart->den, "%"));
        // Both returns share one denominator, so their numerators subtract directly: 9954 and 9950
        // over 10000 give "0.0400 points".
        Centred(432, "the chart gives away " + Percent(chart->perfectNum - chart->chartNum, chart->den, " points"));
        if (strategypage > 0)
            DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)STRATEGY_ARROW_W / 2, 250, 1.0f, "<");
        if (strategypage + 1 < pages)
            DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH - (int)STRATEGY_ARROW_W / 2, 250, 1.0f, ">");
    }
    // Outside the chart's branch, so the volatility can appear while the chart is still being
    // computed.
    if (volatilityShown)
        Centred(446, VolatilityText(*volatilityShown));
    char help[96];
    snprintf(help, sizeof(help), "page %d of %d - arrows: page - any other key: back", strategypage + 1, pages);
    Centred(470, help);
    DrawMarks(0.3f);
    return FRAME_WHOLE;
}
