// How many draws, texture binds and distinct combinations of GL state a frame of each screen makes. A software
// rasteriser compiles a pipeline for each combination it has not met, on the drawing thread: the first picture's
// combinations are what a cold start waits for. The GL calls are counted through the linker's wrapping of
// glBegin and glBindTexture (bench/CMakeLists.txt); nothing here is timed.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/loop.h"
#include "app/screens.h"
#include "base/request.h"
#include "base/settings.h"
#include "common.h"
#include "driven_frames.h"
#include "game.h"
#include "rules/games.h"
#include "rules/table.h"
#include "sound/sound.h"
#include "tablescreen/layout.h"
#include "tablescreen/play.h"

extern "C" {
// With the linker's wrapping, the __real_ names reach the library's own functions. The wrappers
// below must call these, since a plain glBegin or glBindTexture there would lead back into the
// wrapper.
void __real_glBegin(GLenum mode);
void __real_glBindTexture(GLenum target, GLuint texture);
}

namespace {

// What has been counted since the last reset. The set keeps one copy of each key, so its size is
// the number of distinct states however many draws share them.
struct Count {
    int draws = 0, binds = 0;
    std::set<std::string> states;
};
Count frame;
// Resetting frame leaves this set alone, so it also gathers the states of frames whose own counts
// are thrown away.
std::set<std::string> everState;

// A power of two has a single bit set: 64 & 63 is 0, while 640 & 639 is 512. Zero is turned away
// first, as it would pass the bit test.
bool PowerOfTwo(GLint n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// What a rasteriser's pipeline depends on, as far as this game changes it.
std::string StateKey()
{
    char key[256];
    GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    // The zeros stand when no texture is in use, so untextured draws don't differ by whatever was
    // last bound.
    GLint format = 0, w = 0, h = 0, minf = 0, magf = 0, ws = 0, wt = 0, env = 0, src = 0, dst = 0, alpha = 0;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (textured && bound != 0) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minf);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magf);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &ws);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wt);
    }
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alpha);
    // Sizes enter only as power of two or not, so textures that differ in nothing but such a size
    // share a key.
    snprintf(key, sizeof key,
             "tex%d fmt%x pot%d%d f%x/%x w%x/%x env%x blend%d %x/%x alpha%d %x scissor%d depth%d "
             "light%d cull%d",
             textured && bound != 0, format, PowerOfTwo(w), PowerOfTwo(h), minf, magf, ws, wt, env,
             glIsEnabled(GL_BLEND), src, dst, glIsEnabled(GL_ALPHA_TEST), alpha, glIsEnabled(GL_SCISSOR_TEST),
             glIsEnabled(GL_DEPTH_TEST), glIsEnabled(GL_LIGHTING), glIsEnabled(GL_CULL_FACE));
    return key;
}

bool listing = false;  // --list: every frame's states too

// Prints the counts and clears them, so the next report starts from zero.
void Report(const char* what)
{
    printf("  %-44s %5d draws %5d binds %3zu states\n", what, frame.draws, frame.binds, frame.states.size());
    if (listing)
        for (const std::string& s : frame.states)
            printf("      %s\n", s.c_str());
    frame = Count();
}

}  // namespace

extern "C" void __wrap_glBegin(GLenum mode)
{
    // The key has to be read before the real glBegin: GL refuses state queries between glBegin and
    // glEnd.
    std::string key = StateKey();
    frame.draws++;
    frame.states.insert(key);
    everState.insert(key);
    __real_glBegin(mode);
}

extern "C" void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    // Binding the texture that is already bound counts as well.
    frame.binds++;
    __real_glBindTexture(target, texture);
}

int main(int argc, char* argv[])
{
    listing = argc > 1 && std::string(argv[1]) == "--list";
    if (int failed = StartGame())
        return failed;
    printf("GL draws and state combinations a frame (%s)\n", (const char*)glGetString(GL_RENDERER));
    // Drops the binds made while StartGame set things up.
    frame = Count();
    DrivenFrame();
    Report("loading frame");
    DrivenFrame();
    Report("info screen (the first picture)");
    // Taken before the table is reached, so it covers the loading frame and the info screen.
    size_t first = everState.size();

    DrivenClick(320, 256);  // to the table
    frame = Count();
    gameSTATUS = PLAY_HOLDING;
    bet = 5;
    showtextID = 1;
    const int hand[6] = { 0, 201, 214, 227, 240, 211 };
    for (int i = 1; i <= 5; i++) {
        cardonTABLE[i] = hand[i];
        cardFLYING[i] = -1;
        HOLDcard[i] = i <= 2;
    }
    PushMotion((int)PLACE_X[3], (int)PLACE_Y);
    // This frame takes in the new state and pointer; the reset after it discards its counts, and
    // only the second frame is reported.
    DrivenFrame();
    frame = Count();
    DrivenFrame();
    Report("table, holding, pointer on a card");
    gameSTATUS = PLAY_RESULT;
    bet = 0;
    lastbet = 5;
    // Four of a kind pays 25 a credit, so the stake of 5 wins 125.
    creditwon = 125;
    lastHand = HAND_FOUR;
    PushMotion((int)NEXT_X, (int)NEXT_Y);
    DrivenFrame();
    frame = Count();
    DrivenFrame();
    Report("table, result, a paid row flashing");
    // The result set up above stays in place while the game changes. The reset follows SetSetting,
    // so binds made by the switch itself are left out.
    for (int game = GAME_MARVOLET; game < GAME_COUNT; game++) {
        SetSetting(&Settings::game, game);
        frame = Count();
        DrivenFrame();
        std::string what = std::string("table, result, ") + GameOf(game).name;
        Report(what.c_str());
    }
    ChangeScreen(SCREEN_STATS);
    frame = Count();
    DrivenFrame();
    Report("statistics screen");
    printf("  distinct states: %zu in the first picture, %zu in all these frames\n", first, everState.size());
    if (listing)
        for (const std::string& s : everState)
            printf("    %s\n", s.c_str());
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
