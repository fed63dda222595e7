// The card table as a player sees it: frames of the draw pass over the real pictures, read back from the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "advisor/trainer.h"
#include "app/loop.h"
#include "app/screens.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/draw.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/frame.h"
#include "tablescreen/play.h"
#include "gl_window.h"
#include "tablescreen/tabledraw.h"
#include "sound_record.h"

using namespace shot;

namespace {

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("tabledraw", LoadGameData));

// The background alone, as the draw pass lays it first.
Picture BackgroundAlone()
{
    BeginScreen();
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();
    return ReadWindow();
}

Picture Table()
{
    return DrawnBy(DrawTable);
}

Picture Loop()
{
    return DrawnBy(GAME_LOOP);
}

void Point(float x, float y, int click = 0)
{
    Mousex = x;
    Mousey = y;
    mouseclick = click;
}

// Centre x of each run of columns inside box where the pictures differ, left to right, with the run's rows.
struct Blob {
    double x, y;
};
std::vector<Blob> Runs(const Picture& a, const Picture& b, Box box, int threshold)
{
    std::vector<Blob> runs;
    for (int x = box.x0; x < box.x1;) {
        Box column = Differing(a, b, { x, box.y0, x + 1, box.y1 }, threshold);
        if (column.x0 >= column.x1) {
            x++;
            continue;
        }
        int start = x, top = column.y0, bottom = column.y1;
        for (x++; x < box.x1; x++) {
            Box c = Differing(a, b, { x, box.y0, x + 1, box.y1 }, threshold);
            if (c.x0 >= c.x1)
                break;
            top = std::min(top, c.y0);
            bottom = std::max(bottom, c.y1);
        }
        runs.push_back({ (start + x) / 2.0, (top + bottom) / 2.0 });
    }
    return runs;
}

class TableDraw : public GLScreenTest {
protected:
    void SetUp() override
    {
        GLScreenTest::SetUp();
        if (IsSkipped())
            return;
        SoundObserver = nullptr;
        InitGAME();
        applicationstatus = 1;
        done = 0;
        credits = 100;
        bet = 0;
        gameSTATUS = PLAY_STAKING;
        showtextID = 2;
        creditwon = 0;
        for (int i = 1; i <= 5; i++) {
            cardonTABLE[i] = cardFLYING[i] = -1;
            HOLDcard[i] = 0;
            flycardRotate[i] = 0;
            ChipsRotate[i] = 0;
        }
        Flyingposition = 0;
        cardflipX = 1;
        but1 = but2 = but3 = but4 = 0;
        Point(-100, -100);
        played.clear();
        SoundObserver = Record;
        background = BackgroundAlone();
    }
    void TearDown() override
    {
        SoundObserver = nullptr;
        SetSetting(&Settings::soundON, 1);
        SetSetting(&Settings::trainerON, 0);
        SetSetting(&Settings::speed, 1);
        SetSetting(&Settings::volume, VOLUME_STEPS);
        GLScreenTest::TearDown();
    }

    Picture background;
};

}  // namespace

// Without its background the table lies on the clear colour: neither white nor what the last frame left.
TEST_F(TableDraw, AMissingBackgroundLeavesTheClearColour)
{
    Table();
    GLuint kept = myTexture[TEXTURE_BACKGROUND].texID;
    myTexture[TEXTURE_BACKGROUND].texID = 0;
    glClearColor(0, 0, 0, 1);
    DrawTable();
    Picture p = ReadWindow();
    myTexture[TEXTURE_BACKGROUND].texID = kept;
    // the felt left of the stake buttons, right of the play buttons, and under the cards
    for (auto [x, y] : { std::pair{ 12, 366 }, { 628, 366 }, { 320, 445 } }) {
        Px c = p.at(x, y);
        EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << x << ", " << y << ": " << (int)c.r << " " << (int)c.g << " "
                                                      << (int)c.b;
    }
}

TEST_F(TableDraw, ChipsOfTheStakeLieAlongOneRow)
{
    const Box band = { 0, 60, 300, 127 };  // under the balance, left of the message line
    struct Case {
        int bet;
        float tilt[5];
        std::vector<double> centres;
    } cases[] = {
        { 0, { 0, 0, 0, 0, 0 }, {} },
        { 5, { 0, 0, 0, 0, 0 }, { 62, 107, 152, 197, 242 } },
        { 3, { 0, 0, 0, 0, 0 }, { 62, 107, 152 } },
        { 5, { 30, -45, 10, 90, -20 }, { 62, 107, 152, 197, 242 } },  // each chip turns on its own centre
    };
    for (const Case& c : cases) {
        bet = c.bet;
        for (int n = 1; n <= 5; n++)
            ChipsRotate[n] = c.tilt[n - 1];
        Picture frame = Table();
        std::vector<Blob> chips = Runs(frame, background, band, 24);
        ASSERT_EQ(chips.size(), c.centres.size()) << "bet " << c.bet;
        for (size_t n = 0; n < chips.size(); n++) {
            EXPECT_NEAR(chips[n].x, c.centres[n], 1.0) << "bet " << c.bet << " chip " << n + 1;
            EXPECT_NEAR(chips[n].y, 93, 1.0) << "bet " << c.bet << " chip " << n + 1;
        }
        if (c.bet == 0) {
            EXPECT_EQ(MaxDiff(frame, background, band), 0) << "no stake: the background alone";
        }
    }
}

// The four stake and play controls: dim and shrunk while disabled, whatever the pointer does; full size when
// enabled, and under the pointer scaled by 1.1 (phase 0) and tinted (1, 1, 0.9).
TEST_F(TableDraw, StakeAndPlayControlsLookAsTheyRespond)
{
    struct Case {
        const char* name;
        float x, y;
        int* flag;
    } cases[] = {
        { "deal / draw", DEAL_X, DEAL_Y, &but3 },
        { "bet one", BETONE_X, BETONE_Y, &but1 },
        { "maximum stake", MAXBET_X, MAXBET_Y, &but2 },
        { "next hand", NEXT_X, NEXT_Y, &but4 },
    };
    for (const Case& c : cases) {
        const int cx = (int)c.x, cy = (int)c.y;
        // the button alone: its neighbour above or below lies 64 pixels off
        const Box around = { cx - 34, cy - 34, cx + 34, cy + 34 }, middle = { cx - 10, cy - 10, cx + 10, cy + 10 };
        bet = 1;  // every control's click would act in this state, were it enabled

        *c.flag = 0;
        Picture away = Table();
        Point(c.x, c.y, 1);
        Picture under = Table();
        EXPECT_EQ(MaxDiff(under, away, around), 0) << c.name << ": disabled, the pointer changes nothing";
        EXPECT_EQ(credits, 100) << c.name;
        EXPECT_EQ(bet, 1) << c.name;
        EXPECT_EQ(gameSTATUS, 0) << c.name;
        EXPECT_TRUE(played.empty()) << c.name;

        *c.flag = 1;
        Point(-100, -100);
        Picture enabled = Table();
        Point(c.x, c.y);
        Picture hovered = Table();
        *c.flag = 0;
        Point(-100, -100);

        struct Look {
            const char* what;
            const Picture& frame;
            float size;
        } looks[] = { { "disabled", away, 54 * BUTTON_SCALE },
                      { "enabled", enabled, 68 * BUTTON_SCALE },
                      { "hovered", hovered, 75 * BUTTON_SCALE } };
        for (const Look& l : looks) {
            Box b = Differing(l.frame, background, around, 8);
            EXPECT_NEAR(b.x1 - b.x0, l.size, 1) << c.name << " " << l.what << " width";
            EXPECT_NEAR(b.y1 - b.y0, l.size, 1) << c.name << " " << l.what << " height";
            EXPECT_NEAR((b.x0 + b.x1) / 2.0, c.x, 1) << c.name << " " << l.what << " centre x";
            EXPECT_NEAR((b.y0 + b.y1) / 2.0, c.y, 1) << c.name << " " << l.what << " centre y";
        }
        EXPECT_LT(Brightness(away, middle), 0.4 * Brightness(enabled, middle)) << c.name << ": disabled is dim";
        Px plain = enabled.at(cx, cy), tinted = hovered.at(cx, cy);
        EXPECT_NEAR(tinted.r, plain.r, 2) << c.name;
        EXPECT_NEAR(tinted.g, plain.g, 2) << c.name;
        EXPECT_NEAR(tinted.b, 0.9 * plain.b, 3) << c.name;
    }
}

// A click on bet one through the whole table frame: the stake moves before anything is drawn, so the numbers of
// that frame agree with its chips; a held button stakes nothing more.
TEST_F(TableDraw, BetOneClickMovesACreditBeforeTheNumbersAreDrawn)
{
    const Box balance = { 50, 18, 110, 48 }, stake = { 530, 18, 590, 48 };
    Picture before = Loop();
    Point(BETONE_X, BETONE_Y, 1);
    Picture clicked = Loop();
    EXPECT_EQ(credits, 99);
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(played, (std::vector<Sound>{ { 6, 150, 127, 30000 } }));
    EXPECT_GT(MaxDiff(clicked, before, balance), 100);
    EXPECT_GT(MaxDiff(clicked, before, stake), 100);
    const int bx = (int)BETONE_X, by = (int)BETONE_Y;
    Box grown = Differing(clicked, background, { bx - 34, by - 34, bx + 34, by + 34 }, 8);
    EXPECT_NEAR(grown.x1 - grown.x0, 75 * BUTTON_SCALE, 1) << "bet one drawn hovered";

    Point(BETONE_X, BETONE_Y, -1);  // held: no second stake
    Picture next = Loop();
    EXPECT_EQ(credits, 99);
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(MaxDiff(next, clicked, balance), 0);
    EXPECT_EQ(MaxDiff(next, clicked, stake), 0);
}

// The angle in degrees by which the card at place centre x is turned (positive: clockwise on the screen), from
// the slope of its left edge, and where that edge crosses the row's centre line.
struct Edge {
    double angle, xAtRow;
};
Edge LeftEdge(const Picture& frame, const Picture& background, float x)
{
    std::vector<double> ys, xs;
    for (int y = (int)PLACE_Y - 45; y <= (int)PLACE_Y + 45; y++) {
        Box row = Differing(frame, background, { (int)x - 60, y, (int)x, y + 1 }, 40);
        if (row.x0 < row.x1) {
            ys.push_back(y);
            xs.push_back(row.x0);
        }
    }
    double n = ys.size(), sy = 0, sx = 0, syy = 0, syx = 0;
    for (size_t i = 0; i < ys.size(); i++) {
        sy += ys[i], sx += xs[i], syy += ys[i] * ys[i], syx += ys[i] * xs[i];
    }
    double slope = (n * syx - sy * sx) / (n * syy - sy * sy);
    double at = (sx - slope * sy) / n;
    return { atan(-slope) * 180 / M_PI, at + slope * PLACE_Y };
}

// On the table place 2 is turned 2 degrees more than its stored tilt, and a held card lies HOLD_DROP pixels lower;
// in flight neither holds.
TEST_F(TableDraw, PlaceTwoLiesTwoDegreesMoreThanItsTilt)
{
    const float TOP = PLACE_Y - PLACE_HALF_H, HELD = TOP + HOLD_DROP;
    struct Case {
        bool flying;
        int place;
        float tilt;
        int held;
        float angle, top;
    } cases[] = {
        { false, 1, 0, 0, 0, TOP },  { false, 2, 0, 0, 2, TOP },  { false, 2, -2, 0, 0, TOP },
        { false, 3, 3, 0, 3, TOP },  { false, 2, 3, 1, 5, HELD },  { false, 4, 0, 1, 0, HELD },
        { true, 2, 0, 0, 0, TOP },   { true, 2, 3, 1, 3, TOP },   { true, 1, -3, 0, -3, TOP },
    };
    gameSTATUS = PLAY_CARDS_LAID;
    for (const Case& c : cases) {
        const std::string what = std::string(c.flying ? "flying" : "lying") + " at place " + std::to_string(c.place)
                               + " tilt " + std::to_string((int)c.tilt) + (c.held ? " held" : "");
        cardonTABLE[c.place] = c.flying ? -1 : 224;
        cardFLYING[c.place] = c.flying ? 224 : -1;
        flycardRotate[c.place] = c.tilt;
        HOLDcard[c.place] = c.held;
        const float x = placeX[c.place];
        Picture frame = Table();
        Edge e = LeftEdge(frame, background, x);
        EXPECT_NEAR(e.angle, c.angle, 0.25) << what;
        EXPECT_NEAR(e.xAtRow, x - PLACE_HALF_W, 1.5) << what;
        const int y = (int)PLACE_Y;
        EXPECT_NEAR(Differing(frame, background, { (int)x - 3, y - 80, (int)x + 3, y + 80 }, 40).y0, c.top, 1) << what;
        cardonTABLE[c.place] = cardFLYING[c.place] = -1;
        flycardRotate[c.place] = 0;
        HOLDcard[c.place] = 0;
    }
}

// Game over: the picture lies over the whole hand at (GAMEOVER_X, GAMEOVER_Y), and the new-game control pulses,
// but not under the pointer, where it is plain white.
TEST_F(TableDraw, GameOverCoversTheTableAndPulsesNewGame)
{
    for (int i = 1; i <= 5; i++)
        cardonTABLE[i] = 200 + 10 * i;
    gameSTATUS = PLAY_GAME_OVER;
    Picture frame = Table();

    Picture gameover = LoadPicture("data/main/gameover.png");
    ASSERT_EQ(gameover.w, 420);
    ASSERT_EQ(gameover.h, 130);
    Shown shown = OpaqueShown(frame, gameover, (int)GAMEOVER_X - 210, (int)GAMEOVER_Y - 65, 5);
    EXPECT_GT(shown.opaque, 500);
    EXPECT_EQ(shown.off, 0) << "of " << shown.opaque << " opaque pixels of the game-over picture";

    const Box newGame = { 283, 457, 395, 503 };
    struct Case {
        float x, y, phase;
    } cases[] = { { -100, -100, 0 }, { -100, -100, 36 }, { -100, -100, 100 }, { 339, 480, 0 }, { 339, 480, 36 } };
    std::vector<Picture> frames;
    for (const Case& c : cases) {
        Point(c.x, c.y);
        cyclefader = c.phase;
        frames.push_back(Table());
    }
    EXPECT_GT(MaxDiff(frames[0], frames[1], newGame), 20) << "away from the pointer the colour follows the phase";
    EXPECT_GT(MaxDiff(frames[1], frames[2], newGame), 5);
    EXPECT_GT(Brightness(frames[0], newGame), Brightness(frames[1], newGame));
    EXPECT_LE(MaxDiff(frames[3], frames[4], newGame), 0) << "under the pointer the phase changes nothing";
    EXPECT_LE(MaxDiff(frames[3], frames[0], newGame), 1) << "under the pointer white, as the pulse at phase 0";
    EXPECT_EQ(gameSTATUS, 17);
}

void SoundOffMark(bool shown) { SetSetting(&Settings::soundON, shown ? 0 : 1); }
void TrainerMark(bool shown) { SetSetting(&Settings::trainerON, shown ? 1 : 0); }

// Sound off, trainer on: each mark lies whole over whatever the screen shows there, and changes nothing else but
// what its setting shows (the trainer's line); the busiest top panel (five chips and the longest win line) leaves
// its corner free.
TEST_F(TableDraw, MarksLieInTheirCornersOverEverythingElse)
{
    struct { const char* file; Box corner; void (*show)(bool); Box also; } marks[] = {
        { "data/main/soundoff.png", { 586, 78, 614, 106 }, SoundOffMark, { 586, 78, 614, 106 } },
        { "data/main/trainer.png", { 552, 78, 580, 106 }, TrainerMark, { 100, 52, 580, 106 } },
    };
    const Box all = { 0, 0, 640, 512 };
    Picture quiet = Table();

    struct { const char* what; int state, bet, won; void (*screen)(); } cases[] = {
        { "staking", 0, 0, 0, DrawTable },
        { "a royal flush paid", 15, 5, 4000, DrawTable },
        { "game over", 17, 0, 0, DrawTable },
        { "the info screen", 7, 5, 0, GAME_INFO },
    };
    for (auto& m : marks) {
        Picture mark = LoadPicture(m.file);
        ASSERT_EQ(mark.w, 28) << m.file;
        ASSERT_EQ(mark.h, 28) << m.file;
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(m.file) + ", " + c.what);
            gameSTATUS = PlayState(c.state);
            bet = c.bet;
            creditwon = c.won;
            for (int i = 1; i <= 5; i++)
                cardonTABLE[i] = c.state == 0 ? -1 : 200 + 7 * i;
            m.show(false);
            Picture without = DrawnBy(c.screen);
            m.show(true);
            Picture with = DrawnBy(c.screen);
            m.show(false);
            // over the info screen the marks' row lies above the picture, clear of its title
            const int dy = c.screen == GAME_INFO ? (int)(MARK_Y_OVER_SCREENS - MARK_Y_TABLE) : 0;
            const Box corner = { m.corner.x0, m.corner.y0 + dy, m.corner.x1, m.corner.y1 + dy };
            const bool alone = m.also.y0 == m.corner.y0 && m.also.y1 == m.corner.y1;
            const Box also = alone ? corner
                                   : Box{ std::min(m.also.x0, corner.x0), std::min(m.also.y0, corner.y0),
                                          std::max(m.also.x1, corner.x1), std::max(m.also.y1, corner.y1) };
            Box changed = Differing(without, with, all, 2);
            EXPECT_GE(changed.x0, also.x0);
            EXPECT_GE(changed.y0, also.y0);
            EXPECT_LE(changed.x1, also.x1);
            EXPECT_LE(changed.y1, also.y1);
            // the info screen's veil dims the marks with the table
            Picture want = mark;
            if (c.screen == GAME_INFO)
                for (Px& p : want.px)
                    p = { (unsigned char)(p.r * 0.3f + 0.5f), (unsigned char)(p.g * 0.3f + 0.5f),
                          (unsigned char)(p.b * 0.3f + 0.5f), p.a };
            Shown shown = OpaqueShown(with, want, corner.x0, corner.y0, 1);
            EXPECT_GT(shown.opaque, 300);
            EXPECT_EQ(shown.off, 0) << "of " << shown.opaque << " opaque pixels of the mark";
            if (c.screen == DrawTable) {
                Box busy = Differing(quiet, without, all, 2);
                Box overlap = { std::max(busy.x0, m.corner.x0), std::max(busy.y0, m.corner.y0),
                                std::min(busy.x1, m.corner.x1), std::min(busy.y1, m.corner.y1) };
                bool clear = overlap.x0 >= overlap.x1 || overlap.y0 >= overlap.y1
                          || MaxDiff(quiet, without, overlap) <= 2;
                EXPECT_TRUE(clear) << "the table draws into the mark's corner";
            }
        }
    }
}

// However the table looks, each frame leaves the matrix stack as deep as it found it and raises no GL error.
// The speed and the volume show in glyphs beside the picture marks only away from their start, and each mark names
// itself in a line under it while the pointer is on it; none of it reaches the cards or the win line.
TEST_F(TableDraw, SpeedAndVolumeMarksAndTheLabelUnderThePointer)
{
    const Box all = { 0, 0, 640, 512 };
    const Box marksRow = { 462, 78, 616, 106 }, labelRow = { 390, 106, 636, 124 };
    struct { const char* what; int speed, volume, sound; float x, y; Box within; bool changes; } cases[] = {
        { "speed 1, full volume: nothing", 1, VOLUME_STEPS, 1, -100, -100, all, false },
        { "the pointer where no mark shows", 1, VOLUME_STEPS, 1, 530, 92, all, false },
        { "speed 2", 2, VOLUME_STEPS, 1, -100, -100, { 514, 78, 546, 106 }, true },
        { "speed 3", 3, VOLUME_STEPS, 1, -100, -100, { 508, 78, 552, 106 }, true },
        { "volume 5", 1, 5, 1, -100, -100, { 468, 78, 500, 106 }, true },
        { "volume 0", 1, 0, 1, -100, -100, { 468, 78, 500, 106 }, true },
        // the labels: under the row, over none of the cards (from y 130), inside the window
        { "the speed mark's label", 2, VOLUME_STEPS, 1, 530, 92, { 390, 78, 636, 124 }, true },
        { "the volume mark's label", 1, 3, 1, 484, 92, { 390, 78, 636, 124 }, true },
        { "the sound-off mark's label", 1, VOLUME_STEPS, 0, 600, 92, { 390, 78, 636, 124 }, true },
    };
    Picture quiet = Table();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSetting(&Settings::speed, c.speed);
        SetSetting(&Settings::volume, c.volume);
        SetSetting(&Settings::soundON, 1);
        Picture without = Table();
        SetSetting(&Settings::soundON, c.sound);
        Point(c.x, c.y);
        Picture with = Table();
        Point(-100, -100);
        SetSetting(&Settings::speed, 1);
        SetSetting(&Settings::volume, VOLUME_STEPS);
        SetSetting(&Settings::soundON, 1);
        Box changed = Differing(quiet, with, all, 2);
        if (!c.changes) {
            EXPECT_GE(changed.x0, changed.x1) << "drawn at " << changed.x0 << "," << changed.y0;
            continue;
        }
        ASSERT_LT(changed.x0, changed.x1) << "nothing shows";
        EXPECT_GE(changed.x0, c.within.x0);
        EXPECT_GE(changed.y0, c.within.y0);
        EXPECT_LE(changed.x1, c.within.x1);
        EXPECT_LE(changed.y1, c.within.y1);
        bool labelled = c.x > 0;
        Box label = Differing(without, with, labelRow, 2);
        EXPECT_EQ(label.x0 < label.x1, labelled) << "the label line";
        Box row = Differing(quiet, with, marksRow, 2);
        EXPECT_LT(row.x0, row.x1) << "the mark";
    }
}

TEST_F(TableDraw, FramesLeaveTheMatrixStackAsTheyFoundIt)
{
    struct Case {
        int state;
        float x, y;
    } cases[] = {
        { 0, BETONE_X, BETONE_Y },   // bet one hovered
        { 0, INFO_X, INFO_Y },       // info hovered
        { 7, PLACE_X[2], PLACE_Y },  // a held card under the pointer: halo, card and hold mark
        { 7, PLACE_X[3], PLACE_Y },  // an unheld one: shadow, halo and card
        { 15, NEXT_X, NEXT_Y },
        { 17, 339, 480 },
    };
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = 200 + 9 * i;
        HOLDcard[i] = i % 2 == 0;
        flycardRotate[i] = i - 3;
    }
    cardFLYING[3] = 200;
    bet = 2;
    creditwon = 4;
    but1 = but2 = but3 = but4 = 1;
    while (glGetError() != GL_NO_ERROR) {
    }
    for (const Case& c : cases) {
        gameSTATUS = PlayState(c.state);
        Point(c.x, c.y);
        GLint start = 0, depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &start);
        for (int frame = 0; frame < 20; frame++)
            DrawTable();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, start) << "state " << c.state;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "state " << c.state;
    }
}

// The trainer's line lies in the strip under the message box, centred, clear of the win line (from row 75); only
// while the trainer is on.
TEST_F(TableDraw, TrainerLineLiesUnderTheMessageBoxWhileOn)
{
    for (int i = 1; i <= 5; i++)
        cardonTABLE[i] = 200 + 10 * i;
    showtextID = MSG_PAIR;
    creditwon = 5;
    strcpy(trainerTEXT, "best: hold j\u2665 j\u2660 - cost 1.22");
    for (int state : { PLAY_RESULT, PLAY_GAME_OVER }) {
        gameSTATUS = PlayState(state);
        SetSetting(&Settings::trainerON, 0);
        Picture off = Table();
        SetSetting(&Settings::trainerON, 1);
        Picture on = Table();
        SetSetting(&Settings::trainerON, 0);
        Box line = Differing(off, on, { 0, 0, WINDOW_WIDTH, 78 }, 8);  // the trainer's mark lies below
        ASSERT_LT(line.x0, line.x1) << "state " << state << ": the line is drawn";
        EXPECT_GE(line.y0, 52) << "state " << state << ": below the message box";
        EXPECT_LE(line.y1, 74) << "state " << state << ": above the win line";
        EXPECT_NEAR((line.x0 + line.x1) / 2.0, 320, 4) << "state " << state;
    }
}

// WCAG's contrast of the lightest and darkest pixels in box, as drawn: the 98th and 10th percentiles of relative
// luminance, so that a few filtered edge pixels decide nothing.
static double DrawnContrast(const Picture& p, Box box)
{
    auto linear = [](int v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    std::vector<double> lum;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++) {
            Px c = p.at(x, y);
            lum.push_back(0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b));
        }
    std::sort(lum.begin(), lum.end());
    return (lum[lum.size() * 98 / 100] + 0.05) / (lum[lum.size() / 10] + 0.05);
}

// The menu's labels at rest, pointer away, read as text on their plates; the pointer still lights them further.
TEST_F(TableDraw, MenuLabelsReadAtRestAndLightUnderThePointer)
{
    struct Case {
        const char* name;
        int x, y, halfWidth;
    } cases[] = { { "new game", 339, 480, 46 }, { "quit", 459, 480, 22 }, { "web page", 579, 480, 44 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Box label = { c.x - c.halfWidth, c.y - 9, c.x + c.halfWidth, c.y + 9 };
        Point(-100, -100);
        Picture rest = Table();
        Point((float)c.x, (float)c.y);
        Picture hovered = Table();
        Point(-100, -100);
        EXPECT_GE(DrawnContrast(rest, label), 4.5);
        EXPECT_GT(Brightness(hovered, label), 1.2 * Brightness(rest, label));
    }
}

// A control that does not respond is dimmed, and its label can still be read: at staking with nothing staked, deal
// and next hand.
TEST_F(TableDraw, DisabledControlsKeepTheirLabelsReadable)
{
    struct Case {
        const char* name;
        float x, y;
    } cases[] = { { "deal / draw", DEAL_X, DEAL_Y }, { "next hand", NEXT_X, NEXT_Y } };
    Point(-100, -100);
    Picture staking = Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = (int)c.x, y = (int)c.y;
        EXPECT_GE(DrawnContrast(staking, { x - 14, y - 11, x + 14, y + 11 }), 2.3);
    }
}

namespace {

// WCAG's relative luminance of a colour, and the contrast ratio of two, 1 to 21.
double Luminance(Px c)
{
    auto lin = [](int v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Px a, Px b)
{
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of box shows: what lies under the text.
Px Ground(const Picture& p, Box box)
{
    std::map<uint32_t, int> counts;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++) {
            Px c = p.at(x, y);
            counts[(uint32_t)(c.r / 8) << 16 | (uint32_t)(c.g / 8) << 8 | (uint32_t)(c.b / 8)]++;
        }
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return { (uint8_t)((most->first >> 16) * 8 + 4), (uint8_t)((most->first >> 8 & 255) * 8 + 4),
             (uint8_t)((most->first & 255) * 8 + 4), 255 };
}

// The text's own colour inside box: the pixel that stands out most from the ground, its glyphs' filled middle.
Px Ink(const Picture& p, Box box, Px ground)
{
    Px best = ground;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++)
            if (Contrast(p.at(x, y), ground) > Contrast(best, ground))
                best = p.at(x, y);
    return best;
}

// The part of box in the given colour, 0 to 1.
template <typename F> double Share(const Picture& p, Box box, F in)
{
    int n = 0, hits = 0;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++, n++)
            hits += in(p.at(x, y));
    return n ? (double)hits / n : 0;
}
bool Reddish(Px c) { return c.r > 110 && c.g < 60 && c.b < 60; }
bool Bluish(Px c) { return c.b > 150 && c.r < 80 && c.g < 110; }

Box PayColumn(int stake, int rows, int fromRow, int toRow)
{
    float left = PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * (float)(stake - 1), pitch = PayRowPitch(rows);
    return { (int)left + 3, (int)(PAY_ROW_Y + pitch * (float)fromRow - pitch / 2) + 1,
             (int)(left + PAY_COLUMN_WIDTH) - 3, (int)(PAY_ROW_Y + pitch * (float)toRow + pitch / 2) - 1 };
}
Box PayRow(int row, int rows, int fromStake, int toStake)
{
    float pitch = PayRowPitch(rows), y = PAY_ROW_Y + pitch * (float)row;
    int left = fromStake == 0 ? (int)PAY_LEFT + 6
                              : (int)(PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * (float)(fromStake - 1)) + 3;
    return { left, (int)(y - pitch / 2) + 1, (int)(PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * (float)toStake) - 3,
             (int)(y + pitch / 2) - 1 };
}

// A paid full house at a stake of 5, its row in the flash's lit phase (cyclefader 0) or its dark one.
Picture PaidFullHouse(float phase)
{
    SetSetting(&Settings::game, GAME_MARVOLET);
    for (int i = 1; i <= 5; i++)
        cardonTABLE[i] = 200 + 10 * i;
    gameSTATUS = PLAY_RESULT;
    bet = 0;
    lastbet = 5;
    lastHand = HAND_FULL_HOUSE;
    creditwon = 45;
    cyclefader = phase;
    return Table();
}

}  // namespace

// On a paid hand the stake it was played at stays lit down its column, and the class it made flashes across its
// row, in the picture itself; while staking the column follows the stake and no row flashes.
TEST_F(TableDraw, PaidHandLightsItsColumnAndFlashesItsRow)
{
    Hand order[HAND_COUNT];
    const int rows = PayRows(GAME_MARVOLET, order);
    const int row = FlashingPayRow(GAME_MARVOLET, PLAY_RESULT, HAND_FULL_HOUSE);
    ASSERT_GT(row, 0);
    Picture lit = PaidFullHouse(0), dark = PaidFullHouse(PAY_FLASH_DEGREES);

    for (const Picture* p : { &lit, &dark }) {
        const char* phase = p == &lit ? "lit phase" : "dark phase";
        EXPECT_GT(Share(*p, PayColumn(5, rows, 0, row - 1), Reddish), 0.4) << phase << ": stake 5's column";
        for (int stake = 1; stake <= 4; stake++)
            EXPECT_LT(Share(*p, PayColumn(stake, rows, 0, rows - 1), Reddish), 0.01) << phase << ", stake " << stake;
    }
    EXPECT_GT(Share(lit, PayRow(row, rows, 0, 4), Bluish), 0.6) << "the full house's row flashes";
    EXPECT_LT(Share(dark, PayRow(row, rows, 0, 4), Bluish), 0.01) << "and goes dark in turn";
    for (int other : { row - 1, row + 1 })
        EXPECT_LT(Share(lit, PayRow(other, rows, 0, 4), Bluish), 0.01) << "row " << other;

    gameSTATUS = PLAY_STAKING;
    bet = 3;
    cyclefader = 0;
    for (int i = 1; i <= 5; i++)
        cardonTABLE[i] = -1;
    Picture staking = Table();
    EXPECT_GT(Share(staking, PayColumn(3, rows, 0, rows - 1), Reddish), 0.4) << "staking 3: its column";
    EXPECT_LT(Share(staking, PayColumn(5, rows, 0, rows - 1), Reddish), 0.01);
    for (int r = 0; r < rows; r++)
        EXPECT_LT(Share(staking, PayRow(r, rows, 0, 2), Bluish), 0.01) << "staking: no row flashes, row " << r;
}

// The pay table's text reads at 4.5:1 or better on its panel, on the lit column and on the flashing row, and the
// rule in its corner is drawn as large as the figures: a tall glyph's fill 12 pixels and more (at half size, 10).
TEST_F(TableDraw, PayTableTextReadsOnEveryGround)
{
    Hand order[HAND_COUNT];
    const int rows = PayRows(GAME_MARVOLET, order);
    const int row = FlashingPayRow(GAME_MARVOLET, PLAY_RESULT, HAND_FULL_HOUSE);
    Picture paid = PaidFullHouse(0);
    const Box corner = { (int)(PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * MAX_BET) + 4, (int)PAY_HEADER_Y + 12,
                         (int)PAY_RIGHT - 4, (int)(INFO_Y - INFO_HALF) - 2 };
    struct {
        const char* where;
        Box box;
    } cases[] = {
        { "row names on the panel", PayRow(0, rows, 0, 0) },
        { "figures on the panel", PayRow(rows - 1, rows, 1, 4) },
        { "the stakes over the columns",
          { (int)PAY_COLUMN_LEFT + 3, (int)PAY_TOP + 3, (int)PAY_COLUMN_LEFT + 52, (int)PAY_HEADER_Y + 6 } },
        { "figures in the lit column", PayColumn(5, rows, 0, row - 1) },
        { "the flashing row", PayRow(row, rows, 0, 4) },
        { "the rule in the corner", corner },
    };
    for (auto& c : cases) {
        Px ground = Ground(paid, c.box), ink = Ink(paid, c.box, ground);
        EXPECT_GE(Contrast(ink, ground), 4.5)
            << c.where << ": ink " << (int)ink.r << "," << (int)ink.g << "," << (int)ink.b << " on " << (int)ground.r
            << "," << (int)ground.g << "," << (int)ground.b;
    }

    // The rule's glyphs: of the upright strokes (ink running down a column), the tallest that is one glyph's and
    // not two lines' run together (those run past 16).
    Px ground = Ground(paid, corner);
    int tallest = 0;
    for (int x = corner.x0; x < corner.x1; x++)
        for (int y = corner.y0, run = 0; y <= corner.y1; y++) {
            if (y < corner.y1 && Contrast(paid.at(x, y), ground) > 3) {
                run++;
                continue;
            }
            if (run <= 16)
                tallest = std::max(tallest, run);
            run = 0;
        }
    EXPECT_GE(tallest, 12) << "the rule's glyphs in pixels";
}

namespace {

// The rows of the pay table's lines of ink, top to bottom: runs of pixel rows where some glyph stands out at 3:1
// or more from the background alone, across the names and the five columns, from above the first row down.
struct InkRun {
    int top, bottom;  // pixel rows, inclusive
};
std::vector<InkRun> InkRuns(const Picture& p, const Picture& ground, int rows)
{
    const float pitch = PayRowPitch(rows);
    std::vector<InkRun> runs;
    bool inside = false;
    for (int y = (int)(PAY_ROW_Y - pitch / 2) - 1; y < (int)PAY_BOTTOM; y++) {
        bool ink = false;
        for (int x = (int)PAY_LEFT + 6; x < (int)(PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * MAX_BET) - 3 && !ink; x++)
            ink = Contrast(p.at(x, y), ground.at(x, y)) >= 3;
        if (ink && !inside)
            runs.push_back({ y, y });
        if (ink)
            runs.back().bottom = y;
        inside = ink;
    }
    return runs;
}

}  // namespace

// In every game each row of the pay table is a line of ink of its own, a clear pixel row from the next, and a paid
// hand's flashing band covers its whole row: the first, a middle one and the last.
TEST_F(TableDraw, EveryPayTableRowStandsClearAndItsBandCoversIt)
{
    for (int game = 0; game < GAME_COUNT; game++) {
        SCOPED_TRACE(GameOf(game).name);
        SetSetting(&Settings::game, game);
        Hand order[HAND_COUNT];
        const int rows = PayRows(game, order);
        gameSTATUS = PLAY_STAKING;
        bet = 0;
        std::vector<InkRun> runs = InkRuns(Table(), background, rows);
        EXPECT_EQ((int)runs.size(), rows) << "a line of ink a row, " << PayRowPitch(rows) << " px apart";
        if ((int)runs.size() != rows)
            continue;
        for (int r : { 0, rows / 2, rows - 1 }) {
            gameSTATUS = PLAY_RESULT;
            lastbet = 5;
            lastHand = order[r];
            creditwon = 1;
            cyclefader = 0;
            ASSERT_EQ(FlashingPayRow(game, PLAY_RESULT, lastHand), r);
            Picture lit = Table();
            int top = -1, bottom = -1;
            for (int y = (int)PAY_TOP; y < (int)PAY_BOTTOM; y++)
                if (Share(lit, { (int)PAY_LEFT + 6, y, (int)PAY_COLUMN_LEFT - 2, y + 1 }, Bluish) > 0.5) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            EXPECT_LE(top, runs[r].top) << "row " << r << "'s band reaches above its ink";
            EXPECT_GE(bottom, runs[r].bottom) << "row " << r << "'s band reaches below its ink";
        }
    }
    SetSetting(&Settings::game, GAME_MARVOLET);
}
