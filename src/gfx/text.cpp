// Text drawn one glyph sprite per character.
#include "gfx/text.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "gfx/atlas.h"
#include "gfx/button.h"
#include "gfx/textures.h"
#include "gfx/view.h"

// Maps text to glyph slots and draws it in two ways. GlyphSlotAt classifies the character at a
// pointer and gives its length in bytes, and each loop over a text steps by that, so measuring and
// drawing agree. The sprite route draws one logo entry per character at a fixed advance and stops
// at TEXT_MAX; the panel lines cut cells from a single strip texture, with an advance for each
// glyph. loadLETTER fills the sprites and LoadLineGlyphs the strip. The order of GlyphFile ties
// slots, strip cells and advances together.
const char* const GlyphFile[GLYPH_COUNT] = {
    "./data/lettre/a.tga",      "./data/lettre/b.tga",      "./data/lettre/c.tga",        "./data/lettre/d.tga",
    "./data/lettre/e.tga",      "./data/lettre/f.tga",      "./data/lettre/g.tga",        "./data/lettre/h.tga",
    "./data/lettre/i.tga",      "./data/lettre/j.tga",      "./data/lettre/k.tga",        "./data/lettre/l.tga",
    "./data/lettre/m.tga",      "./data/lettre/n.tga",      "./data/lettre/o.tga",        "./data/lettre/p.tga",
    "./data/lettre/q.tga",      "./data/lettre/r.tga",      "./data/lettre/s.tga",        "./data/lettre/t.tga",
    "./data/lettre/u.tga",      "./data/lettre/v.tga",      "./data/lettre/w.tga",        "./data/lettre/x.tga",
    "./data/lettre/y.tga",      "./data/lettre/z.tga",      "./data/lettre/0.tga",        "./data/lettre/1.tga",
    "./data/lettre/2.tga",      "./data/lettre/3.tga",      "./data/lettre/4.tga",        "./data/lettre/5.tga",
    "./data/lettre/6.tga",      "./data/lettre/7.tga",      "./data/lettre/8.tga",        "./data/lettre/9.tga",
    "./data/lettre/moin.tga",   "./data/lettre/plus.tga",   "./data/lettre/infer.tga",    "./data/lettre/super.tga",
    "./data/lettre/egal.tga",   "./data/lettre/2poin.tga",  "./data/lettre/help.tga",     "./data/lettre/excla.tga",
    "./data/lettre/intero.tga", "./data/lettre/poin.tga",   "./data/lettre/carreau.tga",  "./data/lettre/coeur.tga",
    "./data/lettre/pique.tga",  "./data/lettre/trefle.tga", "./data/lettre/pourcent.tga",
};

// The renderers' per-call classification holds this many characters; the rest of a text is not drawn.
enum { TEXT_MAX = 60 };

// The panel lines' strip: its record and its place in the atlas; empty until LoadLineGlyphs.
static TextureImage lineStrip;
static AtlasRect lineRect;

void loadLETTER()
{
    TextureImage records[GLYPH_COUNT];
    AtlasRect rects[GLYPH_COUNT];
    AtlasBegin(ATLAS_GLYPHS, GlyphFile, GLYPH_COUNT, records, rects, LINE_STRIP_W, LINE_STRIP_H);
    // a strip put in an atlas made before is gone with it
    lineStrip = TextureImage{};
    for (int n = 0; n < GLYPH_COUNT; n++) {
        logo[GLYPH_SLOT_FIRST + n].TakeAtlasPicture(records[n], rects[n]);
        logo[GLYPH_SLOT_FIRST + n].setCoordMode(COORD_CENTRED);
    }
}

int GlyphSlot(unsigned char c)
{
    // A symbol's position here is its offset from GLYPH_SLOT_SYMBOLS, so the order must match the
    // files: '<' is at 2 and takes infer.tga, two after moin.tga.
    static const char symbols[] = "-+<>=:H!?.";
    static_assert(GLYPH_SLOT_SYMBOLS + sizeof(symbols) - 1 == GLYPH_SLOT_SUITS, "one glyph per symbol");
    if (c >= 'a' && c <= 'z')
        return GLYPH_SLOT_FIRST + (c - 'a');
    if (c >= '0' && c <= '9')
        return GLYPH_SLOT_DIGITS + (c - '0');
    if (c == ' ' || c == '_')
        return GLYPH_BLANK;
    if (c == '%')
        return GLYPH_SLOT_PERCENT;
    // strchr also finds the terminating zero, so a zero byte is kept out; it would otherwise give
    // position 10, the first suit's slot.
    const char* s = c ? strchr(symbols, c) : NULL;
    if (s != NULL)
        return GLYPH_SLOT_SYMBOLS + (int)(s - symbols);
    return GLYPH_SKIPPED;
}

int GlyphSlotAt(const char* text, int* bytes)
{
    // U+2660 spade, U+2663 club, U+2665 heart, U+2666 diamond: E2 99 A0 / A3 / A5 / A6
    const unsigned char* u = (const unsigned char*)text;
    // The tests run left to right, so a text ending after E2 is not read past its terminating
    // zero.
    if (u[0] == 0xE2 && u[1] == 0x99) {
        // In the order of the suit files, not of the code points: A6, the diamond, gives suit 0.
        static const unsigned char last[4] = { 0xA6, 0xA5, 0xA0, 0xA3 };
        for (int suit = 0; suit < 4; suit++) {
            if (u[2] == last[suit]) {
                *bytes = 3;
                return GLYPH_SLOT_SUITS + suit;
            }
        }
    }
    *bytes = u[0] ? 1 : 0;
    // At the end of the text the length is 0, so a loop must test for the zero byte itself or it
    // would never advance.
    return GlyphSlot(u[0]);
}

// How many glyphs of text (at most TEXT_MAX bytes' worth) move the pen: every byte but the skipped ones.
static int AdvancingGlyphs(const char* text)
{
    int chars = 0, count = 0;
    // The limit counts steps: a suit uses one although it takes three bytes, and a skipped byte
    // uses one too. DrawGlyphRun counts the same way, so both stop at the same character.
    for (const char* c = text; *c && chars < TEXT_MAX; chars++) {
        int bytes;
        if (GlyphSlotAt(c, &bytes) != GLYPH_SKIPPED)
            count++;
        c += bytes;
    }
    return count;
}

// The glyphs at twice their size, each only when it is exactly that; and the strip.
static GLuint largeTex[GLYPH_COUNT];
static AtlasRect largeRect[GLYPH_COUNT];
static TextureImage largeStrip;
static AtlasRect largeStripRect;

void LoadLargeGlyphs()
{
    char names[GLYPH_COUNT][64];
    const char* files[GLYPH_COUNT];
    for (int n = 0; n < GLYPH_COUNT; n++) {
        // "./data/lettre/a.tga" -> "./data/lettre/2x/a.tga"
        const char* base = strrchr(GlyphFile[n], '/') + 1;
        snprintf(names[n], sizeof(names[n]), "%.*s2x/%s", (int)(base - GlyphFile[n]), GlyphFile[n], base);
        files[n] = names[n];
        largeTex[n] = 0;
    }
    largeStrip = TextureImage{};
    // without the folder the glyphs are drawn from their own size alone, and nothing is said
    struct stat folder;
    char dir[64];
    snprintf(dir, sizeof(dir), "%.*s", (int)(strrchr(names[0], '/') - names[0]), names[0]);
    if (stat(dir, &folder) != 0 || !S_ISDIR(folder.st_mode))
        return;
    TextureImage records[GLYPH_COUNT];
    // the strip too where it is there: room kept for it
    char strip[sizeof(dir) + 16];
    snprintf(strip, sizeof(strip), "%s/line.png", dir);
    struct stat stripFile;
    const bool withStrip = stat(strip, &stripFile) == 0;
    AtlasBegin(ATLAS_LARGE_GLYPHS, files, GLYPH_COUNT, records, largeRect, withStrip ? 2 * LINE_STRIP_W : 0,
               withStrip ? 2 * LINE_STRIP_H : 0);
    for (int n = 0; n < GLYPH_COUNT; n++) {
        const TextureImage& small = logo[GLYPH_SLOT_FIRST + n].images[0];
        if (records[n].texID != 0 && records[n].width == 2 * small.width && records[n].height == 2 * small.height)
            largeTex[n] = records[n].texID;
    }
    if (withStrip)
        AtlasPut(ATLAS_LARGE_GLYPHS, strip, &largeStrip, &largeStripRect);
    if (largeStrip.width != 2 * lineStrip.width || largeStrip.height != 2 * lineStrip.height)
        largeStrip = TextureImage{};
}

// Where the quad from corner first of sprite, moved by dx, covers the window under modelview m.
static PixelBox QuadBox(const GLButton& sprite, int first, float dx, const GLfloat m[16])
{
    PixelBox box;
    for (int i = 0; i < 4; i++) {
        float x = sprite.corner[first + i][0] + dx, y = sprite.corner[first + i][1];
        float wx = m[0] * x + m[4] * y + m[12], wy = m[1] * x + m[5] * y + m[13];
        box.left = i == 0 || wx < box.left ? wx : box.left;
        box.right = i == 0 || wx > box.right ? wx : box.right;
        box.top = i == 0 || wy < box.top ? wy : box.top;
        box.bottom = i == 0 || wy > box.bottom ? wy : box.bottom;
    }
    return box;
}

// The glyphs of text from the current origin, advance apart in the current matrix's units: one batch for each run
// of glyphs sharing a texture (the whole line, from the atlas), in the order and state each was drawn in alone, so
// that where neighbours overlap the later still lies over the earlier.
static void DrawGlyphRun(const char* text, float advance, bool small)
{
    const int first = small ? 4 : 0;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // window pixels a texel of the glyphs covers: beyond 1.25 the large glyphs are sharper
    const bool large = fabsf(m[0]) * (small ? 0.5f : 1.0f) * CurrentViewFit().scale > 1.25f;
    GLuint batch = 0;
    bool open = false;
    float pen = 0;
    int chars = 0;
    for (const char* c = text; *c && chars < TEXT_MAX; chars++) {
        int bytes;
        int slot = GlyphSlotAt(c, &bytes);
        c += bytes;
        // a glyph the clip would discard is left out: the pay table under a clip has hundreds
        if (slot >= 0 && logo[slot].numImages > 0 && !(Clipping() && ClipMisses(QuadBox(logo[slot], first, pen, m)))) {
            const int n = slot - GLYPH_SLOT_FIRST;
            const bool big = large && n >= 0 && n < GLYPH_COUNT && largeTex[n] != 0;
            GLuint tex = big ? largeTex[n] : logo[slot].images[0].texID;
            if (!open || tex != batch) {
                if (open) {
                    glEnd();
                    EndSpriteState();
                }
                BeginSpriteState(tex);
                glBegin(GL_QUADS);
                batch = tex;
                open = true;
            }
            if (big) {
                const float rect[4] = { largeRect[n].u0, largeRect[n].v0, largeRect[n].u1, largeRect[n].v1 };
                logo[slot].EmitQuad(pen, 0, first, rect);
            } else {
                logo[slot].EmitQuad(pen, 0, first);
            }
        }
        if (slot != GLYPH_SKIPPED)
            pen += advance;
    }
    if (open) {
        glEnd();
        EndSpriteState();
    }
}

static void DrawSpriteLine(int xmode, int xtex, int ytex, float transp, const char* text, float half, float advance,
                           bool small)
{
    viewPixel();
    // Coordinates are window pixels whatever place was current before; that place is lost, as the
    // identity is set before the push.
    glLoadIdentity();

    glColor4f(1, 1, 1, transp);

    int count = AdvancingGlyphs(text);
    glPushMatrix();
    int originx = 0;
    // Glyphs are centred on the pen, so the first one's centre lies half an advance inside the
    // run. Five glyphs with half 6 start at 6 - 30 = -24, which puts their centres at -24, -12, 0,
    // 12 and 24 around xtex.
    if (xmode == TEXT_CENTRED)
        originx = (int)(half - (float)count * half);
    int originy = 0;
    glTranslatef((float)(originx + xtex), (float)(ytex + originy), 0);
    DrawGlyphRun(text, advance, small);
    glPopMatrix();
}

void DRAWspriteText(int textID, int xmode, int ymode, int xtex, int ytex, float transp, const char* chaineFinale)
{
    (void)textID;
    (void)ymode;
    DrawSpriteLine(xmode, xtex, ytex, transp, chaineFinale, 6.0f, 12.0f, false);
}

void DRAWspriteTextSMALL(int textID, int xmode, int ymode, int xtex, int ytex, float transp, const char* chaineFinale)
{
    (void)textID;
    (void)ymode;
    // Half must stay half of the advance or centring drifts. The cast to int drops a fraction:
    // four glyphs give 3.5 - 14 = -10.5, which becomes -10.
    DrawSpriteLine(xmode, xtex, ytex, transp, chaineFinale, 3.5f, 7.0f, true);
}

// ---- the panel lines ----

const char* const LineGlyphFile = "./data/lettre/line.png";

// Each glyph's advance at each size, in GlyphFile's order, then the blank's; tools/assetgen/glyphs.py draws the
// strip by the same numbers (line_metrics), and the assets suite checks the ink of each cell against them.
static const unsigned char lineAdvance[LINE_SIZES][GLYPH_COUNT + 1] = {
    { 13, 13, 11, 13, 13, 8,  13, 13, 7,  7,  12, 7,  19, 13, 13, 13, 13, 9, 11, 9, 13, 12, 17, 12, 12, 11,
      13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 8,  15, 15, 15, 15, 8,  0,  9, 11, 7, 14, 14, 14, 14, 18, 6 },
    { 9,  10, 8,  10, 10, 6,  10, 10, 5,  5,  9, 5,  14, 10, 10, 10, 10, 7, 9, 7, 10, 9,  13, 9,  9,  8,
      10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 6, 12, 12, 12, 12, 6,  0,  7, 8, 6, 12, 12, 12, 12, 14, 4 },
};

void LoadLineGlyphs()
{
    AtlasPut(ATLAS_GLYPHS, LineGlyphFile, &lineStrip, &lineRect);
}

int LineAdvance(int n, int size)
{
    // The blank's entry, at GLYPH_COUNT, counts as out of range here; SlotAdvance reads it
    // directly.
    if (n < 0 || n >= GLYPH_COUNT || size < 0 || size >= LINE_SIZES)
        return 0;
    return lineAdvance[size][n];
}

// The advance of the glyph or blank that slot names at size; 0 for a skipped byte.
static int SlotAdvance(int slot, int size)
{
    // size indexes the table unchecked on this path, so a caller must have checked it first.
    if (slot == GLYPH_BLANK)
        return lineAdvance[size][GLYPH_COUNT];
    return slot >= GLYPH_SLOT_FIRST ? LineAdvance(slot - GLYPH_SLOT_FIRST, size) : 0;
}

int LineWidth(const char* text, int size)
{
    if (size < 0 || size >= LINE_SIZES)
        return 0;
    int width = 0;
    for (const char* c = text; *c;) {
        int bytes;
        width += SlotAdvance(GlyphSlotAt(c, &bytes), size);
        c += bytes;
    }
    return width;
}

bool LineDrawsWhole(const char* text)
{
    for (const char* c = text; *c;) {
        int bytes;
        int slot = GlyphSlotAt(c, &bytes);
        // 'H' has a slot but advance 0 at both sizes, so a text holding it is refused, and testing
        // one size is enough. An empty text counts as whole.
        if (slot == GLYPH_SKIPPED || SlotAdvance(slot, LINE_LARGE) == 0)
            return false;
        c += bytes;
    }
    return true;
}

int LineSizeFitting(const char* text, int width)
{
    // Size 0 is the wider row, so the first fit is the largest. "abc" measures 13 + 13 + 11 = 37
    // there and 9 + 10 + 8 = 27 at size 1, so a width of 30 gives size 1.
    for (int size = 0; size < LINE_SIZES; size++)
        if (LineWidth(text, size) <= width)
            return size;
    // Returned even when the text is still too wide, so a caller that needs a true fit must
    // compare LineWidth.
    return LINE_SMALL;
}

void DrawLine(const char* text, int size, int xcentre, int baseline, float transp)
{
    if (lineStrip.texID == 0 || size < 0 || size >= LINE_SIZES)
        return;
    viewPixel();
    glLoadIdentity();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    // drawn at twice the size and more, the strip at twice its size
    const bool large = largeStrip.texID != 0 && CurrentViewFit().scale > 1.25f;
    const TextureImage& strip = large ? largeStrip : lineStrip;
    const AtlasRect& place = large ? largeStripRect : lineRect;
    const int f = large ? 2 : 1;
    glBindTexture(GL_TEXTURE_2D, strip.texID);
    glColor4f(1, 1, 1, transp);

    // Whole pixels throughout: a cell lands texel on pixel, as sharp as it was drawn.
    const int cw = LINE_CELL_W[size], ch = LINE_CELL_H[size];
    // the strip's texels in the atlas's coordinates
    const float su = (place.u1 - place.u0) / (float)strip.width * (float)f;
    const float sv = (place.v1 - place.v0) / (float)strip.height * (float)f;
    const float v0 = place.v0 + (float)LINE_CELL_TOP[size] * sv;
    const float v1 = place.v0 + (float)(LINE_CELL_TOP[size] + ch) * sv;
    const int top = baseline - LINE_BASELINE[size];
    int pen = xcentre - LineWidth(text, size) / 2;
    glBegin(GL_QUADS);
    for (const char* c = text; *c;) {
        int bytes;
        int slot = GlyphSlotAt(c, &bytes);
        c += bytes;
        int advance = SlotAdvance(slot, size);
        if (slot >= GLYPH_SLOT_FIRST && advance > 0) {
            int n = slot - GLYPH_SLOT_FIRST;
            // the generator placed the pen this far into the cell
            int left = pen - (cw - advance) / 2;
            float u0 = place.u0 + (float)(n * cw) * su, u1 = place.u0 + (float)(n * cw + cw) * su;
            glTexCoord2f(u0, v0);
            glVertex2f((float)left, (float)top);
            glTexCoord2f(u1, v0);
            glVertex2f((float)(left + cw), (float)top);
            glTexCoord2f(u1, v1);
            glVertex2f((float)(left + cw), (float)(top + ch));
            glTexCoord2f(u0, v1);
            glVertex2f((float)left, (float)(top + ch));
        }
        pen += advance;
    }
    glEnd();
    glPopAttrib();
}

float TextAdvance(const char* text, float scale)
{
    // The 12 matches the advance DrawTextScaled passes, so the two must change together: five
    // glyphs at scale 1.5 give 90 pixels.
    return 12.0f * scale * (float)AdvancingGlyphs(text);
}

void DrawTextScaled(float x, float y, float scale, float alpha, const char* text)
{
    viewPixel();
    glLoadIdentity();
    glColor4f(1, 1, 1, alpha);
    glPushMatrix();
    glTranslatef(x, y, 0);
    // Scaling after the move leaves (x, y) in window pixels but stretches the advance along with
    // the glyphs. x is the centre of the first glyph, not its left edge.
    glScalef(scale, scale, 1);
    DrawGlyphRun(text, 12, false);
    glPopMatrix();
}
