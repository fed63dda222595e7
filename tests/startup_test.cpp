// The real binary's start and end: its window, a close request, and the two video failures.
#include <gtest/gtest.h>

#include "desktop.h"

using namespace desktop;

TEST(Startup, WindowTitledAndClosedWithExitCodeZero)
{
    Game g = Start(GAME_BINARY, ".");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(Open(), w, &a));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 512);
    Sleep(0.5);
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
}

TEST(Startup, VideoFailuresEndWithTheirMessageAndCode)
{
    struct { const char* driver; const char* message; int code; } cases[] = {
        { "SDL_VIDEODRIVER=no-such-driver", "Couldn't initialize SDL: ", 1 },
        { "SDL_VIDEODRIVER=dummy", "Couldn't set 640x512 OpenGL video mode: ", 2 },
    };
    for (auto& c : cases) {
        Game g = Start(GAME_BINARY, ".", { c.driver });
        EXPECT_EQ(Wait(g), c.code) << c.driver;
        std::string err = g.Stderr();
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << c.driver << ": " << err;
        EXPECT_GT(err.size(), strlen(c.message) + 1) << "SDL's error text follows";
    }
}
