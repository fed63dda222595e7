// Text drawn one glyph sprite per character.
#include "gfx/text.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstring>

#include "game/catalogue.h"
#include "gfx/view.h"

const char* const GlyphFile[46] = {
    "./data/lettre/a.tga", "./data/lettre/b.tga", "./data/lettre/c.tga", "./data/lettre/d.tga",
    "./data/lettre/e.tga", "./data/lettre/f.tga", "./data/lettre/g.tga", "./data/lettre/h.tga",
    "./data/lettre/i.tga", "./data/lettre/j.tga", "./data/lettre/k.tga", "./data/lettre/l.tga",
    "./data/lettre/m.tga", "./data/lettre/n.tga", "./data/lettre/o.tga", "./data/lettre/p.tga",
    "./data/lettre/q.tga", "./data/lettre/r.tga", "./data/lettre/s.tga", "./data/lettre/t.tga",
    "./data/lettre/u.tga", "./data/lettre/v.tga", "./data/lettre/w.tga", "./data/lettre/x.tga",
    "./data/lettre/y.tga", "./data/lettre/z.tga",
    "./data/lettre/0.tga", "./data/lettre/1.tga", "./data/lettre/2.tga", "./data/lettre/3.tga",
    "./data/lettre/4.tga", "./data/lettre/5.tga", "./data/lettre/6.tga", "./data/lettre/7.tga",
    "./data/lettre/8.tga", "./data/lettre/9.tga",
    "./data/lettre/moin.tga",  "./data/lettre/plus.tga",  "./data/lettre/infer.tga",
    "./data/lettre/super.tga", "./data/lettre/egal.tga",  "./data/lettre/2poin.tga",
    "./data/lettre/help.tga",  "./data/lettre/excla.tga", "./data/lettre/intero.tga",
    "./data/lettre/poin.tga",
};

// The renderers' per-call classification holds this many characters; the rest of a text is not drawn.
enum { TEXT_MAX = 60 };

void loadLETTER()
{
    for (int n = 0; n < 46; n++) {
        char file[64];
        snprintf(file, sizeof(file), "%s", GlyphFile[n]);
        logo[100 + n].LoadImage(file);
        logo[100 + n].setCoordMode(0);
    }
}

int GlyphSlot(unsigned char c)
{
    static const char symbols[] = "-+<>=:H!?.";
    if (c >= 'a' && c <= 'z')
        return 100 + (c - 'a');
    if (c >= '0' && c <= '9')
        return 126 + (c - '0');
    if (c == ' ' || c == '_')
        return -2;
    const char* s = c ? strchr(symbols, c) : NULL;
    if (s != NULL)
        return 136 + (int)(s - symbols);
    return -1;
}

static void DrawSpriteLine(int xmode, int xtex, int ytex, float transp, const char* text, float half, float advance,
                           bool small)
{
    int slots[TEXT_MAX];

    viewPixel();
    glLoadIdentity();

    int len = (int)strlen(text);
    glColor4f(1, 1, 1, transp);

    int count = 0;
    for (int i = 0; i < TEXT_MAX; i++) {
        slots[i] = i < len ? GlyphSlot((unsigned char)text[i]) : -1;
        if (slots[i] != -1)
            count++;
    }

    glPushMatrix();
    int originx = 0;
    if (xmode == 3)
        originx = (int)(half - (float)count * half);
    int originy = 0;
    glTranslatef((float)(originx + xtex), (float)(ytex + originy), 0);

    for (int i = 0; i < TEXT_MAX && i < len; i++) {
        if (slots[i] >= 0) {
            if (small)
                logo[slots[i]].Drawsmall(0);
            else
                logo[slots[i]].Draw(0);
        }
        if (slots[i] != -1)
            glTranslatef(advance, 0, 0);
    }
    glPopMatrix();
}

void DRAWspriteText(int textID, int xmode, int ymode, int xtex, int ytex, float transp, char* chaineFinale)
{
    (void)textID;
    (void)ymode;
    DrawSpriteLine(xmode, xtex, ytex, transp, chaineFinale, 6.0f, 12.0f, false);
}

void DRAWspriteTextSMALL(int textID, int xmode, int ymode, int xtex, int ytex, float transp, char* chaineFinale)
{
    (void)textID;
    (void)ymode;
    DrawSpriteLine(xmode, xtex, ytex, transp, chaineFinale, 3.5f, 7.0f, true);
}
