// The screens: loading, the table, the info screen over the dimmed table.
#include "app/screens.h"

#include "base/request.h"
#include "gfx/draw.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"

void ChangeScreen(int screen)
{
    applicationstatus = screen;
}

void LoadScreen()
{
    loadgraphic();
    ChangeScreen(SCREEN_INFO);
    InitGAME();
}

void GAME_INFO()
{
    BeginScreen();

    // background and title
    DrawBackgroundQuad();
    DrawGameLabel();
    DrawTitle();

    // the veil: black at 0.7 of the texture's alpha leaves 30 % of the picture
    DrawWindowTexture(myTexture[TEXTURE_BACKGROUND].texID, 0, 0, 0, 0.7f);

    // the info picture, centred in the window
    DrawSpriteAt({ InfoPictureSlot(), WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2 });

    DrawMarks();
}
