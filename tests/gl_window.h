// The GL window of the drawing suites: the game's window as start-up opens it, in a scratch folder,
// and what it shows read back, with the leak checker's suppressions of every suite that opens it.
#pragma once

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/startup.h"
#include "base/input.h"
#include "base/timing.h"
#include "gfx/view.h"
#include "rules/messages.h"
#include "rules/table.h"
#include "tablescreen/catalogue.h"
#include "tablescreen/play.h"
#include "scratch.h"
#include "test_image.h"

// The desktop-bus client that SDL's video start-up opens keeps a buffer until exit: not ours to free. Inline, as a
// header's function must be; kept ("used") although nothing here calls it, for the leak checker looks it up.
extern "C" inline __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// True once the window is open and the suite's own set-up has run; tests skip without it.
inline bool windowOpen = false;

// One window for the whole suite, opened with the scratch folder as working directory. The suite's set-up
// (fixture files, loading) runs right after, with the GL context current.
class GLWindow : public testing::Environment {
public:
    // name tells the scratch folders of the suites apart, e.g. "gfx-sprite".
    explicit GLWindow(const std::string& name, std::function<void()> prepare = nullptr)
        : name(name), prepare(prepare)
    {
    }
    void SetUp() override
    {
        scratch = MakeScratchDir("marvolet-" + name);
        ASSERT_FALSE(scratch.empty());
        home = std::filesystem::current_path();
        std::filesystem::current_path(scratch);

        if (OpenGameWindow() != 0)
            return;
        if (prepare)
            prepare();
        windowOpen = true;
    }
    void TearDown() override
    {
        // SDL stays up: shutting it down unloads the GL driver, whose leftovers LeakSanitizer cannot name.
        std::filesystem::current_path(home);
        std::filesystem::remove_all(scratch);
    }

    std::filesystem::path scratch, home;

private:
    std::string name;
    std::function<void()> prepare;
};

// The drawing suites' fixture: skips without the window, and starts each test with no GL error pending.
class GLTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!windowOpen)
            GTEST_SKIP() << "no GL window (is DISPLAY set?)";
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

// The screens' fixture: besides, a steady 60 frames a second, the colour phase at 0, the pointer away, no click.
class GLScreenTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        realfps = 60;
        cyclefader = 0;
        Mousex = Mousey = -100;
        mouseclick = 0;
    }
    void TearDown() override { realfps = 1000; }
};

// A suite's set-up that loads the real pictures once, as the first frame of the game does.
inline void LoadGameData()
{
    std::filesystem::create_directory_symlink(SOURCE_DIR "/data", "data");
    InitLanguage();
    loadgraphic();
    InitGAME();
}

// Pictures as a player sees them: the window read back, image files decoded, compared region by region.
namespace shot {

using ::Px;

// Pixels [x0, x1) x [y0, y1), x to the right and y down as in the pixel projection.
struct Box {
    int x0, y0, x1, y1;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Px> px;
    Px at(int x, int y) const { return px[y * w + x]; }
};

// What the frame drew so far, before any swap; first row at the top. It reads the context's own read buffer:
// sdl12-compat draws the window into a framebuffer object, where GL_BACK is no buffer to read from.
inline Picture ReadWindow()
{
    Picture p;
    const int w = WINDOW_WIDTH, h = WINDOW_HEIGHT;
    p.w = w;
    p.h = h;
    std::vector<Px> gl(w * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    p.px.resize(gl.size());
    for (int y = 0; y < h; y++)
        std::copy(gl.begin() + (h - 1 - y) * w, gl.begin() + (h - y) * w, p.px.begin() + y * w);
    return p;
}

// What `screen` draws over a black window, read back.
inline Picture DrawnBy(void (*screen)())
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    screen();
    return ReadWindow();
}

// An image file decoded to 8-bit RGBA; empty when it cannot be read.
inline Picture LoadPicture(const std::string& path)
{
    Picture p;
    SDL_Surface* image = IMG_Load(path.c_str());
    if (image == NULL)
        return p;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0xFF000000, 0x00FF0000,
                                             0x0000FF00, 0x000000FF);
#else
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0x000000FF, 0x0000FF00,
                                             0x00FF0000, 0xFF000000);
#endif
    SDL_SetAlpha(image, 0, 255);  // copy the alpha channel rather than blend with it
    SDL_BlitSurface(image, NULL, rgba, NULL);
    p.w = rgba->w;
    p.h = rgba->h;
    for (int y = 0; y < p.h; y++) {
        const Px* row = (const Px*)((const uint8_t*)rgba->pixels + y * rgba->pitch);
        p.px.insert(p.px.end(), row, row + p.w);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    return p;
}

inline int Diff(Px a, Px b)
{
    return std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
}

// The largest colour difference between two pictures inside box.
inline int MaxDiff(const Picture& a, const Picture& b, Box box)
{
    int most = 0;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++)
            most = std::max(most, Diff(a.at(x, y), b.at(x, y)));
    return most;
}

// The bounds of the pixels inside box where the pictures differ by more than threshold; empty (x0 >= x1) when none.
inline Box Differing(const Picture& a, const Picture& b, Box box, int threshold)
{
    Box d = { box.x1, box.y1, box.x0, box.y0 };
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++)
            if (Diff(a.at(x, y), b.at(x, y)) > threshold) {
                d.x0 = std::min(d.x0, x);
                d.y0 = std::min(d.y0, y);
                d.x1 = std::max(d.x1, x + 1);
                d.y1 = std::max(d.y1, y + 1);
            }
    return d;
}

// Mean of red, green and blue over box.
inline double Brightness(const Picture& p, Box box)
{
    double sum = 0;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++)
            sum += p.at(x, y).r + p.at(x, y).g + p.at(x, y).b;
    return sum / (3.0 * (box.x1 - box.x0) * (box.y1 - box.y0));
}

// The largest difference, in any channel over `box`, between `got` and `full` scaled by `scale`: how far a
// darkened picture is from a true dimming of the full one.
inline double WorstOffScaled(const Picture& got, const Picture& full, double scale, Box box)
{
    double worst = 0;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++) {
            Px g = got.at(x, y), f = full.at(x, y);
            worst = std::max({ worst, std::abs(g.r - scale * f.r), std::abs(g.g - scale * f.g),
                               std::abs(g.b - scale * f.b) });
        }
    return worst;
}

// An image drawn at its own size with its top-left corner at (left, top): of its opaque pixels, sampled every
// `step` pixels each way, how many there are and how many the frame shows by more than 3 off.
struct Shown {
    int opaque = 0, off = 0;
};
inline Shown OpaqueShown(const Picture& frame, const Picture& image, int left, int top, int step)
{
    Shown s;
    for (int y = 0; y < image.h; y += step)
        for (int x = 0; x < image.w; x += step) {
            Px want = image.at(x, y);
            if (want.a < 255)
                continue;
            s.opaque++;
            if (Diff(frame.at(left + x, top + y), want) > 3)
                s.off++;
        }
    return s;
}

}  // namespace shot
