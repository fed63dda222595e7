// The table's draw pass, which tests each control and place where it draws them.
#include "tablescreen/tabledraw.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "advisor/trainer.h"
#include "base/input.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "rules/evaluate.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/marks.h"
#include "tablescreen/modes.h"
#include "tablescreen/play.h"

void DrawBackgroundQuad()
{
    // Without its picture a quad would lay the table white: the clear colour shows instead.
    if (myTexture[TEXTURE_BACKGROUND].texID == 0)
        ClearWindowColour();
    else
        DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 1, 1, 1, 1);
}

void DrawTitle()
{
    DrawSpriteAt({ SLOT_TITLE, TITLE_X, TITLE_Y });
}

// A name of the table of games as the glyphs write it: lower case, "9/6" as "9-6" (the font has no slash).
static void GlyphName(const char* name, char* out, size_t size)
{
    size_t n = 0;
    for (; name[n] && n + 1 < size; n++)
        out[n] = name[n] == '/' ? '-' : (char)tolower((unsigned char)name[n]);
    out[n] = 0;
}

std::string GlyphWords(const char* text)
{
    std::string words;
    for (const char* c = text; *c; c++) {
        if (*c == '/')
            words += '-';
        else if (*c >= 'A' && *c <= 'Z')
            words += (char)(*c - 'A' + 'a');
        else if (*c != ',' && *c != '"' && *c != '\'' && *c != '(' && *c != ')')
            words += *c;
    }
    return words;
}

// text at scale centred across on x (DrawTextScaled places the first glyph's centre).
static void DrawTextCentred(float x, float y, float scale, const char* text)
{
    DrawTextScaled(x - TextAdvance(text, scale) / 2 + 6 * scale, y, scale, 1, text);
}

// Lines of at most width characters, broken at spaces, centred on x from y down, pitch apart; the y of the line after.
static float DrawWrapped(const char* text, size_t width, float x, float y, float pitch, float scale)
{
    char line[64];
    while (*text) {
        size_t n = strlen(text);
        if (n > width) {
            n = width;
            while (n > 0 && text[n] != ' ')
                n--;
            if (n == 0)
                n = width;
        }
        if (n >= sizeof(line))
            n = sizeof(line) - 1;
        memcpy(line, text, n);
        line[n] = 0;
        DrawTextCentred(x, y, scale, line);
        text += n;
        while (*text == ' ')
            text++;
        y += pitch;
    }
    return y;
}

// The lit column dark red and the flashing row deep blue: the glyphs' pale gold keeps above 4.5:1 on either.
constexpr Tint PAY_LIT = { 150 / 255.0f, 18 / 255.0f, 18 / 255.0f, 1 };
constexpr Tint PAY_FLASH = { 30 / 255.0f, 60 / 255.0f, 200 / 255.0f, 1 };

// The y of row (0 the highest) of a table of rows.
static float PayRowY(int row, int rows)
{
    return PAY_ROW_Y + PayRowPitch(rows) * (float)row;
}

static PixelBox PayColumnBox(int column, int rows)
{
    float left = PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * (float)(column - 1);
    return { left + 1, PAY_HEADER_Y - 7, left + PAY_COLUMN_WIDTH - 1, PayRowY(rows - 1, rows) + 7 };
}

// The flashing band: a pitch high and a pixel more above, where the glyphs' ascenders reach, so it covers the row's
// ink at either size.
static PixelBox PayRowBox(int row, int rows)
{
    float y = PayRowY(row, rows), half = PayRowPitch(rows) / 2;
    return { PAY_LEFT + 4, y - half - 1, PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * MAX_BET, y + half };
}

void DrawPayTable()
{
    const GameRow& game = GameOf(settings.game);
    Hand rows[HAND_COUNT];
    int count = PayRows(settings.game, rows);
    int lit = LitPayColumn(gameSTATUS, bet, lastbet);
    int flashing = FlashingPayRow(settings.game, gameSTATUS, lastHand);
    char text[64];

    // The flashing row is repainted in both its phases, so a quiet frame never keeps the other one.
    if (flashing >= 0) {
        PixelBox row = PayRowBox(flashing, count);
        GrowBox(pulseBox, row);
        if ((int)(cyclefader / PAY_FLASH_DEGREES) % 2 == 0)
            DrawFlatBox(row, PAY_FLASH);
    }
    // a frame repainting only a pulse elsewhere leaves the table's few hundred glyphs out
    if (ClipMisses({ PAY_LEFT, PAY_TOP, PAY_RIGHT, PAY_BOTTOM }))
        return;
    if (lit > 0)
        DrawFlatBox(PayColumnBox(lit, count), PAY_LIT);

    const float scale = PayRowScale(PayRowPitch(count)), advance = 12 * scale;
    for (int stake = 1; stake <= MAX_BET; stake++) {
        snprintf(text, sizeof(text), "bet %i", stake);
        DrawTextCentred(PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * ((float)stake - 0.5f), PAY_HEADER_Y, PAY_TEXT_SCALE, text);
    }
    for (int r = 0; r < count; r++) {
        float y = PayRowY(r, count);
        if (ClipMisses({ PAY_LEFT, y - 16, PAY_RIGHT, y + 16 }))
            continue;
        GlyphName(game.names[rows[r]], text, sizeof(text));
        DrawTextScaled(PAY_NAME_X, y, scale, 1, text);
        for (int stake = 1; stake <= MAX_BET; stake++) {
            // figures flush right in their column
            snprintf(text, sizeof(text), "%i", GamePay(settings.game, rows[r], stake));
            float right = PAY_COLUMN_LEFT + PAY_COLUMN_WIDTH * (float)stake - 8;
            DrawTextScaled(right - TextAdvance(text, scale) + advance / 2, y, scale, 1, text);
        }
    }

    // the corner: the game's name and the rule that sets it apart
    GlyphName(game.name, text, sizeof(text));
    float y = DrawWrapped(text, PAY_CORNER_CHARS, PAY_CORNER_X, PAY_HEADER_Y + 2, 13, PAY_TEXT_SCALE) + 8;
    y = DrawWrapped(game.rule, PAY_CORNER_CHARS, PAY_CORNER_X, y, 12, PAY_RULE_SCALE);
    if (!game.everyRun)
        DrawWrapped("so 9-10-j-q-k pays nothing", PAY_CORNER_CHARS, PAY_CORNER_X, y + 4, 12, PAY_RULE_SCALE);
}

// The word under a mark while the pointer is on it, with the key that changes it.
static void MarkLabel(int mark, char* text, size_t size)
{
    switch (mark) {
    case MARK_SOUND_OFF:
        snprintf(text, size, "sound off - key s");
        break;
    case MARK_TRAINER_ON:
        snprintf(text, size, "trainer on - key t");
        break;
    case MARK_SPEED:
        snprintf(text, size, "speed %i of %i - key f", settings.speed, SPEED_STEPS);
        break;
    default:
        snprintf(text, size, "volume %i of %i - keys + -", settings.volume, VOLUME_STEPS);
        break;
    }
}

void DrawMarks(float dim)
{
    DrawMarksAt(dim, MARK_Y_TABLE);
}

void DrawMarksAt(float dim, float markY)
{
    // under the mark, or over it where the row lies above a picture that begins just below it
    const float labelY = markY < MARK_Y_TABLE ? markY - 22 : markY + 22;
    const Tint tint = { dim, dim, dim, 1 };
    char text[40];
    if (MarkShown(MARK_SOUND_OFF))
        DrawSpriteAt({ SLOT_SOUND_OFF, MARK_X[MARK_SOUND_OFF], markY, tint });
    if (MarkShown(MARK_TRAINER_ON))
        DrawSpriteAt({ SLOT_TRAINER_ON, MARK_X[MARK_TRAINER_ON], markY, tint });
    // the speed and the volume in glyphs: one arrow a doubling, the volume step
    if (MarkShown(MARK_SPEED))
        DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)MARK_X[MARK_SPEED], (int)markY, dim,
                       settings.speed >= 3 ? ">>>" : ">>");
    if (MarkShown(MARK_VOLUME)) {
        snprintf(text, sizeof(text), "vol%i", settings.volume < 0 ? 0 : settings.volume);
        DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)MARK_X[MARK_VOLUME], (int)markY, dim, text);
    }
    for (int mark = 0; mark < MARK_COUNT; mark++) {
        if (!MarkShown(mark) || Mousex <= MARK_X[mark] - MARK_REACH || Mousex >= MARK_X[mark] + MARK_REACH
            || Mousey <= markY - MARK_REACH || Mousey >= markY + MARK_REACH)
            continue;
        MarkLabel(mark, text, sizeof(text));
        // centred under the mark, kept inside the window's right edge
        float half = 3.5f * (float)strlen(text);
        float x = MARK_X[mark] + half > 632 ? 632 - half : MARK_X[mark];
        DRAWspriteTextSMALL(0, TEXT_CENTRED, TEXT_LINE_CENTRE, (int)x, (int)labelY, dim, text);
    }
}

// The top panel's places for its lines, as the background draws them: the message box, and the strip under the
// three boxes between the CREDITS and BET labels where the trainer speaks; a line fits inside with a margin.
const PanelBox MESSAGE_BOX = { 150, 16, 490, 50 };
const PanelBox TRAINER_STRIP = { 108, 52, 532, 74 };
// The chart's citation: the panel's whole width under the win line, at the small size.
const PanelBox CITATION_STRIP = { 24, 98, 616, 116 };
constexpr int CITATION_BASELINE = 111;
constexpr int PANEL_MARGIN = 4;
constexpr int MESSAGE_BASELINE[LINE_SIZES] = { 40, 38 };
constexpr int TRAINER_BASELINE = 68, SECOND_LINE_BASELINE = 94;

int PanelLineSize(const char* text, const PanelBox& box)
{
    return LineSizeFitting(text, box.x1 - box.x0 - 2 * PANEL_MARGIN);
}

bool TrainerSplits(const char* text, bool winShown, size_t* at)
{
    const char* dash = strstr(text, " - ");
    if (winShown || dash == NULL || PanelLineSize(text, TRAINER_STRIP) == LINE_LARGE)
        return false;
    *at = (size_t)(dash - text);
    return true;
}

static void DrawTexts()
{
    char textinfo[50];

    snprintf(textinfo, sizeof(textinfo), "%i", credits);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 80, 33, 1.0f, textinfo);
    // several hands: the stake on each times the hands
    if (HandsShown() > 1 && bet > 0)
        snprintf(textinfo, sizeof(textinfo), "%ix%i", bet, HandsShown());
    else
        snprintf(textinfo, sizeof(textinfo), "%i", bet);
    DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 560, 33, 1.0f, textinfo);
    const int middle = (MESSAGE_BOX.x0 + MESSAGE_BOX.x1) / 2;
    // a confirmation asked stands in for the line until it ends
    int line = confirming == CTL_NEWGAME ? MSG_CONFIRM_NEW_GAME
        : confirming == CTL_QUIT         ? MSG_CONFIRM_QUIT
                                         : showtextID;
    if (line >= 0) {
        const char* message = MessageText(line);
        // the warning before a draw says what the next press does, in place of the holding's line
        if (line == showtextID && drawwarning.shown && gameSTATUS == PLAY_HOLDING)
            message = drawwarning.again;
        int size = PanelLineSize(message, MESSAGE_BOX);
        DrawLine(message, size, middle, MESSAGE_BASELINE[size], 1.0f);
    }
    // the trainer's verdict or the session, under the message; a session too long for the strip takes two lines
    // where the win line would be, which game over does not show
    bool winShown = creditwon > 0 && gameSTATUS == PLAY_RESULT;
    const char* verdict = TrainerLine();
    size_t at;
    if (TrainerSplits(verdict, winShown, &at)) {
        char first[128];
        snprintf(first, sizeof(first), "%.*s", (int)at, verdict);
        DrawLine(first, LINE_LARGE, middle, TRAINER_BASELINE, 1.0f);
        DrawLine(verdict + at + 3, LINE_LARGE, middle, SECOND_LINE_BASELINE, 1.0f);
    } else {
        DrawLine(verdict, PanelLineSize(verdict, TRAINER_STRIP), middle, TRAINER_BASELINE, 1.0f);
    }
    if (winShown) {
        snprintf(textinfo, sizeof(textinfo), "you won %i credits", creditwon);
        DRAWspriteText(0, TEXT_CENTRED, TEXT_LINE_CENTRE, 320, 86, 1.0f, textinfo);
    }
    // the chart's lines behind the verdict, under all that: named where they fit, else by their numbers
    std::string citation = GlyphWords(TrainerCitation());
    if (!citation.empty()) {
        int room = CITATION_STRIP.x1 - CITATION_STRIP.x0 - 2 * PANEL_MARGIN;
        if (LineWidth(citation.c_str(), LINE_SMALL) > room) {
            auto line = [](int n) { return n > 0 ? "line " + std::to_string(n) : std::string("no line"); };
            citation = "strategy chart: " + line(trainerverdict.chartBest) + " beats "
                + line(trainerverdict.chartPlayed) + " - key c";
        }
        DrawLine(citation.c_str(), LINE_SMALL, middle, CITATION_BASELINE, 1.0f);
    }
}

// One control in its look: under the pointer, responding or not, as this frame's press left it.
static void DrawControl(int control)
{
    const ControlSpec& c = ControlTable[control];
    float phi = cyclefader;
    SpriteDraw sprite = { c.slot, c.x, c.y };

    switch (c.look) {
    case LOOK_MENU:
    case LOOK_MENU_GLOWING:
        // under the pointer it shows as drawn, lit whole
        if (ControlHovered(control))
            break;
        if (c.look == LOOK_MENU_GLOWING && gameSTATUS == PLAY_GAME_OVER) {
            sprite.tint = { 0.9f + 0.1f * degreecos(5 * phi), 0.9f + 0.1f * degreecos(6 * phi),
                            0.9f + 0.1f * degreecos(7 * phi), 1 };
            sprite.reachX = sprite.reachY = 1;
        } else {
            // At rest the label still reads as text (about 5:1 on its plate); the pointer lights it whole.
            sprite.tint = { 0.6f, 0.6f, 0.6f, 0.9f };
        }
        break;
    case LOOK_PLAY:
        if (ControlEnabled(control)) {
            if (ControlHovered(control)) {
                sprite.tint = { 1, 1, 0.9f, 1 };
                sprite.scaleX = 1.05f + 0.05f * degreecos(5 * phi);
                sprite.scaleY = 1.05f + 0.05f * degreecos(7 * phi);
                sprite.reachX = sprite.reachY = 1.1f;
            }
        } else {
            // Dim enough to tell it does not respond, and its label still readable (about 2.5:1).
            sprite.tint = { 0.31f, 0.37f, 0.31f, 1 };
            sprite.scaleX = sprite.scaleY = 0.8f;
        }
        break;
    case LOOK_INFO:
        if (ControlHovered(control)) {
            sprite.scaleX = 1.1f + 0.1f * degreecos(20 * phi);
            sprite.scaleY = 1.1f + 0.1f * degreecos(30 * phi);
            sprite.reachX = sprite.reachY = 1.2f;
        }
        break;
    }
    sprite.scaleX *= c.scale;
    sprite.scaleY *= c.scale;
    sprite.reachX *= c.scale;
    sprite.reachY *= c.scale;
    DrawSpriteAt(sprite);
}

static void DrawChips()
{
    PlaceAt(62, 93);
    PlaceTint(TINT_WHITE);
    for (int n = 1; n <= bet && n <= MAX_BET; n++) {
        PlaceTurn(ChipsRotate[n]);
        DrawSprite(SLOT_CHIP);
        PlaceTurn(-ChipsRotate[n]);
        PlaceMove(45, 0);
    }
    PlaceEnd();
}

// The card on place i with its shadow, halo and hold mark.
static void DrawPlace(int i)
{
    float phi = cyclefader;

    if (cardonTABLE[i] == NO_CARD)
        return;
    PlaceAt(placeX[i], PLACE_ROW_Y + HOLD_DROP * (float)HOLDcard[i]);
    PlaceTurn(flycardRotate[i]);
    if (i == 2)
        PlaceTurn(2);
    PlaceScale(CARD_SCALE, CARD_SCALE);
    PlaceTint(TINT_WHITE);

    if (gameSTATUS == PLAY_HOLDING && HOLDcard[i] == 0) {
        PlaceMove(0, -13);
        DrawSprite(SLOT_SHADOW);
        PlaceMove(0, 13);
    }
    // the halo of the card under the pointer, and of each card of the best hold the warning before a draw names
    bool warned = drawwarning.shown && (drawwarning.best >> (i - 1) & 1);
    if (gameSTATUS == PLAY_HOLDING && (PlaceHovered(i) || warned)) {
        PlaceScale(1.2f, 1.2f);
        DrawSprite(SLOT_HALO);
        PlaceScale(0.9f, 0.9f);
    }
    DrawSprite(cardonTABLE[i]);
    if (gameSTATUS == PLAY_HOLDING && HOLDcard[i] == 1) {
        PlaceTurn(-flycardRotate[i]);
        PlaceMove(0, 57);
        DrawPulsing(SLOT_HOLD, 1.1f, 1.1f, 1.05f + 0.05f * degreecos(10 * phi), 1.05f + 0.05f * degreecos(6 * phi));
    }
    PlaceEnd();
}

static void DrawFlight(int i)
{
    if (cardFLYING[i] == NO_CARD)
        return;
    SpriteDraw card = { cardFLYING[i], placeX[i], PLACE_ROW_Y + Flyingposition };
    card.turn = flycardRotate[i];
    card.scaleX = cardflipX * CARD_SCALE;
    card.scaleY = CARD_SCALE;
    DrawSpriteAt(card);
}

void DrawPayPanel()
{
    // several hands: the others where the pay table lies, the pay table compact beside them
    if (HandsShown() > 1)
        DrawHandsPanel();
    else
        DrawPayTable();
}

void DrawTable()
{
    // the hover looks are the pointer's alone: a press acted on before the pass took nothing from them
    BeginControlTests();
    ResetPulseBox();
    BeginScreen();
    DrawBackgroundQuad();
    DrawPayPanel();
    // balance, stake, message line, win line
    DrawTexts();
    DrawTitle();

    // controls, the stake, the places, the air
    for (int control = 0; control < CTL_COUNT; control++)
        DrawControl(control);
    DrawChips();
    DrawDoubleOffer();
    for (int i = 1; i <= 5; i++)
        DrawPlace(i);
    for (int i = 1; i <= 5; i++)
        DrawFlight(i);

    if (gameSTATUS == PLAY_GAME_OVER)
        DrawSpriteAt({ SLOT_GAMEOVER, GAMEOVER_X, GAMEOVER_Y });

    DrawMarks(1);
}
