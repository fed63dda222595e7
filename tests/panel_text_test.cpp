// The top panel's lines: every text the game puts there fits its place at the size it is drawn, the glyph strip
// matches the metrics the text is measured by, and each text stands out from what lies behind it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "advisor/trainer.h"
#include "base/settings.h"
#include "gfx/text.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

namespace {

enum { D = 1, H, S, C };  // the suits of the card encoding
int Id(int rank, int suit) { return (suit - 1) * 13 + rank; }

// The verdict after a draw of these cards, held by mask, at a stake.
std::string Verdict(const std::vector<int>& ids, int held, int stake)
{
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = SLOT_BACK + ids[i - 1];
        HOLDcard[i] = held >> (i - 1) & 1;
    }
    bet = stake;
    gameSTATUS = PLAY_HOLDING;
    TrainerDraw();
    gameSTATUS = PLAY_RESULT;
    return TrainerLine();
}

// The session's line at game over after these hands.
std::string Session(int hands, long long staked, long long paid, double played, double best)
{
    trainer = { hands, staked, paid, played, best };
    gameSTATUS = PLAY_GAME_OVER;
    return TrainerLine();
}

int Inner(const PanelBox& box) { return box.x1 - box.x0 - 8; }

}  // namespace

// Every message at every game fits the message box, the large size where it can; every verdict fits the trainer's
// strip at the large size; a session line too long for it fits as two lines of the large size.
TEST(PanelText, EveryLineFitsItsPlace)
{
    InitLanguage();
    InitGAME();
    SetSetting(&Settings::trainerON, 1);
    for (int game = 0; game < GAME_COUNT; game++) {
        SetSetting(&Settings::game, game);
        for (int m = 0; m < MSG_COUNT; m++) {
            const char* text = MessageText(m);
            SCOPED_TRACE("game " + std::to_string(game) + ", message " + std::to_string(m) + ": " + text);
            EXPECT_TRUE(LineDrawsWhole(text));
            int size = PanelLineSize(text, MESSAGE_BOX);
            EXPECT_LE(LineWidth(text, size), Inner(MESSAGE_BOX));
        }
    }
    SetSetting(&Settings::game, 0);

    const std::vector<int> royal = { Id(10, H), Id(11, H), Id(12, H), Id(13, H), Id(1, H) };
    const std::vector<int> tens = { Id(10, D), Id(10, H), Id(10, S), Id(10, C), Id(12, D) };
    struct Case {
        const char* what;
        std::string text;
        bool win;  // the win line is shown under it
    } cases[] = {
        { "a dealt royal thrown away at the top stake", Verdict(royal, 0, 5), true },
        { "four tens thrown away", Verdict(tens, 0, 5), false },
        { "four to the royal thrown away", Verdict({ Id(10, S), Id(11, S), Id(12, S), Id(13, S), Id(2, D) }, 0, 5),
          false },
        { "the best hold played", Verdict(royal, 0b11111, 5), true },
        { "no hands drawn", Session(0, 0, 0, 0, 0), false },
        { "a short session", Session(2, 6, 1, 3.14, 9.22), false },
        { "the longest session", Session(99999, 499995, 4999950, 4999950.0, 4999950.0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        ASSERT_FALSE(c.text.empty());
        EXPECT_TRUE(LineDrawsWhole(c.text.c_str()));
        size_t at = 0;
        if (!TrainerSplits(c.text.c_str(), c.win, &at)) {
            EXPECT_EQ(PanelLineSize(c.text.c_str(), TRAINER_STRIP), LINE_LARGE);
            EXPECT_LE(LineWidth(c.text.c_str(), LINE_LARGE), Inner(TRAINER_STRIP));
            continue;
        }
        EXPECT_EQ(gameSTATUS, PLAY_GAME_OVER) << "only the session splits, where no win line shows";
        for (const std::string& part : { c.text.substr(0, at), c.text.substr(at + 3) })
            EXPECT_LE(LineWidth(part.c_str(), LINE_LARGE), Inner(TRAINER_STRIP)) << part;
    }
    SetSetting(&Settings::trainerON, 0);
}

TEST(PanelText, WidthsAddTheGlyphsAdvances)
{
    struct Case {
        const char* text;
        int size, width;
    } cases[] = {
        { "", LINE_LARGE, 0 },
        { "ab", LINE_LARGE, 13 + 13 },
        { "a b", LINE_SMALL, 9 + 4 + 10 },
        { "j\u2665", LINE_LARGE, 7 + 14 },
        { "A,\u2664", LINE_LARGE, 0 },  // bytes without a glyph take no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineWidth(c.text, c.size), c.width) << c.text;
    EXPECT_FALSE(LineDrawsWhole("Jacks"));
    EXPECT_FALSE(LineDrawsWhole("a H"));  // the help sign is no letter of a line
    EXPECT_EQ(LineSizeFitting("abc", 37), LINE_LARGE);
    EXPECT_EQ(LineSizeFitting("abc", 36), LINE_SMALL);
    EXPECT_EQ(LineSizeFitting("mmmmmmmm", 10), LINE_SMALL);
}

namespace {

// A picture's R, G, B, A bytes, as the uploader hands them to GL.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[4 * ((size_t)y * w + x)]; }
};

Rgba Load(const char* path)
{
    Rgba out;
    SDL_Surface* s = IMG_Load(path);
    if (s == nullptr) {
        ADD_FAILURE() << path << ": " << IMG_GetError();
        return out;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_SetAlpha(s, 0, 255);
    SDL_BlitSurface(s, nullptr, rgba, nullptr);
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < out.h; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + (size_t)y * rgba->pitch;
        out.px.insert(out.px.end(), row, row + 4 * out.w);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return out;
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(const uint8_t* p)
{
    double l[3];
    for (int i = 0; i < 3; i++) {
        double c = p[i] / 255.0;
        l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Region {
    const char* file;
    int x0, y0, x1, y1;
};

// The luminances of the opaque pixels of a region that keep picks, sorted.
std::vector<double> Lums(const Rgba& im, const Region& r, bool (*keep)(const uint8_t*))
{
    std::vector<double> out;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++)
            if (im.at(x, y)[3] == 255 && keep(im.at(x, y)))
                out.push_back(Luminance(im.at(x, y)));
    std::sort(out.begin(), out.end());
    return out;
}

bool Any(const uint8_t*) { return true; }
bool Light(const uint8_t* p) { return Luminance(p) > 0.3; }
bool Reddish(const uint8_t* p) { return p[0] > 120 && p[0] > 2 * p[1] + 40; }
bool Darkest(const uint8_t* p) { return Luminance(p) < 0.05; }

// The large strip cell of GlyphFile index n.
Region Cell(int n, int size = LINE_LARGE)
{
    return { "data/lettre/line.png", n * LINE_CELL_W[size], LINE_CELL_TOP[size], (n + 1) * LINE_CELL_W[size],
             LINE_CELL_TOP[size] + LINE_CELL_H[size] };
}

}  // namespace

// Each cell of the strip holds its glyph's ink inside the advance the text is measured by (its outline, and the
// hook of a j under the letter before, may lie two pixels over), where the game draws it: else a line drawn by these metrics overlaps or leaves gaps, and a width
// test over them proves nothing.
TEST(PanelText, StripCellsHoldTheirInkWithinTheirAdvance)
{
    Rgba strip = Load("data/lettre/line.png");
    ASSERT_EQ(strip.w, LINE_STRIP_W);
    ASSERT_EQ(strip.h, LINE_STRIP_H);
    for (int size = 0; size < LINE_SIZES; size++) {
        for (int n = 0; n < GLYPH_COUNT; n++) {
            SCOPED_TRACE("size " + std::to_string(size) + ", " + GlyphFile[n]);
            const int adv = LineAdvance(n, size), pad = (LINE_CELL_W[size] - adv) / 2;
            Region r = Cell(n, size);
            int left = LINE_CELL_W[size], right = -1, top = LINE_CELL_H[size], bottom = -1;
            for (int y = r.y0; y < r.y1; y++)
                for (int x = r.x0; x < r.x1; x++)
                    if (strip.at(x, y)[3] > 96) {
                        left = std::min(left, x - r.x0);
                        right = std::max(right, x - r.x0);
                        top = std::min(top, y - r.y0);
                        bottom = std::max(bottom, y - r.y0);
                    }
            if (adv == 0) {
                EXPECT_EQ(right, -1) << "a glyph lines do not draw has no ink";
                continue;
            }
            ASSERT_GE(right, 0) << "no ink";
            EXPECT_GE(left, pad - 2);
            EXPECT_LE(right, pad + adv + 1);
            EXPECT_LE(bottom, LINE_BASELINE[size] + 6) << "within the descenders' room";
            EXPECT_GE(top, 1);
        }
    }
    // the large size's digits and ascenders stand 14 px in their light fill, half-lit edge rows counted (outline not)
    for (int n : { 1, 3, 7, 11, 26, 27, 35 }) {  // b d h l 0 1 9
        Region r = Cell(n);
        int top = -1, bottom = -1;
        for (int y = r.y0; y < r.y1; y++)
            for (int x = r.x0; x < r.x1; x++)
                if (strip.at(x, y)[3] == 255 && Luminance(strip.at(x, y)) > 0.2) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        EXPECT_GE(bottom - top + 1, 14) << GlyphFile[n];
    }
}

// Every text of the panels against what lies behind it, by WCAG's contrast of the pictures' colours: the text's
// dimmest light pixels (a tenth of them darker) against the brightest pixel of its background. Suits are told
// by colour: a red sign and a black one on their white tiles.
TEST(PanelText, TextsStandOutFromTheirBackground)
{
    struct Case {
        const char* what;
        Region text;
        bool (*pick)(const uint8_t*);
        Region back;
        bool (*backPick)(const uint8_t*);
        double least;
    } cases[] = {
        { "message letters in the message box", Cell(14), Light, { "data/main/back.jpg", 154, 20, 486, 46 }, Any,
          4.5 },
        { "trainer letters in the strip", Cell(14), Light, { "data/main/back.jpg", 108, 53, 532, 74 }, Any, 4.5 },
        { "the suit tiles in the strip", Cell(47), Light, { "data/main/back.jpg", 108, 53, 532, 74 }, Any, 4.5 },
        { "a red heart on its tile", Cell(47), Reddish, Cell(47), Light, 4.5 },
        { "a red diamond on its tile", Cell(46), Reddish, Cell(46), Light, 4.5 },
        { "a black spade on its tile", Cell(48), Darkest, Cell(48), Light, 4.5 },
        { "a black club on its tile", Cell(49), Darkest, Cell(49), Light, 4.5 },
        { "credits digits in their box", { "data/lettre/8.png", 0, 0, 16, 24 }, Light,
          { "data/main/back.jpg", 24, 20, 136, 46 }, Any, 4.5 },
        { "the win line on the panel", { "data/lettre/o.png", 0, 0, 16, 24 }, Light,
          { "data/main/back.jpg", 150, 75, 490, 98 }, Any, 4.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rgba text = Load(c.text.file), back = Load(c.back.file);
        ASSERT_GT(text.w, 0);
        ASSERT_GT(back.w, 0);
        std::vector<double> ink = Lums(text, c.text, c.pick), behind = Lums(back, c.back, c.backPick);
        ASSERT_GT(ink.size(), 4u) << "no text pixels";
        ASSERT_FALSE(behind.empty());
        bool darkText = c.pick == Darkest || c.pick == Reddish;
        // a sign on its tile: the middle of each, whose edges blend into the other
        double t = darkText ? ink[ink.size() / 2] : ink[ink.size() / 10];
        double b = darkText ? behind[behind.size() / 2] : behind.back();
        EXPECT_GE(Contrast(t, b), c.least) << "text " << t << ", background " << b;
    }
}
