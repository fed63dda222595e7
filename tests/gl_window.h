// The GL window of the drawing suites: one 640 x 512 OpenGL window with the run's GL state, in a scratch folder.
// Include it once per test executable (each *_test.cpp is one): it defines the leak checker's suppressions.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/startup.h"

// The desktop-bus client that SDL's video start-up opens keeps a buffer until exit: not ours to free.
extern "C" const char* __lsan_default_suppressions()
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
        std::string tmpl = "/tmp/marvolet-" + name + "-XXXXXX";
        ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
        scratch = tmpl;
        home = std::filesystem::current_path();
        std::filesystem::current_path(scratch);

        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        if (SDL_SetVideoMode(640, 512, 0, SDL_OPENGL) == NULL)
            return;
        InitGLState();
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
