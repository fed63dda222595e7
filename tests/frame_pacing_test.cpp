// The paced frame loop in a real window over a fake clock: flights take their time at any rate, and a session that
// skips the frames whose picture would not change shows on screen exactly what drawing every frame shows.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "app/loop.h"
#include "base/input.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/present.h"
#include "gfx/view.h"
#include "driven_frames.h"
#include "rules/table.h"
#include "tablescreen/frame.h"
#include "tablescreen/play.h"
#include "gl_window.h"

// X's headers define names that clash with GoogleTest's: they come last.
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include "desktop.h"

namespace {

// Its own X server, so that no other suite's window covers the one read back here.
struct OwnDisplay : testing::Environment {
    void SetUp() override { ASSERT_EQ(xserver::Start(), "") << "no X server of its own"; }
};
testing::Environment* const display = testing::AddGlobalTestEnvironment(new OwnDisplay);
testing::Environment* const window = testing::AddGlobalTestEnvironment(new GLWindow("frame-pacing", LoadGameData));

// The fake time base: a frame's own work moves it on by workTime, a sleep by what was asked and oversleep more.
long long fakeNow = 0, workTime = 0, oversleep = 0;
long long FakeClock() { return fakeNow; }
void FakeSleep(long long microseconds) { fakeNow += microseconds + oversleep; }

// A new game on the info screen, pointer away, with the loop's clock faked and the given period.
void NewSession(long long period, long long work)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    FrameClock = FakeClock;
    FrameSleep = FakeSleep;
    fakeNow = 5000000;
    workTime = work;
    framePeriod = period;
    frameDeadline = -1;
    fps = realfps = 1000;
    thenTicks = (double)(fakeNow / 1000);
    cyclefader = 0;
    srand(17);
    InitGAME();
    applicationstatus = SCREEN_INFO;
    drawnSTATUS = -1;
    TableDrawWholeNext();
    MouseClick = input.MousePressed = mouseclick = 0;
    MouseX = MouseY = -100;
    done = 0;
}

FrameDrawn Frame()
{
    fakeNow += workTime;
    return RunFrame();
}

void Frames(int n)
{
    for (int i = 0; i < n; i++)
        Frame();
}

// A tap with no hold time: press and release come in one frame's events.
void Tap(int x, int y)
{
    PushMotion(x, y);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

const int betOne[2] = { (int)BETONE_X, (int)BETONE_Y }, deal[2] = { (int)DEAL_X, (int)DEAL_Y },
          info[2] = { (int)INFO_X, (int)INFO_Y };

// Time from the start of the frame that reads a tap on deal / draw to the end of the first frame whose state is
// `rest`, in seconds of the fake clock.
double TimeTo(int rest)
{
    Tap(deal[0], deal[1]);
    long long start = fakeNow;
    Frame();
    PushMotion(20, 300);  // away from every control, as a player watching the cards
    for (int i = 0; i < 5000 && gameSTATUS != rest; i++)
        Frame();
    EXPECT_EQ(gameSTATUS, rest);
    return (fakeNow - start) / 1e6;
}

TEST(FramePacing, DealAndDrawTakeTheirTimeAtEveryRate)
{
    ASSERT_TRUE(windowOpen) << SDL_GetError() << " on display " << (getenv("DISPLAY") ? getenv("DISPLAY") : "none");
    // The estimate keeps its arithmetic: whole milliseconds and whole-number rates read 60 Hz as about 59.3, and each
    // of the deal's three phases and the draw's four ends on a whole frame. Together that is up to two periods.
    struct { const char* name; long long period, work, oversleep; } cases[] = {
        { "30 Hz", FramePeriodFor("30"), 1500, 150 },
        { "60 Hz", FramePeriodFor("60"), 1500, 150 },
        { "144 Hz", FramePeriodFor("144"), 1500, 150 },
        { "asked for 5 Hz, raised to the estimate's floor of 15", FramePeriodFor("5"), 1500, 150 },
        { "asked for 1000 Hz, on a machine drawing a frame in 0.3 ms", FramePeriodFor("1000"), 300, 40 },
        { "unpaced at this machine's table frame of 3 ms", 0, 3000, 0 },
    };
    for (int speed = 1; speed <= SPEED_STEPS; speed++) {
        // each step doubles the speed: the same motion in half, then a quarter of the time
        double share = 1.0 / (1 << (speed - 1));
        for (auto& c : cases) {
            NewSession(c.period, c.work);
            SetSetting(&Settings::speed, speed);
            oversleep = c.oversleep;
            Frames(5);
            Tap(320, 256);  // to the table
            Frames(2);
            Tap(betOne[0], betOne[1]);
            Frames(200);
            ASSERT_EQ(gameSTATUS, PLAY_STAKING) << c.name;
            ASSERT_EQ(bet, 1) << c.name;

            double period = (c.period ? c.period : c.work) / 1e6;
            double dealt = TimeTo(PLAY_HOLDING);
            Frames(3);
            double drawn = TimeTo(PLAY_RESULT);
            printf("%s, speed %d: deal %.4f s, draw %.4f s, period %.4f s\n", c.name, speed, dealt, drawn, period);
            // the faster steps leave the estimate's rounding less time to add up: within one period at the display
            // rates; at the whole-millisecond periods of 500 Hz and unpaced the rounding of the ms clock stays
            double within = speed > 1 && c.period >= FramePeriodFor("144") ? period : 2 * period;
            EXPECT_NEAR(dealt, 1.15 * share, within) << c.name << ", speed " << speed;
            EXPECT_NEAR(drawn, 1.525 * share, within) << c.name << ", speed " << speed;
        }
    }
    SetSetting(&Settings::speed, 1);
    oversleep = 0;
}

// What the window shows, from SDL's own connection to the X server, so the picture the swap sent is there; the
// whole window, however large, as 0xRRGGBB values row by row.
std::vector<uint32_t> Grab()
{
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWMInfo(&wm) != 1)
        return {};
    Display* d = wm.info.x11.display;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, wm.info.x11.window, &a))
        return {};
    XImage* img = XGetImage(d, wm.info.x11.window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img)
        return {};
    std::vector<uint32_t> px((size_t)a.width * a.height);
    const bool direct = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
    for (int y = 0; y < a.height; y++) {
        uint32_t* row = &px[(size_t)y * a.width];
        if (direct)
            memcpy(row, img->data + (size_t)y * img->bytes_per_line, (size_t)a.width * 4);
        else
            for (int x = 0; x < a.width; x++)
                row[x] = (uint32_t)XGetPixel(img, x, y);
        for (int x = 0; x < a.width; x++)
            row[x] &= 0xFFFFFF;
    }
    XDestroyImage(img);
    return px;
}

uint64_t Screen()
{
    std::vector<uint32_t> px = Grab();
    if (px.empty())
        return 0;
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : px)
        h = (h ^ v) * 1099511628211ull;
    return h;
}

// The largest difference in any channel between two grabs of one size; 256 when their sizes differ.
int WorstChannel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i++)
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs((int)(a[i] >> shift & 255) - (int)(b[i] >> shift & 255)));
    return worst;
}

// The window made w x h as a window manager would, and told to SDL; the picture is scaled into it between bars.
void ResizeWindow(int w, int h)
{
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_EQ(SDL_GetWMInfo(&wm), 1);
    XMoveResizeWindow(wm.info.x11.display, wm.info.x11.window, 0, 0, w, h);
    XSync(wm.info.x11.display, False);
    for (int i = 0; i < 50; i++) {
        SDL_Delay(10);
        SDL_PumpEvents();
        XWindowAttributes a;
        XGetWindowAttributes(wm.info.x11.display, wm.info.x11.window, &a);
        if (a.width == w && a.height == h)
            break;
    }
}

// A session as a player might play it, with the pointer parked, moved over controls and cards, and taps; after each
// frame, what the screen shows and whether the frame drew.
struct Session {
    std::vector<uint64_t> screens;
    int whole = 0, part = 0;  // frames drawn whole, and in part where something pulses
};

// Drawing every frame, unpaced frames that take the period themselves keep the same time base as paced ones.
Session Play(long long period, long long work, const std::function<void(FrameDrawn)>& after = nullptr)
{
    NewSession(period, 2000);
    Session s;
    std::function<void()> frame = [&] {
        FrameDrawn drawn = Frame();
        s.screens.push_back(Screen());
        s.whole += drawn == FRAME_WHOLE;
        s.part += drawn == FRAME_PART;
        if (after)
            after(drawn);
    };
    auto frames = [&](int n) { for (int i = 0; i < n; i++) frame(); };
    auto tapThenRest = [&](int x, int y, int n) { Tap(x, y); frame(); PushMotion(20, 300); frames(n); };

    PushMotion(20, 300);
    frame();                             // the first frame sets the paced run's first deadline
    workTime = work;
    credits = 1;
    frames(9);                           // the info screen, still
    tapThenRest(320, 256, 10);           // the table, staking
    PushMotion(betOne[0], betOne[1]);    // a control pulses under the pointer
    frames(8);
    tapThenRest(betOne[0], betOne[1], 6);
    tapThenRest(deal[0], deal[1], 90);   // the deal flies and turns, then holding
    PushMotion(placeX[2], PLACE_ROW_Y);  // a card under the pointer
    frames(4);
    tapThenRest(placeX[2], PLACE_ROW_Y, 40);  // held: its mark pulses, long enough to grow and shrink
    tapThenRest(placeX[2], PLACE_ROW_Y, 6);   // let go: still again
    tapThenRest(placeX[4], PLACE_ROW_Y, 4);
    tapThenRest(placeX[4], PLACE_ROW_Y, 6);
    tapThenRest(placeX[1], PLACE_ROW_Y, 4);
    PushMotion(deal[0], deal[1]);        // two things pulse apart: a held mark and the control under the pointer
    frames(8);
    PushMotion(info[0], info[1]);
    frames(8);
    tapThenRest(deal[0], deal[1], 110);  // the draw, the result, and with the last credit staked, game over
    EXPECT_EQ(gameSTATUS, PLAY_GAME_OVER);
    tapThenRest(info[0], info[1], 8);    // the info screen over a waiting table
    tapThenRest(320, 256, 8);
    return s;
}

TEST(FramePacing, SkippingUnchangedFramesShowsWhatDrawingEveryFrameShows)
{
    ASSERT_TRUE(windowOpen) << SDL_GetError() << " on display " << (getenv("DISPLAY") ? getenv("DISPLAY") : "none");
    const long long period = FramePeriodFor("60");
    Session every = Play(0, period);
    Session paced = Play(period, 2000);
    ASSERT_EQ(every.screens.size(), paced.screens.size());
    EXPECT_EQ(every.whole, (int)every.screens.size());
    EXPECT_LT(paced.whole + paced.part, every.whole * 7 / 8) << "the still frames were drawn";
    // sdl12-compat draws into a framebuffer object of its own unless told not to; a window's own back buffer
    // (SDL12COMPAT_OPENGL_SCALING=0) may lose its pixels in a swap, and is drawn whole.
    const char* scaling = getenv("SDL12COMPAT_OPENGL_SCALING");
    bool straight = scaling != NULL && strcmp(scaling, "0") == 0;
    EXPECT_EQ(DrawBufferKept(), !straight);
    if (straight)
        EXPECT_EQ(paced.part, 0) << "drawn in part into a buffer that a swap may discard";
    else
        EXPECT_GT(paced.part, 0) << "nothing was drawn in part";
    for (size_t i = 0; i < every.screens.size(); i++) {
        ASSERT_NE(every.screens[i], 0u);
        EXPECT_EQ(paced.screens[i], every.screens[i]) << "frame " << i;
    }
    printf("%zu frames; paced, %d drawn whole and %d in part\n", every.screens.size(), paced.whole, paced.part);
}

// In a window larger than the picture, a frame drawn in part is shown in part: only the scaled copy of what changed.
// What the window then shows is what the compatibility layer's whole copy of the same picture shows, a swap later,
// but for the filter's rounding (one level in a channel). The sizes put the bars at the sides and above and below,
// with scales whose exact grid is 64 and 8 picture pixels.
TEST(FramePacing, AnEnlargedWindowShowsInPartWhatTheWholeCopyShows)
{
    ASSERT_TRUE(windowOpen) << SDL_GetError();
    struct { int w, h; } sizes[] = { { 1000, 600 }, { 880, 760 } };
    const long long period = FramePeriodFor("60");
    for (auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        ResizeWindow(size.w, size.h);
        long before = presentedParts;
        int checked = 0, worst = 0;
        Session paced = Play(period, 2000, [&](FrameDrawn drawn) {
            if (drawn != FRAME_PART)
                return;
            std::vector<uint32_t> part = Grab();
            SDL_GL_SwapBuffers();
            worst = std::max(worst, WorstChannel(part, Grab()));
            checked++;
        });
        EXPECT_GT(checked, 20) << "too few frames drawn in part to tell";
        EXPECT_EQ(presentedParts - before, paced.part) << "a part drawn was swapped whole";
        EXPECT_LE(worst, 1) << "a frame shown in part is not what the whole copy shows";
    }
    ResizeWindow(WINDOW_WIDTH, WINDOW_HEIGHT);
}

}  // namespace
