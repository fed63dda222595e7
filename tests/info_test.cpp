// The info screen as a player sees it: the dimmed table picture under the info picture, read back from the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/loop.h"
#include "app/screens.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/decode.h"
#include "gfx/draw.h"
#include "gfx/sketch.h"
#include "gfx/texcache.h"
#include "gl_window.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/layout.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

using namespace shot;

namespace {

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("info", LoadGameData));

// The info picture, 600 x 372, covers [20, 620) x [70, 442): the title below it is wholly in sight.
const int infoLeft = 20, infoTop = 70, infoWidth = 600, infoHeight = 372;

class Info : public GLScreenTest {
protected:
    void SetUp() override
    {
        GLScreenTest::SetUp();
        if (IsSkipped())
            return;
        InitGAME();
    }
};

}  // namespace

// Outside the info picture the table's picture, title included, shows at 30 % of its brightness.
TEST_F(Info, VeilLeavesTheTablePictureAtThirtyPercent)
{
    Picture info = DrawnBy(GAME_INFO);
    Picture table = DrawnBy(DrawTable);
    const Box regions[] = {
        { 0, 100, infoLeft, 440 },  // left of the info picture
        { 620, 100, 640, 320 },     // right of it, above the info control
        { 5, 443, 245, 499 },       // the whole title
        { 250, 478, 280, 512 },     // between the title and the bottom row of controls
    };
    for (const Box& r : regions) {
        const std::string where = std::to_string(r.x0) + "," + std::to_string(r.y0);
        EXPECT_NEAR(Brightness(info, r) / Brightness(table, r), 0.3, 0.02) << where;
        EXPECT_LE(WorstOffScaled(info, table, 0.3, r), 2) << where;
    }
    // The title really is there, under the veil: its region differs from the background's.
    BeginScreen();
    glColor4f(1, 1, 1, 1);
    DrawBackgroundQuad();
    EXPECT_GT(MaxDiff(table, ReadWindow(), { 5, 443, 245, 499 }), 40);
}

// The info screen as it would be with the whole pay table drawn under the info picture.
static void InfoOverTheWholePayTable()
{
    BeginScreen();
    DrawBackgroundQuad();
    DrawPayTable();
    DrawTitle();
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.7f);
    DrawSpriteAt({ InfoPictureSlot(), WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2 });
    DrawMarksAt(0.3f, MARK_Y_OVER_SCREENS);
}

// The info screen draws of the pay table only what its picture leaves in sight, and shows it as it was: every
// game, its lit column and both phases of its flashing row, to the pixel.
TEST_F(Info, ThePayTableShowsBesideTheInfoPictureAsItWas)
{
    struct Case {
        PlayState status;
        int stake;
        float fader;  // the flashing row's phase
    } cases[] = {
        { PLAY_STAKING, 0, 0 }, { PLAY_STAKING, 3, 0 }, { PLAY_RESULT, 0, 0 }, { PLAY_RESULT, 0, PAY_FLASH_DEGREES }
    };
    for (int game = 0; game < GAME_COUNT; game++) {
        SetSetting(&Settings::game, game);
        Hand rows[HAND_COUNT];
        PayRows(game, rows);
        for (const Case& c : cases) {
            gameSTATUS = c.status;
            bet = c.stake;
            lastbet = 5;
            lastHand = rows[0];
            cyclefader = c.fader;
            const std::string where = std::string(GameOf(game).key) + " state " + std::to_string(c.status) + " stake "
                + std::to_string(c.stake) + " phase " + std::to_string(c.fader);
            EXPECT_EQ(MaxDiff(DrawnBy(GAME_INFO), DrawnBy(InfoOverTheWholePayTable), { 0, 0, 640, 512 }), 0) << where;
        }
    }
    SetSetting(&Settings::game, GAME_MARVOLET);
}

// A picture decoded as the loader decodes it.
static Decoded DecodedFile(const char* file)
{
    char dir[TEXTURE_DIR_SIZE], base[TEXTURE_BASE_SIZE], key[TEXTURE_KEY_SIZE];
    Decoded d = {};
    if (TextureKey(file, dir, sizeof(dir), base, sizeof(base), key, sizeof(key)))
        DecodeTexture(dir, base, &d);
    return d;
}

// The info screen composed on the processor is the one the GL draws, to within the rounding of eight-bit
// blending, but for the pay table's glyph edges beside the info picture and through its rim, which it leaves out.
// With a mark to
// show, the GL draws it all.
TEST_F(Info, TheSketchIsTheInfoScreenAsDrawn)
{
    char titleFile[64], infoFile[64];
    ASSERT_TRUE(SpriteRequest(SLOT_TITLE, titleFile, sizeof(titleFile)));
    ASSERT_TRUE(SpriteRequest(SLOT_INFO_SCREEN, infoFile, sizeof(infoFile)));
    Decoded back = DecodedFile(BackgroundFile), title = DecodedFile(titleFile), info = DecodedFile(infoFile);
    ASSERT_NE(back.image, nullptr);
    ASSERT_NE(title.image, nullptr);
    ASSERT_NE(info.image, nullptr);

    Sketch sketch;
    ASSERT_TRUE(SketchInfoScreen(sketch, back.image, title.image, info.image));
    ASSERT_EQ(sketch.width, 640);
    ASSERT_EQ(sketch.height, 512);
    Picture drawn = DrawnBy(GAME_INFO);
    int worst = 0;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 640; x++) {
            // the picture's rim lets the glyph edges through too
            bool besidePicture = x < infoLeft + 2 || x >= infoLeft + infoWidth - 2;
            if (besidePicture && y >= PAY_TOP && y < PAY_BOTTOM)
                continue;
            const unsigned char* p = &sketch.rgb[((size_t)y * 640 + (size_t)x) * 3];
            Px px = { p[0], p[1], p[2], 255 };
            worst = std::max(worst, Diff(drawn.at(x, y), px));
        }
    EXPECT_LE(worst, 2);

    SetSetting(&Settings::soundON, 0);
    Sketch marked;
    EXPECT_FALSE(SketchInfoScreen(marked, back.image, title.image, info.image)) << "the sound-off mark shows";
    SetSetting(&Settings::soundON, 1);
    EXPECT_FALSE(SketchInfoScreen(marked, nullptr, title.image, info.image));
    FreeDecoded(&back);
    FreeDecoded(&title);
    FreeDecoded(&info);
}

// The info picture is at full brightness, centred on (320, 256): its opaque pixels are the image's own.
TEST_F(Info, InfoPictureAtFullBrightnessInTheMiddle)
{
    Picture info = DrawnBy(GAME_INFO);
    Picture image = LoadPicture("data/main/infoscree.png");
    ASSERT_EQ(image.w, infoWidth);
    ASSERT_EQ(image.h, infoHeight);
    Shown shown = OpaqueShown(info, image, infoLeft, infoTop, 4);
    EXPECT_GT(shown.opaque, 5000);
    EXPECT_EQ(shown.off, 0) << "of " << shown.opaque << " opaque pixels of the info picture";
}

// However long the screen stays up, each frame leaves the matrix stack as deep as it found it, and a click or
// the pointer over a table control changes nothing on the table.
TEST_F(Info, FramesLeaveTheMatrixStackAndTheTableAlone)
{
    credits = 42;
    bet = 3;
    gameSTATUS = PLAY_STAKING;
    Mousex = BETONE_X;
    Mousey = BETONE_Y;
    mouseclick = 1;
    const int status = applicationstatus;
    for (int pushed = 0; pushed <= 1; pushed++) {
        glMatrixMode(GL_MODELVIEW);
        if (pushed)
            glPushMatrix();
        GLint start = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &start);
        for (int frame = 0; frame < 200; frame++) {
            GAME_INFO();
            GLint depth = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
            ASSERT_EQ(depth, start) << "frame " << frame;
        }
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        if (pushed)
            glPopMatrix();
    }
    EXPECT_EQ(credits, 42);
    EXPECT_EQ(bet, 3);
    EXPECT_EQ(gameSTATUS, 0);
    EXPECT_EQ(applicationstatus, status);
}

namespace {

// Whether a pixel row of box holds text: some pixel at 3:1 or more over the same pixel of ground.
bool TextInRow(const Picture& p, const Picture& ground, int y, int x0, int x1)
{
    auto lum = [](Px c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
    for (int x = x0; x < x1; x++)
        if (lum(p.at(x, y)) + 5 > 3 * (lum(ground.at(x, y)) + 5))
            return true;
    return false;
}

void VeiledTable()
{
    BeginScreen();
    DrawBackgroundQuad();
    DrawTitle();
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.85f);
}

}  // namespace

// The statistics screen of every game fits the window, its last line in sight with room under it, and says which
// game it counts: the line under the title differs from game to game.
TEST_F(Info, TheStatisticsScreenFitsEveryGameAndNamesIt)
{
    Picture ground = DrawnBy(VeiledTable);
    std::vector<Picture> screens;
    for (int game = 0; game < GAME_COUNT; game++) {
        SCOPED_TRACE(GameOf(game).name);
        SetSetting(&Settings::game, game);
        Picture stats = DrawnBy(GAME_STATS);
        EXPECT_LE(StatsLastLineY(game) + 6, WINDOW_HEIGHT - 8);
        int lowest = -1;
        for (int y = 0; y < WINDOW_HEIGHT; y++)
            if (TextInRow(stats, ground, y, 0, WINDOW_WIDTH))
                lowest = y;
        EXPECT_GE(lowest, StatsLastLineY(game)) << "the last line is drawn";
        EXPECT_LE(lowest, StatsLastLineY(game) + 6) << "and nothing below it";
        EXPECT_LT(lowest, WINDOW_HEIGHT - 8);
        screens.push_back(stats);
    }
    for (int game = 1; game < GAME_COUNT; game++)
        EXPECT_GT(MaxDiff(screens[0], screens[game], { 160, 52, 480, 68 }), 100) << GameOf(game).name << "'s name";
    SetSetting(&Settings::game, GAME_MARVOLET);
}

// Every mark shown, no mark over the info picture: they lie above its top edge, clear of every game's title.
TEST_F(Info, TheMarksLieAboveTheInfoPicture)
{
    for (int game = 0; game < GAME_COUNT; game++) {
        SCOPED_TRACE(GameOf(game).name);
        SetSetting(&Settings::game, game);
        Picture plain = DrawnBy(GAME_INFO);
        SetSetting(&Settings::soundON, 0);
        SetSetting(&Settings::trainerON, 1);
        SetSetting(&Settings::speed, 3);
        SetSetting(&Settings::volume, 3);
        Picture marked = DrawnBy(GAME_INFO);
        SetSetting(&Settings::soundON, 1);
        SetSetting(&Settings::trainerON, 0);
        SetSetting(&Settings::speed, 1);
        SetSetting(&Settings::volume, VOLUME_STEPS);
        Box changed = Differing(plain, marked, { 0, 0, 640, 512 }, 2);
        EXPECT_LT(changed.x0, changed.x1) << "the marks show";
        // the trainer's line under the veil changes too, beside the marks and above the picture
        EXPECT_LE(changed.y1, infoTop) << "nothing changes on the picture";
    }
    SetSetting(&Settings::game, GAME_MARVOLET);
}
