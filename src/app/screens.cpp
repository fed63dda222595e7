// The screens: loading, the table, the info screen over the dimmed table.
#include "app/screens.h"

#include <SDL.h>
#include <cctype>
#include <cstdio>
#include <string>

#include "advisor/strategy.h"
#include "app/menu.h"
#include "app/persist.h"
#include "app/reports.h"
#include "app/strategyscreen.h"
#include "app/xwindow.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "gfx/decodeahead.h"
#include "gfx/draw.h"
#include "gfx/sketch.h"
#include "gfx/text.h"
#include "gfx/view.h"
#include "rules/games.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/doublescreen.h"
#include "tablescreen/layout.h"
#include "tablescreen/marks.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

// ---- the rows ----

static void InfoKey()
{
    // The game is chosen before the drawing, which shows the new game's pay table at once.
    KeyAction key = ScreenKey();
    if (key == KEY_GAME_NEXT || key == KEY_GAME_BACK) {
        LoadOtherPictures();  // a key from the start-up may ask for another game's picture at once
        ChooseGame(key == KEY_GAME_NEXT ? 1 : -1);
    }
    if (key == KEY_TABLE)
        Request(REQUEST_TABLE);
}

// The info and statistics screens go back to the table at any click, and at the statistics any key that maps back.
static void BackToTableClick()
{
    if (mouseclick == 1)
        Request(REQUEST_TABLE);
}

// How many games on from the chosen one the statistics screen shows: none as it opens, then stepped by Left and
// Right or the arrows beside its name.
static int statsstep = 0;

// The game whose figures the statistics screen shows.
static int StatsGame()
{
    int game = settings.game >= 0 && settings.game < GAME_COUNT ? settings.game : GAME_MARVOLET;
    return ((game + statsstep) % GAME_COUNT + GAME_COUNT) % GAME_COUNT;
}
constexpr int STATS_NAME_Y = 60, STATS_ARROW_LEFT_X = 150, STATS_ARROW_RIGHT_X = 490, STATS_ARROW_REACH = 20;

static void StatsEnter()
{
    statsstep = 0;
}

static void StepStatsGame(int step)
{
    statsstep += step;
    Play_Sound(SAMPLE_CLICK, 150, 127, 10000);
}

static void StatsKeyBack()
{
    switch (ScreenKey()) {
    case KEY_GAME_BACK:
        StepStatsGame(-1);
        break;
    case KEY_GAME_NEXT:
        StepStatsGame(1);
        break;
    case KEY_TABLE:
        Request(REQUEST_TABLE);
        break;
    default:
        break;
    }
}

// A click on an arrow beside the game's name steps; any other goes back to the table.
static void StatsClick()
{
    if (mouseclick != 1)
        return;
    bool onRow = Mousey > STATS_NAME_Y - STATS_ARROW_REACH && Mousey < STATS_NAME_Y + STATS_ARROW_REACH;
    if (onRow && Mousex > STATS_ARROW_LEFT_X - STATS_ARROW_REACH && Mousex < STATS_ARROW_LEFT_X + STATS_ARROW_REACH)
        StepStatsGame(-1);
    else if (onRow && Mousex > STATS_ARROW_RIGHT_X - STATS_ARROW_REACH
             && Mousex < STATS_ARROW_RIGHT_X + STATS_ARROW_REACH)
        StepStatsGame(1);
    else
        Request(REQUEST_TABLE);
}

// The volatility the info screen shows once it is derived beside the game (the loop asks for it), and the one whose
// line was drawn last.
static const Volatility* infoVolatility;
static const Volatility* infoVolatilityDrawn;

static void InfoUpdate()
{
    infoVolatility = BuiltVolatility(settings.game);
}

// A quiet frame draws only as the volatility's line comes.
static FrameDrawn InfoDraw(bool changedOnly)
{
    if (changedOnly && infoVolatilityDrawn == infoVolatility)
        return FRAME_SKIPPED;
    infoVolatilityDrawn = infoVolatility;
    GAME_INFO();
    return FRAME_WHOLE;
}

static FrameDrawn StatsDraw(bool)
{
    GAME_STATS();
    return FRAME_WHOLE;
}

const ScreenRow screenROWS[SCREEN_COUNT] = {
    // SCREEN_LOAD: its one frame loads and shows the info screen, whose key and click it takes already
    { nullptr, LoadOtherPictures, LoadScreen, InfoKey, BackToTableClick, InfoDraw, false },
    // SCREEN_TABLE
    { TableDrawWholeNext, nullptr, TableUpdate, TableKey, TableClick, TableDraw, false },
    // SCREEN_INFO: drawn again as the game's volatility comes from its thread
    { nullptr, nullptr, InfoUpdate, InfoKey, BackToTableClick, InfoDraw, false },
    // SCREEN_STATS
    { StatsEnter, nullptr, nullptr, StatsKeyBack, StatsClick, StatsDraw, true },
    // SCREEN_MENU: the row under the pointer lights, so it is drawn every frame the pointer may have moved
    { MenuEnter, nullptr, nullptr, MenuKey, MenuClick, MenuDraw, true },
    // SCREEN_DOUBLE: the card under the pointer lights, as the menu's row
    { DoubleEnter, nullptr, nullptr, DoubleKey, DoubleClick, DoubleDraw, true },
    // SCREEN_STRATEGY: drawn again as the chart comes from its thread
    { StrategyEnter, nullptr, StrategyUpdate, StrategyKey, StrategyClick, StrategyDraw, false },
};

const ScreenRow& ScreenOf(int screen)
{
    return screenROWS[screen >= 0 && screen < SCREEN_COUNT ? screen : SCREEN_TABLE];
}

void ChangeScreen(int screen)
{
    if (screen == applicationstatus)
        return;
    if (ScreenOf(applicationstatus).leave)
        ScreenOf(applicationstatus).leave();
    applicationstatus = screen;
    if (ScreenOf(screen).enter)
        ScreenOf(screen).enter();
}

KeyAction ScreenKey()
{
    KeyContext now = {};
    now.screen = applicationstatus;
    now.fullscreen = settings.fullscreen != 0;
    now.choose = GameChoosable();
    // The window's key is no key of the screens: the info screen stays up.
    if (WindowScaleKey(input.keypressed, input.keyrepeat != 0, now.fullscreen))
        return KEY_NONE;
    return KeyMap(input.keypressed, input.keyrepeat != 0, now);
}

bool SketchInfoScreen(Sketch& s, const SDL_Surface* background, const SDL_Surface* title, const SDL_Surface* info)
{
    // the marks and the sprites that would lie between whole pixels are the GL's to draw
    if (AnyMarkShown() || title == NULL || info == NULL || title->w % 2 != 0 || title->h % 2 != 0 || info->w % 2 != 0
        || info->h % 2 != 0)
        return false;
    if (!SketchBegin(s, background, WINDOW_WIDTH, WINDOW_HEIGHT))
        return false;
    SketchOver(s, title, (int)TITLE_X - title->w / 2, (int)TITLE_Y - title->h / 2);
    SketchDim(s, 0.3f);
    SketchOver(s, info, WINDOW_WIDTH / 2 - info->w / 2, WINDOW_HEIGHT / 2 - info->h / 2);
    return true;
}

// The info screen in the window as soon as its pictures are decoded: before the GL has drawn anything, whose first
// picture waits for the compiles of its pipelines (most of all with no shader cache, on a player's first start).
// The GL's own picture replaces it a moment later.
static void ShowInfoSketch()
{
    Sketch s;
    if (SketchInfoScreen(s, BackgroundDecodedAhead(), SlotDecodedAhead(SLOT_TITLE),
                         SlotDecodedAhead(InfoPictureSlot())))
        PutWindowPicture(s.rgb.data(), s.width, s.height);
}

void LoadScreen()
{
    BeginLoading();
    ShowInfoSketch();
    LoadFirstPictures();
    Request(REQUEST_INFO);
    InitGAME();
}

// The info picture covers the pay table but for a few pixels at each side. Only those are drawn, clipped to them:
// the few hundred glyphs under the picture would cost the first picture more than all the rest of it.
static void DrawPayTableBesideInfo()
{
    int slot = InfoPictureSlot();
    if (!SpriteLoaded(slot)) {
        DrawPayTable();
        return;
    }
    PixelBox picture = SpriteBoxAt(slot, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2);
    const PixelBox sides[] = { { 0, 0, picture.left, WINDOW_HEIGHT },
                               { picture.right, 0, WINDOW_WIDTH, WINDOW_HEIGHT } };
    for (const PixelBox& side : sides) {
        ClipToBox(side);
        DrawPayTable();
        ClipEnd();
    }
}

void GAME_INFO()
{
    // a game chosen since the last frame may show a picture not yet loaded
    LoadInfoPicture();
    BeginScreen();

    // background and title
    DrawBackgroundQuad();
    DrawPayTableBesideInfo();
    DrawTitle();

    // the veil: black at 0.7 of the texture's alpha leaves 30 % of the picture
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.7f);

    // the info picture, centred in the window
    DrawSpriteAt({ InfoPictureSlot(), WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2 });

    // the game's volatility over the top panel, above the picture and left of the marks, once it is known
    if (const Volatility* v = BuiltVolatility(settings.game))
        DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 250, 62, 1.0f, VolatilityText(*v).c_str());

    // the marks belong to the table: as dim as the veil leaves it, above the picture's title
    DrawMarksAt(0.3f, MARK_Y_OVER_SCREENS);
}

// A counter as the glyphs draw it.
static std::string Count(uint64_t n)
{
    return std::to_string(n);
}

// A hand's key as words: "full house" for "full-house".
static std::string HandName(int hand)
{
    if (hand < 0 || hand >= HAND_COUNT)
        return "-";
    std::string name = HandKey[hand];
    for (char& c : name)
        if (c == '-')
            c = ' ';
    return name;
}

// One row of the statistics screen: a name, this run's figure and the lifetime's.
static void StatsRow(int y, const char* name, const std::string& run, const std::string& life)
{
    DRAWspriteTextSMALL(0, 0, 0, 96, y, 1.0f, name);
    DRAWspriteTextSMALL(0, 0, 0, 356, y, 1.0f, run.c_str());
    DRAWspriteTextSMALL(0, 0, 0, 476, y, 1.0f, life.c_str());
}

// The statistics screen's rows from the first down, and where its last line lies: every game's rows fit the window
// at the half-size glyphs' pitch, closed up from 15 to no closer than 12 where a game's classes are many.
constexpr int STATS_TITLE_Y = 40, STATS_GAME_Y = STATS_NAME_Y, STATS_HEADER_Y = 84, STATS_FIRST_ROW_Y = 102;
constexpr int STATS_LAST_LINE_Y = 490;  // the line under the rows, "any key or click"
constexpr int STATS_FIGURE_ROWS = 8, STATS_TRAINER_ROWS = 3, STATS_GAPS = 8;  // two gaps of 4 between the blocks

// The rows' pitch for a game of hands classes.
static int StatsPitch(int hands)
{
    int rows = STATS_FIGURE_ROWS + hands + STATS_TRAINER_ROWS;
    // the last row, then the line under it 26 below
    int pitch = (STATS_LAST_LINE_Y - 26 - STATS_FIRST_ROW_Y - STATS_GAPS) / (rows - 1);
    return pitch > 15 ? 15 : pitch < 12 ? 12 : pitch;
}

// A game's name as the glyphs write it: lower case, "9/6" as "9-6" (the font has no slash).
static std::string GlyphName(const char* name)
{
    std::string out = name;
    for (char& c : out)
        c = c == '/' ? '-' : (char)tolower((unsigned char)c);
    return out;
}

int StatsLastLineY(int game)
{
    int hands = 0;
    for (int h = 0; h < HAND_COUNT; h++)
        hands += GameOf(game).names[h] != NULL;
    int rows = STATS_FIGURE_ROWS + hands + STATS_TRAINER_ROWS;
    return STATS_FIRST_ROW_Y + STATS_GAPS + (rows - 1) * StatsPitch(hands) + 26;
}

void GAME_STATS()
{
    BeginScreen();
    DrawBackgroundQuad();
    DrawTitle();
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.85f);

    const int statsgame = StatsGame();
    const GameRow& game = GameOf(statsgame);
    const GameStats& run = RunStats(statsgame);
    // the figures of the hands played at once now, each count of hands a mode of its own
    const GameStats& life = GameSection(lifetime, ModeKey(statsgame, settings.hands));
    int hands = 0;
    for (int h = 0; h < HAND_COUNT; h++)
        hands += game.names[h] != NULL;
    const int step = StatsPitch(hands);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, STATS_TITLE_Y, 1.0f, "statistics");
    // the game these figures are of, between the arrows that step to the others: each game keeps its own
    std::string name = GlyphName(game.name);
    if (settings.hands > 1)
        name += " - " + std::to_string(settings.hands) + " hands";
    DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, STATS_GAME_Y, 1.0f, name.c_str());
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, STATS_ARROW_LEFT_X, STATS_GAME_Y, 1.0f, "<");
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, STATS_ARROW_RIGHT_X, STATS_GAME_Y, 1.0f, ">");
    StatsRow(STATS_HEADER_Y, "", "this run", "all runs");
    int y = STATS_FIRST_ROW_Y;
    StatsRow(y, "hands played", Count(run.hands), Count(life.hands));
    StatsRow(y += step, "credits staked", Count(run.staked), Count(life.staked));
    StatsRow(y += step, "credits paid", Count(run.paid), Count(life.paid));
    StatsRow(y += step, "return", PercentText(run.paid, run.staked), PercentText(life.paid, life.staked));
    char perfect[2][32] = { "-", "-" };
    if (run.staked)
        snprintf(perfect[0], sizeof(perfect[0]), "%.2f%%", PerfectReturn(run, statsgame));
    if (life.staked)
        snprintf(perfect[1], sizeof(perfect[1]), "%.2f%%", PerfectReturn(life, statsgame));
    StatsRow(y += step, "return with perfect play", perfect[0], perfect[1]);
    StatsRow(y += step, "longest run of wins", Count(run.longestRun), Count(life.longestRun));
    StatsRow(y += step, "best hand", HandName(run.best), HandName(life.best));
    StatsRow(y += step, "best hand came", run.best >= 0 ? UtcTimeText(run.bestWhen).substr(0, 10) : "-",
             life.best >= 0 ? UtcTimeText(life.bestWhen).substr(0, 10) : "-");
    y += 4;
    for (int h = HAND_COUNT - 1; h >= 0; h--)
        if (game.names[h])
            StatsRow(y += step, HandName(h).c_str(), Count(run.ends[h]), Count(life.ends[h]));
    y += 4;
    StatsRow(y += step, "trainer: hands judged", Count(run.judged), Count(life.judged));
    StatsRow(y += step, "trainer: best holds", PercentText(run.bestHolds, run.judged),
             PercentText(life.bestHolds, life.judged));
    StatsRow(y += step, "trainer: credits lost", MilliText(run.lostMilli), MilliText(life.lostMilli));
    DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, WINDOW_WIDTH / 2, y + 26, 1.0f,
                        "left right: other games - any other key: the table");

    DrawMarksAt(0.3f, MARK_Y_OVER_SCREENS);
}
