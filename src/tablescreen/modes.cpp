// The other hands of a deal of several, the compact pay table beside them, and the double-up's offer.
#include "tablescreen/modes.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "rules/evaluate.h"
#include "rules/table.h"
#include "tablescreen/layout.h"
#include "tablescreen/play.h"

// The pay table's panel split: the compact pay table on the left, the other hands in a grid between it and the
// corner (whose game name, hint and menu plates and info button stay where they are).
constexpr float COMPACT_LEFT = 18, COMPACT_RIGHT = 198;
constexpr float GRID_LEFT = 202, GRID_RIGHT = 478, GRID_TOP = 137, GRID_BOTTOM = 295;

// Each layout: the grid's columns and rows, the cards' share of their pictures and how far apart they lie (less
// than a card's width: fanned, the index of each showing).
struct HandsGrid {
    int hands, columns, rows;
    float scale, step;
};
static const HandsGrid GRIDS[] = {
    { 3, 1, 2, 0.42f, 46 },
    { 5, 2, 2, 0.40f, 24 },
    { 10, 3, 3, 0.28f, 16 },
};

static const HandsGrid& GridOf(int hands)
{
    for (const HandsGrid& g : GRIDS)
        if (hands <= g.hands)
            return g;
    return GRIDS[sizeof(GRIDS) / sizeof(GRIDS[0]) - 1];
}

int HandsShown()
{
    bool dealt = (gameSTATUS >= PLAY_DEAL_BEGINS && gameSTATUS <= PLAY_EVALUATION)
        || gameSTATUS == PLAY_EXTRA_HANDS_TURN;
    if (dealt || (gameSTATUS == PLAY_RESULT && handsInPlay == settings.hands))
        return handsInPlay;
    return settings.hands < 1 ? 1 : settings.hands > MAX_HANDS ? MAX_HANDS : settings.hands;
}

void ExtraHandPlace(int hands, int h, int i, float* x, float* y, float* scale, float* lineY)
{
    const HandsGrid& g = GridOf(hands);
    float cellW = (GRID_RIGHT - GRID_LEFT) / (float)g.columns, cellH = (GRID_BOTTOM - GRID_TOP) / (float)g.rows;
    int column = (h - 1) % g.columns, row = (h - 1) / g.columns;
    float cardW = 100 * g.scale, cardH = 150 * g.scale, lineH = g.hands >= 10 ? 8 : 10;
    float span = 4 * g.step + cardW;
    float left = GRID_LEFT + cellW * (float)column + (cellW - span) / 2;
    float top = GRID_TOP + cellH * (float)row + (cellH - cardH - lineH) / 2;
    *x = left + cardW / 2 + g.step * (float)(i - 1);
    *y = top + cardH / 2;
    *scale = g.scale;
    *lineY = top + cardH + lineH / 2 + 1;
}

void WinningHands(int count[HAND_COUNT])
{
    for (int h = 0; h < HAND_COUNT; h++)
        count[h] = 0;
    if (gameSTATUS != PLAY_RESULT || HandsShown() != handsInPlay || handsInPlay < 2)
        return;
    for (int h = 0; h < handsInPlay; h++)
        if (extraWON[h] > 0 && extraHAND[h] >= 0 && extraHAND[h] < HAND_COUNT)
            count[extraHAND[h]]++;
}

// What hand h's card on place i shows now: its face slot, SLOT_BACK, or NO_CARD; and how far it has turned
// (*width, of its full width: a back narrowing, then the face widening).
static int ExtraCardShown(int h, int i, float* width)
{
    *width = 1;
    switch (gameSTATUS) {
    case PLAY_HOLDING:
        return HOLDcard[i] && cardonTABLE[i] != NO_CARD ? cardonTABLE[i] : SLOT_BACK;
    case PLAY_UNHELD_LIFTED:
    case PLAY_UNHELD_FLY_OUT:
    case PLAY_NEW_BACKS_FALL:
    case PLAY_NEW_BACKS_TURN:
    case PLAY_REPLACEMENTS_TAKEN:
    case PLAY_REPLACEMENTS_TURN:
        return extraHELD[i] ? extraCARDS[h][i] : SLOT_BACK;
    case PLAY_EXTRA_HANDS_TURN: {
        if (extraHELD[i])
            return extraCARDS[h][i];
        float turned = extraTogether ? extraTurn : extraTurn - (float)(h - 1);
        turned = turned < 0 ? 0 : turned > 1 ? 1 : turned;
        *width = turned < 0.5f ? 1 - 2 * turned : 2 * turned - 1;
        return turned < 0.5f ? SLOT_BACK : extraCARDS[h][i];
    }
    case PLAY_EVALUATION:
    case PLAY_RESULT:
        return HandsShown() == handsInPlay && extraCARDS[h][i] != NO_CARD ? extraCARDS[h][i] : SLOT_BACK;
    default:
        return SLOT_BACK;
    }
}

// A glyph of the index tinted (the glyphs are pale with a dark edge: black or red on the white card).
static void IndexGlyph(int slot, float x, float y, float scale, const Tint& tint)
{
    SpriteDraw glyph = { slot, x, y, tint };
    glyph.scaleX = glyph.scaleY = scale;
    DrawSpriteAt(glyph);
}

// The small card's index over its top left corner, large enough to read where the card's own is a few pixels: the
// rank and under it the suit, on white.
static void DrawIndex(int face, float x, float y, float scale)
{
    int d = face - SLOT_BACK;
    float left = x - 50 * scale, top = y - 75 * scale;
    float g = scale >= 0.4f ? 0.68f : 0.56f;  // the glyphs' share of their full size
    static const char* const ranks[14] = { "", "a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k" };
    const char* rank = ranks[(d - 1) % 13 + 1];
    int suit = (d - 1) / 13;  // 0 diamonds, 1 hearts, 2 spades, 3 clubs
    bool red = suit < 2;
    Tint ink = red ? Tint{ 0.85f, 0.05f, 0.05f, 1 } : Tint{ 0, 0, 0, 1 };
    float advance = 8.5f * g, wide = strlen(rank) > 1 ? 2 * advance : advance;
    DrawFlatBox({ left + 1.5f, top + 1.5f, left + 3 + wide + 2, top + 3 + 36 * g }, TINT_WHITE);
    for (size_t n = 0; rank[n]; n++)
        IndexGlyph(GlyphSlot((unsigned char)rank[n]), left + 3 + advance / 2 + advance * (float)n, top + 2 + 9 * g, g,
                   ink);
    IndexGlyph(GLYPH_SLOT_SUITS + suit, left + 3 + wide / 2, top + 3 + 26 * g, g * 0.9f, ink);
}

// A name as the glyphs write it: lower case, "9/6" as "9-6".
static void GlyphName(const char* name, char* out, size_t size)
{
    size_t n = 0;
    for (; name && name[n] && n + 1 < size; n++)
        out[n] = name[n] == '/' ? '-' : (char)tolower((unsigned char)name[n]);
    out[n] = 0;
}

// text centred on x at scale, shrunk to fit width.
static void DrawCentredFitting(float x, float y, float scale, float width, const char* text)
{
    float advance = TextAdvance(text, scale);
    if (advance > width && advance > 0) {
        scale *= width / advance;
        advance = width;
    }
    DrawTextScaled(x - advance / 2 + 6 * scale, y, scale, 1, text);
}

static void DrawExtraHand(int hands, int h)
{
    float x, y, scale, lineY;
    for (int i = 1; i <= 5; i++) {
        float width;
        int card = ExtraCardShown(h, i, &width);
        if (card == NO_CARD)
            continue;
        ExtraHandPlace(hands, h, i, &x, &y, &scale, &lineY);
        SpriteDraw sprite = { card, x, y };
        sprite.scaleX = scale * width;
        sprite.scaleY = scale;
        DrawSpriteAt(sprite);
        if (card != SLOT_BACK && width >= 1)
            DrawIndex(card, x, y, scale);
    }
    if (gameSTATUS != PLAY_RESULT || HandsShown() != handsInPlay || extraWON[h] <= 0)
        return;
    // the result line: what the hand made and what it paid
    char name[48], text[64];
    GlyphName(GameOf(settings.game).names[extraHAND[h]], name, sizeof(name));
    snprintf(text, sizeof(text), "%s %i", name, extraWON[h]);
    ExtraHandPlace(hands, h, 1, &x, &y, &scale, &lineY);
    float left = x - 50 * scale;
    ExtraHandPlace(hands, h, 5, &x, &y, &scale, &lineY);
    float right = x + 50 * scale;
    DrawCentredFitting((left + right) / 2, lineY, hands >= 10 ? 0.5f : 0.6f, right - left, text);
}

// The lit row of a winning class, as the one-hand table flashes it, and the stake's column's red.
constexpr Tint ROW_WON = { 30 / 255.0f, 60 / 255.0f, 200 / 255.0f, 1 };

void DrawHandsPanel()
{
    const GameRow& game = GameOf(settings.game);
    int hands = HandsShown();
    Hand rows[HAND_COUNT];
    int count = PayRows(settings.game, rows);
    int won[HAND_COUNT];
    WinningHands(won);
    int stake = LitPayColumn(gameSTATUS, bet, lastbet);
    char text[64];

    // the compact pay table: the pays at the stake per hand (at one credit before a stake is down)
    const float scale = 0.55f;
    snprintf(text, sizeof(text), "%i hands - bet %i", hands, stake > 0 ? stake : 1);
    DrawCentredFitting((COMPACT_LEFT + COMPACT_RIGHT) / 2, 143, scale, COMPACT_RIGHT - COMPACT_LEFT, text);
    float pitch = count > 1 ? (GRID_BOTTOM - 4 - 157) / (float)(count - 1) : 0;
    pitch = pitch > 13 ? 13 : pitch;
    for (int r = 0; r < count; r++) {
        float y = 157 + pitch * (float)r;
        if (won[rows[r]] > 0)
            DrawFlatBox({ COMPACT_LEFT, y - pitch / 2, COMPACT_RIGHT, y + pitch / 2 }, ROW_WON);
        GlyphName(game.names[rows[r]], text, sizeof(text));
        float nameScale = scale, room = 122;
        if (TextAdvance(text, nameScale) > room)
            nameScale *= room / TextAdvance(text, nameScale);
        DrawTextScaled(COMPACT_LEFT + 4 + 6 * nameScale, y, nameScale, 1, text);
        snprintf(text, sizeof(text), "%i", GamePay(settings.game, rows[r], stake > 0 ? stake : 1));
        DrawTextScaled(COMPACT_RIGHT - 3 - TextAdvance(text, scale) + 6 * scale, y, scale, 1, text);
        if (won[rows[r]] > 0) {
            snprintf(text, sizeof(text), "x%i", won[rows[r]]);
            DrawTextScaled(COMPACT_RIGHT - 34 - TextAdvance(text, scale) + 6 * scale, y, scale, 1, text);
        }
    }

    // the corner: the game's name and the hands, the plates and the info button below as at one hand
    GlyphName(game.name, text, sizeof(text));
    DrawCentredFitting(PAY_CORNER_X, PAY_HEADER_Y + 2, PAY_TEXT_SCALE, 140, text);
    snprintf(text, sizeof(text), "%i hands", hands);
    DrawCentredFitting(PAY_CORNER_X, PAY_HEADER_Y + 22, PAY_TEXT_SCALE, 140, text);
    int wonHands = 0;
    for (int h = 0; h < HAND_COUNT; h++)
        wonHands += won[h];
    if (wonHands > 0) {
        snprintf(text, sizeof(text), "%i of them won", wonHands);
        DrawCentredFitting(PAY_CORNER_X, PAY_HEADER_Y + 40, PAY_TEXT_SCALE, 140, text);
    }

    for (int h = 1; h < hands; h++)
        DrawExtraHand(hands, h);
}

// ---- the double-up's offer ----

// The deal whose win was doubled or taken (dealsDealt then), -1 for none.
static int doubledDeal = -1;

bool DoubleOffered()
{
    return settings.doubleup && gameSTATUS == PLAY_RESULT && creditwon > 0 && doubledDeal != dealsDealt;
}

void DoubleOver()
{
    doubledDeal = dealsDealt;
}

bool PlateHovered(float x, float y)
{
    return !pointerTaken && Mousex > x - PLATE_HALF_W && Mousex < x + PLATE_HALF_W && Mousey > y - PLATE_HALF_H
        && Mousey < y + PLATE_HALF_H;
}

void ModesClick()
{
    if (mouseclick == 1 && !pressTaken && DoubleOffered() && PlateHovered(DOUBLE_PLATE_X, DOUBLE_PLATE_Y)) {
        pointerTaken = 1;
        Request(REQUEST_DOUBLE);
    }
}

void DrawPlate(int slot, float x, float y)
{
    SpriteDraw plate = { slot, x, y };
    if (!PlateHovered(x, y))
        plate.tint = { 0.75f, 0.75f, 0.75f, 1 };
    DrawSpriteAt(plate);
}

void DrawDoubleOffer()
{
    if (DoubleOffered())
        DrawPlate(SLOT_DOUBLE_BUTTON, DOUBLE_PLATE_X, DOUBLE_PLATE_Y);
}
