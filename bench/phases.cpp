// Where the game's start-up time goes: its steps timed one by one in this process, in start-up's order, and the
// picture files decoded alone for comparison with their loading into textures.
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/loop.h"
#include "app/startup.h"
#include "base/request.h"
#include "gfx/text.h"
#include "common.h"
#include "gfx/textures.h"
#include "gfx/view.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point mark = Clock::now();

// One step's time, and the resident memory after it.
void Step(const char* what)
{
    auto now = Clock::now();
    printf("  %-44s %7.1f ms   resident %6.1f MB\n", what, std::chrono::duration<double, std::milli>(now - mark).count(),
           StatusKB("VmRSS") / 1024.0);
    mark = Clock::now();
}

// The file a request finds: its extension is ignored, .jpg, .png and .tga are tried in turn.
std::string Found(const char* request)
{
    std::string base(request);
    base = base.substr(0, base.size() - 4);
    for (const char* ext : { ".jpg", ".png", ".tga" })
        if (access((base + ext).c_str(), R_OK) == 0)
            return base + ext;
    return "";
}

}  // namespace

int main()
{
    if (chdir(SOURCE_DIR) != 0)
        return 1;
    printf("Start-up steps, in the game's order (resident %.1f MB at the start)\n", StatusKB("VmRSS") / 1024.0);
    mark = Clock::now();
    InitLanguage();
    Step("messages");
    InitFMOD();
    Step("sound: two initialisations, seven samples");
    // The game's window opens on a video subsystem already started, so the two are timed apart.
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    Step("SDL video");
    // The icon is timed alone first; the window's opening loads it once more.
    SetWindowIcon();
    Step("window icon");
    if (int failure = OpenGameWindow())
        return failure;
    Step("window (icon again), GL state, GLEW");
    // The start-up makes it while the pictures decode; timed alone here, it is out of the first frame's time.
    WarmUpPresent();
    glFinish();
    Step("the presenting copy's first use");

    // loadgraphic's steps, one by one.
    loadLETTER();
    Step("51 glyphs");
    LoadBackground();
    Step("background");
    LoadTableSprites();
    Step("70 table sprites");
    InitGAME();
    applicationstatus = SCREEN_INFO;
    RunFrame();
    glFinish();
    Step("first info-screen frame, presented");
    RunFrame();
    glFinish();
    Step("the same frame again (its pipeline built)");

    printf("The same pictures decoded alone (no GL)\n");
    mark = Clock::now();
    int decoded = 0;
    for (int n = 0; n < GLYPH_COUNT; n++) {
        SDL_Surface* s = IMG_Load(Found(GlyphFile[n]).c_str());
        decoded += s != NULL;
        SDL_FreeSurface(s);
    }
    Step("51 glyphs");
    SDL_Surface* back = IMG_Load(Found(BackgroundFile).c_str());
    decoded += back != NULL;
    Step("background");
    char file[64];
    for (int slot = 0; slot < SPRITE_SLOTS; slot++)
        if (SpriteRequest(slot, file, sizeof file)) {
            SDL_Surface* s = IMG_Load(Found(file).c_str());
            decoded += s != NULL;
            SDL_FreeSurface(s);
        }
    Step("70 table sprites");
    printf("  (%d of 122 decoded)\n", decoded);

    // The background as the loader builds it, beside the chain of levels it no longer builds.
    GLuint name;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    mark = Clock::now();
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, back->w, back->h, GL_RGB, GL_UNSIGNED_BYTE, back->pixels);
    glFinish();
    Step("background mipmaps (gluBuild2DMipmaps, not done)");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, back->w, back->h, 0, GL_RGB, GL_UNSIGNED_BYTE, back->pixels);
    glFinish();
    Step("background as one level (glTexImage2D)");
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
