// Textures on a GL that takes only power-of-two sides (Mesa told to hide the extension, so it reports GL 1.5):
// every picture is stretched on upload and still draws at its own size and in its own colours.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/button.h"
#include "gfx/textures.h"
#include "gfx/view.h"
#include "gl_window.h"

namespace {

// Read by Mesa when the window's context is made, which is after every static initialiser.
const bool hidden = setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_texture_non_power_of_two", 1) == 0;

testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("gfx-npot"));

const shot::Px QUARTER[4] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 0, 255 } };

// A 100 x 60 TGA: red, green / blue, yellow quarters, rows stored top first.
void WriteQuarters(const char* path)
{
    std::vector<uint8_t> t = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 60, 0, 24, 0x20 };
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 100; x++) {
            shot::Px p = QUARTER[(y >= 30) * 2 + (x >= 50)];
            t.insert(t.end(), { p.b, p.g, p.r });
        }
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(t.data(), 1, t.size(), f);
    fclose(f);
}

GLint LevelSize(GLuint id, GLenum which)
{
    GLint v = -1;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
    return v;
}

GLButton sprite;

}  // namespace

TEST(NoNonPowerOfTwo, PicturesAreStretchedOnUploadAndDrawAtTheirOwnSize)
{
    if (!windowOpen)
        GTEST_SKIP() << "no GL window (is DISPLAY set?)";
    ASSERT_TRUE(hidden);
    ASSERT_LT(atof((const char*)glGetString(GL_VERSION)), 2.0) << glGetString(GL_VERSION);
    ASSERT_FALSE(gluCheckExtension((const GLubyte*)"GL_ARB_texture_non_power_of_two", glGetString(GL_EXTENSIONS)));

    WriteQuarters("quarters.tga");
    for (int mode : { TEXTURE_ONE_LEVEL_REPEAT, TEXTURE_ONE_LEVEL_CLAMP }) {
        SCOPED_TRACE(mode);
        std::string name = mode == TEXTURE_ONE_LEVEL_REPEAT ? "quarters.tga" : "./quarters.tga";  // two cache entries
        TextureImage image = {};
        testing::internal::CaptureStdout();
        ASSERT_NE(LoadTexture(image, &name[0], mode), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(image.width, 100u);
        EXPECT_EQ(image.height, 60u);
        EXPECT_EQ(LevelSize(image.texID, GL_TEXTURE_WIDTH), 128);
        EXPECT_EQ(LevelSize(image.texID, GL_TEXTURE_HEIGHT), 64);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

        sprite.images[0] = image;
        sprite.setCoordMode(COORD_CENTRED);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        viewPixel();
        glColor4f(1, 1, 1, 1);
        glTranslatef(320, 256, 0);
        sprite.Draw(0);
        shot::Picture frame = shot::ReadWindow();
        // The sprite covers 270..369 by 226..285; each quarter shows its colour away from the seams.
        const shot::Box quarters[4] = { { 275, 231, 315, 251 }, { 325, 231, 365, 251 },
                                        { 275, 261, 315, 281 }, { 325, 261, 365, 281 } };
        for (int q = 0; q < 4; q++)
            for (int y = quarters[q].y0; y < quarters[q].y1; y += 4)
                for (int x = quarters[q].x0; x < quarters[q].x1; x += 4)
                    ASSERT_LE(shot::Diff(frame.at(x, y), QUARTER[q]), 3) << "quarter " << q << " at " << x << "," << y;
        EXPECT_EQ(shot::Brightness(frame, { 0, 0, 640, 225 }), 0) << "nothing above the sprite";
        EXPECT_EQ(shot::Brightness(frame, { 0, 287, 640, 512 }), 0) << "nothing below it";
    }
}
