// Sprite text: character classes, glyph files, and where each glyph lands in a real GL window.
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

#include "gfx/text.h"
#include "tablescreen/catalogue.h"
#include "gl_window.h"

namespace fs = std::filesystem;

namespace {

// What loadLETTER printed, kept by PrepareGlyphs because the loading runs once and its output is
// checked later, in a test.
std::string loadPrinted;

// Each glyph of the fixture is an 8 x 8 square of a colour of its own, so a pixel tells which slot drew it.
Px SlotColour(int slot)
{
    // n runs from 0 to 50, so red goes from 20 to 220 and green from 250 down to 50: nothing
    // overflows a byte, no two slots share a red, and no glyph is as black as the background. Slot
    // 101 is (24, 246, 90).
    int n = slot - 100;
    return { (uint8_t)(20 + n * 4), (uint8_t)(250 - n * 4), (uint8_t)(n % 2 ? 90 : 180), 255 };
}

// The match is exact, so it holds for glyphs drawn opaque and in white; a tinted or blended glyph
// comes back as 0, not as its slot.
int SlotOf(Px p)
{
    for (int slot = 100; slot < 100 + GLYPH_COUNT; slot++) {
        Px c = SlotColour(slot);
        if (c.r == p.r && c.g == p.g && c.b == p.b)
            return slot;
    }
    return p.r || p.g || p.b ? 0 : -1;  // 0: some other colour, -1: background
}

// The glyph file names, in slot order, as the data folder holds them.
std::vector<std::string> GlyphNames()
{
    // The position in this list is the slot less 100: letters take 100 to 125, digits 126 to 135,
    // the signs 136 to 145, the suits 146 to 149 and the per cent sign 150. Moving a name shifts
    // the slots of the names after it.
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; c++)
        names.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; c++)
        names.push_back(std::string(1, c));
    for (const char* s : { "moin", "plus", "infer", "super", "egal", "2poin", "help", "excla", "intero", "poin",
                           "carreau", "coeur", "pique", "trefle", "pourcent" })
        names.push_back(s);
    return names;
}

// The fixture glyphs in ./data/lettre of the scratch working directory, loaded once.
void PrepareGlyphs()
{
    fs::create_directories("data/lettre");
    std::vector<std::string> names = GlyphNames();
    // The 8 x 8 size is what the later tests count on: corners at -4, a half height of 4 pixels at
    // full size and 2 for small text.
    for (size_t n = 0; n < names.size(); n++)
        WriteFile("data/lettre/" + names[n] + ".tga", SolidTga(8, 8, SlotColour(100 + (int)n)));
    testing::internal::CaptureStdout();
    loadLETTER();
    loadPrinted = testing::internal::GetCapturedStdout();
}

// PrepareGlyphs is handed to the window instead of being called here, since loading textures needs
// a GL context and none exists during static initialisation. Googletest owns the environment and
// deletes it.
testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("gfx-text", PrepareGlyphs));

// The signature shared by DRAWspriteText and DRAWspriteTextSMALL, so that a table of cases can
// choose between them.
typedef void (*Renderer)(int, int, int, int, int, float, const char*);

// What one line of text left on the row y = ytex: the glyphs' centres and slots, left to right.
struct Glyph {
    // A double, because a run of odd width has its centre on a half pixel.
    double centre;
    int slot;
};

std::vector<Px> ReadRow(int y)
{
    std::vector<Px> row(640);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom and the layout from the top: layout row 100 is GL row 411.
    glReadPixels(0, 511 - y, 640, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
}

// Draws one line on a black screen, then reads back the pixel row through the glyphs' middle and
// cuts it into runs of one slot. The text comes by value, so &text[0] is a terminated buffer even
// when it is empty.
std::vector<Glyph> DrawLine(Renderer draw, std::string text, int xtex, int ytex, float transp = 1)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw(0, TEXT_CENTRED, TEXT_LINE_CENTRE, xtex, ytex, transp, &text[0]);
    std::vector<Px> row = ReadRow(ytex);
    std::vector<Glyph> glyphs;
    // Equal neighbours stay apart because the background shows between them: full glyphs are 8
    // wide at a pitch of 12, small ones 4 wide at a pitch of 7. Without that gap "aa" would count
    // as one glyph.
    for (int x = 0; x < 640;) {
        int slot = SlotOf(row[x]);
        int end = x + 1;
        while (end < 640 && SlotOf(row[end]) == slot)
            end++;
        // Slot 0, a colour no glyph has, is kept as a glyph so that a wrong pixel spoils the count
        // instead of passing unseen. The end is exclusive: pixels 70 to 77 give (70 + 78) / 2 =
        // 74.
        if (slot != -1)
            glyphs.push_back({ (x + end) / 2.0, slot });
        x = end;
    }
    return glyphs;
}

using SpriteText = GLTest;

}  // namespace

TEST(GlyphSlot, ClassifiesByExactByte)
{
    // Of the two negative answers, -2 takes a place in the line without drawing, while -1 takes no
    // place at all; GlyphsLandOnTheirCentres shows both, with "x_y" and "A,b".
    struct Case {
        unsigned char c;
        int slot;
    } cases[] = {
        { 'a', 100 }, { 'h', 107 }, { 'z', 125 }, { '0', 126 }, { '9', 135 }, { '-', 136 }, { '+', 137 },
        { '<', 138 }, { '>', 139 }, { '=', 140 }, { ':', 141 }, { 'H', 142 }, { '!', 143 }, { '?', 144 },
        { '.', 145 }, { ' ', -2 },  { '_', -2 },  { 'A', -1 },  { 'G', -1 },  { ',', -1 },  { '%', 150 },
        { 0, -1 },    { '\t', -1 }, { 200, -1 },  { '/', -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlyphSlot(c.c), c.slot) << "byte " << (int)c.c;
}

TEST_F(SpriteText, LoadLetterFillsSlots100To150FromTheLettreFolder)
{
    // Silence means that no glyph file was reported missing or undecodable.
    EXPECT_EQ(loadPrinted, "");
    std::vector<std::string> names = GlyphNames();
    // Asserted, as the loop below indexes names up to GLYPH_COUNT.
    ASSERT_EQ(names.size(), (size_t)GLYPH_COUNT);
    for (int n = 0; n < GLYPH_COUNT; n++) {
        EXPECT_EQ(std::string(GlyphFile[n]), "./data/lettre/" + names[n] + ".tga");
        EXPECT_EQ(logo[100 + n].numImages, 1) << names[n];
        EXPECT_EQ(logo[100 + n].corner[0][0], -4.0f) << names[n];  // COORD_CENTRED
        // Corners 4 to 7 are the half-size quad, so an 8 x 8 glyph starts at -2 there and at -4 in
        // the full one.
        EXPECT_EQ(logo[100 + n].corner[4][1], -2.0f) << names[n];
    }
}

TEST_F(SpriteText, GlyphsLandOnTheirCentres)
{
    std::vector<Glyph> pair;
    const char* pairText = "you have a pair";
    // k counts the spaces too, since they take a place. The 15 characters at a pitch of 7 put
    // index 7 on 320 and index 0 on 320 - 49 = 271.
    for (int k = 0; pairText[k]; k++)
        if (pairText[k] != ' ')
            pair.push_back({ 271.0 + 7 * k, 100 + (pairText[k] - 'a') });

    // The pitch is 12 for full text and 7 for small. An even count of small glyphs cannot centre
    // on whole pixels: "ab" starts at 320 + (int)(3.5 - 7) = 317. A suit is three UTF-8 bytes but
    // one place. The outlined suits share their first two bytes with the filled ones, so the third
    // must be checked, and a cut suit must end at the terminator.
    struct Case {
        const char* what;
        Renderer draw;
        const char* text;
        int xtex;
        std::vector<Glyph> want;
    } cases[] = {
        { "balance", DRAWspriteText, "90", 80, { { 74, 135 }, { 86, 126 } } },
        { "message", DRAWspriteTextSMALL, pairText, 320, pair },
        { "two small", DRAWspriteTextSMALL, "ab", 320, { { 317, 100 }, { 324, 101 } } },
        { "space takes room", DRAWspriteText, "a b", 320, { { 308, 100 }, { 332, 101 } } },
        { "underscore takes room", DRAWspriteTextSMALL, "x_y", 320, { { 313, 123 }, { 327, 124 } } },
        { "capital and comma take none", DRAWspriteText, "A,b", 320, { { 320, 101 } } },
        { "capital H is the help sign", DRAWspriteText, "H", 200, { { 200, 142 } } },
        { "small h is the letter", DRAWspriteText, "h", 200, { { 200, 107 } } },
        { "signs", DRAWspriteText, "-+<>=:!?.", 320,
          { { 272, 136 }, { 284, 137 }, { 296, 138 }, { 308, 139 }, { 320, 140 }, { 332, 141 }, { 344, 143 },
            { 356, 144 }, { 368, 145 } } },
        { "the suits, three bytes each", DRAWspriteText, "\u2666\u2665\u2660\u2663", 320,
          { { 302, 146 }, { 314, 147 }, { 326, 148 }, { 338, 149 } } },
        { "a card and a per cent", DRAWspriteTextSMALL, "j\u2665 7%", 320,
          { { 306, 109 }, { 313, 147 }, { 327, 133 }, { 334, 150 } } },
        { "another symbol's bytes take none", DRAWspriteText, "\u2664a\u2661", 320, { { 320, 100 } } },
        { "a suit cut short takes none", DRAWspriteText, "a\xE2\x99", 320, { { 320, 100 } } },
    };
    for (const Case& c : cases) {
        std::vector<Glyph> got = DrawLine(c.draw, c.text, c.xtex, 100);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++) {
            // Exact comparison is fine here: whole and half pixels have exact values in a double.
            EXPECT_EQ(got[i].centre, c.want[i].centre) << c.what << " glyph " << i;
            EXPECT_EQ(got[i].slot, c.want[i].slot) << c.what << " glyph " << i;
        }
    }
}

TEST_F(SpriteText, FullGlyphsAreImageSizeAndSmallOnesHalfOnTheLine)
{
    struct Case {
        Renderer draw;
        int half;
    } cases[] = { { DRAWspriteText, 4 }, { DRAWspriteTextSMALL, 2 } };
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        char text[] = "o";
        c.draw(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 300, 200, 1, text);
        std::vector<Px> column(512);
        glReadPixels(300, 0, 1, 512, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
        // Starting values that no drawn glyph gives, so if slot 114, the "o", is missing both
        // expectations fail.
        int top = 512, bottom = -1;
        for (int y = 0; y < 512; y++)
            if (SlotOf(column[511 - y]) == 114) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(top, 200 - c.half) << "half size " << c.half;
        // The bottom is the last covered row, hence the - 1: a half size of 4 around 200 covers
        // rows 196 to 203.
        EXPECT_EQ(bottom, 200 + c.half - 1) << "half size " << c.half;
    }
}

TEST_F(SpriteText, TextBeyondSixtyCharactersDrawsItsFirstSixty)
{
    // The ten "b" must neither show nor count in the centring: centred as 70 characters, the line
    // would start at 320 + (int)(3.5 - 245) = 79.
    std::string text = std::string(60, 'a') + std::string(10, 'b');
    std::vector<Glyph> got = DrawLine(DRAWspriteTextSMALL, text, 320, 100);
    ASSERT_EQ(got.size(), 60u);
    EXPECT_EQ(got.front().centre, 114);  // centred as a text of 60: originx (int)(3.5 - 210) = -206
    EXPECT_EQ(got.back().centre, 114 + 59 * 7);
    for (const Glyph& g : got)
        EXPECT_EQ(g.slot, 100);
}

TEST_F(SpriteText, TransparencyScalesTheGlyphsAlpha)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    char text[] = "a";
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 320, 100, 0.5f, text);
    Px got = ReadRow(100)[320];
    Px full = SlotColour(100);
    // Over black, half alpha halves the colour: (20, 250, 180) becomes (10, 125, 90), give or take
    // one for rounding.
    EXPECT_NEAR(got.r, full.r / 2, 1);
    EXPECT_NEAR(got.g, full.g / 2, 1);
    EXPECT_NEAR(got.b, full.b / 2, 1);
}

TEST_F(SpriteText, EmptyTextDrawsNothingButSetsProjectionAndColour)
{
    // Both matrices are left wrong on purpose, so the values expected below can come only from the
    // text call.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(10, 20, 0);
    EXPECT_TRUE(DrawLine(DRAWspriteTextSMALL, "", 320, 100, 0.25f).empty());

    GLfloat colour[4], projection[16], modelview[16];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 1);
    EXPECT_FLOAT_EQ(colour[2], 1);
    EXPECT_FLOAT_EQ(colour[3], 0.25f);
    // glOrtho(0, 640, 512, 0, -100, 100)
    EXPECT_FLOAT_EQ(projection[0], 2.0f / 640);
    EXPECT_FLOAT_EQ(projection[5], -2.0f / 512);
    // The depth range of 200 gives -2 / 200.
    EXPECT_FLOAT_EQ(projection[10], -0.01f);
    EXPECT_FLOAT_EQ(projection[12], -1);
    EXPECT_FLOAT_EQ(projection[13], 1);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0f : 0.0f) << "modelview " << i;
}

// Drawn where a texel of the glyphs covers more than 1.25 pixels, each glyph comes from its picture of twice the
// size, which is drawn no larger: here each large glyph is a colour of its own.
TEST_F(SpriteText, LargerThanTheirSizeTheGlyphsComeFromTheirLargePictures)
{
    fs::create_directories("data/lettre/2x");
    std::vector<std::string> names = GlyphNames();
    // The slot's colour with its channels rotated, so one pixel tells which picture was drawn:
    // slot 101 is (24, 246, 90) in its own size and (90, 24, 246) in the large one.
    auto large = [](int slot) {
        Px c = SlotColour(slot);
        return Px{ c.b, c.r, c.g, 255 };
    };
    for (size_t n = 0; n < names.size(); n++)
        WriteFile("data/lettre/2x/" + names[n] + ".tga", SolidTga(16, 16, large(100 + (int)n)));
    testing::internal::CaptureStdout();
    LoadLargeGlyphs();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // 1.25 itself still uses the glyph's own picture; the change comes above it.
    struct Case {
        float scale;
        bool fromLarge;
    } cases[] = { { 1, false }, { 1.25f, false }, { 2, true }, { 3, true } };
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawTextScaled(320, 100, c.scale, 1, "b");
        Px got = ReadRow(100)[320], want = c.fromLarge ? large(101) : SlotColour(101);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "scale " << c.scale;
        // as large as the glyph's own picture drawn at that scale
        std::vector<Px> row = ReadRow(100);
        int covered = 0;
        for (const Px& p : row)
            covered += p.r || p.g || p.b;
        // The large picture must not make the glyph larger: 8, 10, 16 and 24 pixels for the four
        // scales.
        EXPECT_EQ(covered, (int)(8 * c.scale)) << "scale " << c.scale;
    }
    // The large pictures must not stay loaded for tests that run after this one, so the folder
    // goes first and the reload then finds none.
    fs::remove_all("data/lettre/2x");
    LoadLargeGlyphs();  // the folder gone: the glyphs' own size again
    glClear(GL_COLOR_BUFFER_BIT);
    DrawTextScaled(320, 100, 2, 1, "b");
    Px got = ReadRow(100)[320];
    // Green is enough to tell them apart: 246 in the glyph's own picture, 24 in the large one.
    EXPECT_EQ(got.g, SlotColour(101).g);
}
