// The baseline of the benchmarks: a bare SDL 1.2 OpenGL window of 640 x 512 that only clears and swaps.
//   bench_bare             runs until its window is closed (bench_startup times its first picture)
//   bench_bare --frames N  runs N frames, then prints its mean frame time and peak resident memory
#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common.h"

int main(int argc, char* argv[])
{
    long frames = argc > 2 && strcmp(argv[1], "--frames") == 0 ? atol(argv[2]) : -1;

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(640, 512, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL) {
        fprintf(stderr, "Couldn't set 640x512 OpenGL video mode: %s\n", SDL_GetError());
        return 2;
    }
    SDL_WM_SetCaption(BareCaption, BareCaption);
    glClearColor(BareColour[0] / 255.0f, BareColour[1] / 255.0f, BareColour[2] / 255.0f, 1);

    auto start = std::chrono::steady_clock::now();
    bool done = false;
    long n = 0;
    while (!done && (frames < 0 || n < frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                done = true;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
        n++;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames >= 0)
        printf("bare frames %ld mean_ms %.4f peak_rss_kB %ld\n", n, 1000 * seconds / n, StatusKB("VmHWM"));
    SDL_Quit();
    return 0;
}
