// Sprite object and pixel projection: corners, load numbering, and what a drawn sprite looks like in the window;
// the presenting copy built ahead.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/button.h"
#include "gfx/textures.h"
#include "gfx/view.h"
#include "gl_window.h"

namespace fs = std::filesystem;

namespace {

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("gfx-sprite"));


// The back buffer, addressed in the pixel projection's coordinates (y down).
struct Frame {
    std::vector<Px> px = std::vector<Px>(640 * 512);
    Px at(int x, int y) const { return px[(511 - y) * 640 + x]; }
};

Frame ReadFrame()
{
    Frame f;
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 640, 512, GL_RGBA, GL_UNSIGNED_BYTE, f.px.data());
    return f;
}

void Clear(Px bg)
{
    glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

struct Box {
    int x0, y0, x1, y1;  // covered pixels [x0, x1) x [y0, y1)
};

Box Covered(const Frame& f, Px bg)
{
    Box b = { 640, 512, 0, 0 };
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 640; x++) {
            Px p = f.at(x, y);
            if (p.r != bg.r || p.g != bg.g || p.b != bg.b) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    return b;
}

void ExpectColour(Px got, Px want, int tolerance, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Draws the sprite the way every screen does: centre at (x, y), colour, frame 0.
void DrawAt(GLButton& sprite, float x, float y, float r, float g, float b, float a, void (GLButton::*draw)(int))
{
    viewPixel();
    glLoadIdentity();
    glPushMatrix();
    glColor4f(r, g, b, a);
    glTranslatef(x, y, 0);
    (sprite.*draw)(0);
    glPopMatrix();
}

using Sprite = GLTest;

char* Name(std::string& s)
{
    return &s[0];
}

// Sprites have static storage, as the table of the game does.
GLButton box, picture, solid, faded, stateful, reloaded, absent, tall;

// 100 x 60: top half red, bottom half blue, the ten left columns green.
Px PictureColour(int x, int y)
{
    return x < 10 ? GREEN : y < 30 ? RED : BLUE;
}

}  // namespace

TEST_F(Sprite, CornersForEveryPlacementMode)
{
    std::string file = "sprite/box.tga";
    WriteTga(file, 100, 60, 24, [](int, int) { return WHITE; });
    ASSERT_TRUE(box.LoadImage(Name(file)));

    typedef std::vector<std::vector<float>> Quad;
    Quad zero = { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } };
    Quad centred = { { -50, -30 }, { 50, -30 }, { 50, 30 }, { -50, 30 } };
    Quad small = { { -25, -15 }, { 25, -15 }, { 25, 15 }, { -25, 15 } };
    Quad atOrigin = { { 0, 0 }, { 100, 0 }, { 100, 60 }, { 0, 60 } };
    Quad hanging = { { -50, 0 }, { 50, 0 }, { 50, 60 }, { -50, 60 } };

    // Applied in this order to the one sprite: modes 1 and 2 leave the small quad as it was.
    struct Step {
        int mode;
        bool result;
        Quad normal, half;
    } steps[] = {
        { COORD_CORNER_AT_ORIGIN, true, atOrigin, zero },
        { COORD_CENTRED, true, centred, small },
        { COORD_HANGING, true, hanging, small },
        { 3, false, hanging, small },
        { -1, false, hanging, small },
    };
    for (const Step& s : steps) {
        EXPECT_EQ(box.setCoordMode(s.mode), s.result) << "mode " << s.mode;
        const Quad* quads[2] = { &s.normal, &s.half };
        for (int c = 0; c < 8; c++) {
            const std::vector<float>& want = (*quads[c / 4])[c % 4];
            EXPECT_EQ(box.corner[c][0], want[0]) << "mode " << s.mode << " corner " << c;
            EXPECT_EQ(box.corner[c][1], want[1]) << "mode " << s.mode << " corner " << c;
        }
    }
}

TEST_F(Sprite, LoadImageNumbersEveryLoadAndKeepsOneFrame)
{
    std::string first = "sprite/one.tga", second = "sprite/two.tga", missing = "sprite/none.tga";
    WriteTga(first, 4, 4, 24, [](int, int) { return RED; });
    WriteTga(second, 8, 2, 24, [](int, int) { return BLUE; });

    int before = totalNumberButtons;
    EXPECT_TRUE(reloaded.LoadImage(Name(first)));
    GLuint firstTex = reloaded.images[0].texID;
    EXPECT_EQ(reloaded.myIndex, before + 1);
    EXPECT_TRUE(reloaded.LoadImage(Name(second)));
    EXPECT_EQ(reloaded.numImages, 1);
    EXPECT_EQ(reloaded.myIndex, before + 2);
    EXPECT_NE(reloaded.images[0].texID, firstTex);
    EXPECT_EQ(reloaded.images[0].width, 8u);
    EXPECT_TRUE(glIsTexture(firstTex));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(absent.LoadImage(Name(missing)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "texture not found: sprite/none.tga\n");
    EXPECT_EQ(absent.numImages, 0);
    EXPECT_EQ(absent.myIndex, before + 3);
    EXPECT_EQ(totalNumberButtons, before + 3);

    // A sprite whose image is missing is a zero-size quad: nothing shows.
    absent.setCoordMode(COORD_CENTRED);
    Clear(BLACK);
    DrawAt(absent, 320, 256, 1, 1, 1, 1, &GLButton::Draw);
    Box b = Covered(ReadFrame(), BLACK);
    EXPECT_GE(b.x0, b.x1);
}

// Beyond the GL's largest texture the sprite is left without a size, as if its file were missing: no white bar.
TEST_F(Sprite, APictureTheGLDoesNotTakeDrawsNothing)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_LT(largest, 60000);
    std::string file = "sprite/tall.tga";
    WriteTga(file, 64, largest + 1, 24, [](int, int) { return RED; });
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tall.LoadImage(Name(file)));
    testing::internal::GetCapturedStdout();
    tall.setCoordMode(COORD_CENTRED);
    Clear(BLACK);
    DrawAt(tall, 320, 256, 1, 1, 1, 1, &GLButton::Draw);
    Box b = Covered(ReadFrame(), BLACK);
    EXPECT_GE(b.x0, b.x1);
}

TEST_F(Sprite, CentredOnItsTranslationAndUpright)
{
    std::string file = "sprite/picture.tga";
    WriteTga(file, 100, 60, 24, PictureColour);
    ASSERT_TRUE(picture.LoadImage(Name(file)));
    picture.setCoordMode(COORD_CENTRED);

    Clear(BLACK);
    DrawAt(picture, 320, 256, 1, 1, 1, 1, &GLButton::Draw);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);  // glLoadName outside selection mode is ignored, not an error
    Frame f = ReadFrame();
    Box b = Covered(f, BLACK);
    EXPECT_EQ(b.x0, 270);
    EXPECT_EQ(b.x1, 370);
    EXPECT_EQ(b.y0, 226);
    EXPECT_EQ(b.y1, 286);
    // One window pixel per image pixel, the image's first row at the top, its first column at the left.
    for (int y = 226; y < 286; y += 7)
        for (int x = 270; x < 370; x += 9) {
            Px want = PictureColour(x - 270, y - 226);
            Px got = f.at(x, y);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "at " << x << "," << y;
        }
}

TEST_F(Sprite, SmallIsHalfTheSize)
{
    std::string file = "sprite/solid.tga";
    WriteTga(file, 100, 60, 24, [](int, int) { return WHITE; });
    ASSERT_TRUE(solid.LoadImage(Name(file)));
    solid.setCoordMode(COORD_CENTRED);

    struct Case {
        void (GLButton::*draw)(int);
        const char* name;
        Box want;
    } cases[] = {
        { &GLButton::Draw, "Draw", { 270, 226, 370, 286 } },
        { &GLButton::Drawsmall, "Drawsmall", { 295, 241, 345, 271 } },
    };
    for (const Case& c : cases) {
        Clear(BLACK);
        DrawAt(solid, 320, 256, 1, 1, 1, 1, c.draw);
        Box b = Covered(ReadFrame(), BLACK);
        EXPECT_EQ(b.x0, c.want.x0) << c.name;
        EXPECT_EQ(b.y0, c.want.y0) << c.name;
        EXPECT_EQ(b.x1, c.want.x1) << c.name;
        EXPECT_EQ(b.y1, c.want.y1) << c.name;
    }
}

TEST_F(Sprite, ColourTintsAndScalesAlpha)
{
    std::string file = "sprite/faded.tga";
    // Left half opaque red, right half white at half its own opacity.
    WriteTga(file, 20, 20, 32, [](int x, int) { return x < 10 ? RED : Px{ 255, 255, 255, 128 }; });
    ASSERT_TRUE(faded.LoadImage(Name(file)));
    faded.setCoordMode(COORD_CENTRED);

    struct Case {
        float r, g, b, a;
        Px left, right;  // over a blue background
    } cases[] = {
        { 1, 1, 1, 1, RED, { 128, 128, 255, 255 } },
        { 1, 1, 1, 0.5f, { 128, 0, 128, 255 }, { 64, 64, 255, 255 } },
        { 0, 1, 1, 1, BLACK, { 0, 128, 255, 255 } },
    };
    for (const Case& c : cases) {
        Clear(BLUE);
        DrawAt(faded, 320, 256, c.r, c.g, c.b, c.a, &GLButton::Draw);
        Frame f = ReadFrame();
        std::string what = "colour " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                           std::to_string(c.b) + "," + std::to_string(c.a);
        ExpectColour(f.at(312, 256), c.left, 2, what + " left");
        ExpectColour(f.at(327, 256), c.right, 2, what + " right");
    }
}

TEST_F(Sprite, DrawRestoresPushedStateAndLeavesTexturingOn)
{
    std::string file = "sprite/state.tga";
    WriteTga(file, 10, 10, 24, [](int, int) { return WHITE; });
    ASSERT_TRUE(stateful.LoadImage(Name(file)));
    stateful.setCoordMode(COORD_CENTRED);
    viewPixel();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);  // the quad winds clockwise on screen: culling would hide it
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    Clear(BLACK);
    glTranslatef(320, 256, 0);
    stateful.Draw(0);

    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(ReadFrame().at(320, 256).r, 255);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((GLuint)bound, stateful.images[0].texID);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
}

TEST_F(Sprite, PixelProjectionMapsTheWindowCorners)
{
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(50, 50, 0);  // left over by someone else: viewPixel resets it
    viewPixel();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "modelview " << i;

    Clear(BLACK);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0), glVertex2f(1, 0), glVertex2f(1, 1), glVertex2f(0, 1);
    glVertex2f(639, 511), glVertex2f(640, 511), glVertex2f(640, 512), glVertex2f(639, 512);
    glEnd();
    Frame f = ReadFrame();
    EXPECT_EQ(f.at(0, 0).r, 255);
    EXPECT_EQ(f.at(639, 511).r, 255);
    EXPECT_EQ(f.at(1, 0).r, 0);
    EXPECT_EQ(f.at(0, 1).r, 0);
    EXPECT_EQ(f.at(638, 511).r, 0);
    EXPECT_EQ(f.at(639, 510).r, 0);
    Box b = Covered(f, BLACK);
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.x1, 640);
}

// The presenting copy built ahead writes only the window's own back buffer, which the next swap overwrites: the
// game's picture and its frame buffer bindings stay as they were, so the game goes on drawing where it did.
TEST_F(Sprite, PresentingCopyBuiltAheadLeavesTheGamesPictureAndBindings)
{
    GLint draw = -1, read = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    Clear(RED);
    WarmUpPresent();
    GLint drawAfter = -1, readAfter = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawAfter);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readAfter);
    EXPECT_EQ(drawAfter, draw);
    EXPECT_EQ(readAfter, read);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(Covered(ReadFrame(), RED).x1, 0) << "the game's picture as it was drawn";
}

// A drawing buffer of the window's own size: the layout fills it keeping its shape between whole-pixel bars, the
// pointer maps back onto the layout, and a repaint's box is the layout box in the buffer's pixels.
TEST(ViewFitting, TheLayoutFillsTheDrawingBufferKeepingItsShape)
{
    struct Case {
        int w, h;
        float scale, left, top;
        int px, py, lx, ly;  // a buffer pixel and where it lies in the layout
    } cases[] = {
        { 640, 512, 1, 0, 0, 320, 256, 320, 256 },
        { 1280, 1024, 2, 0, 0, 641, 513, 320, 256 },
        { 1920, 1080, 2.109375f, 285, 0, 960, 540, 320, 256 },
        { 1000, 600, 1.171875f, 125, 0, 125, 0, 0, 0 },
        { 700, 700, 1.09375f, 0, 70, 699, 69, -1, -1 },  // in the top bar: off the layout
    };
    for (const Case& c : cases) {
        SetDrawingSize(c.w, c.h);
        ViewFit f = CurrentViewFit();
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(f.left, c.left) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(f.top, c.top) << c.w << " x " << c.h;
        int x = c.px, y = c.py;
        DrawingToLayout(&x, &y);
        EXPECT_EQ(y < 0 ? -1 : x, c.lx) << c.w << " x " << c.h;
        EXPECT_EQ(y, c.ly) << c.w << " x " << c.h;
        PixelBox b = BoxInDrawing({ 10, 20, 30, 40 });
        EXPECT_FLOAT_EQ(b.left, c.left + 10 * c.scale);
        EXPECT_FLOAT_EQ(b.bottom, c.top + 40 * c.scale);
    }
    SetDrawingSize(640, 512);
}
