// The baseline of the benchmarks: a bare SDL 1.2 OpenGL window of the game's size that only clears and swaps.
//   bench_bare             runs until its window is closed (bench_startup times its first picture)
//   bench_bare --frames N  runs N frames, then prints its mean frame time and peak resident memory
//   bench_bare --textured  also covers the window with one blended, mipmapped texture of its colour each frame, as
//                          the game draws its background: the driver builds that pipeline on the first frame
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common.h"
#include "base/request.h"
#include "gfx/view.h"

int main(int argc, char* argv[])
{
    long frames = -1;
    bool textured = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atol(argv[++i]);
        else if (strcmp(argv[i], "--textured") == 0)
            textured = true;
    }

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 0, SDL_OPENGL | SDL_DOUBLEBUF) == NULL) {
        fprintf(stderr, "Couldn't set %dx%d OpenGL video mode: %s\n", WINDOW_WIDTH, WINDOW_HEIGHT, SDL_GetError());
        return 2;
    }
    SDL_WM_SetCaption(BareCaption, BareCaption);
    glClearColor(BareColour[0] / 255.0f, BareColour[1] / 255.0f, BareColour[2] / 255.0f, 1);
    if (textured) {
        static unsigned char pixels[64 * 64 * 3];
        for (int i = 0; i < 64 * 64; i++)
            memcpy(pixels + 3 * i, BareColour, 3);
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
    }

    auto start = std::chrono::steady_clock::now();
    bool done = false;
    long n = 0;
    while (!done && (frames < 0 || n < frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                done = true;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (textured) {
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0), glVertex2f(0, 0);
            glTexCoord2f(1, 0), glVertex2f(WINDOW_WIDTH, 0);
            glTexCoord2f(1, 1), glVertex2f(WINDOW_WIDTH, WINDOW_HEIGHT);
            glTexCoord2f(0, 1), glVertex2f(0, WINDOW_HEIGHT);
            glEnd();
        }
        SDL_GL_SwapBuffers();
        n++;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames >= 0)
        printf("bare frames %ld mean_ms %.4f peak_rss_kB %ld\n", n, 1000 * seconds / n, StatusKB("VmHWM"));
    SDL_Quit();
    return 0;
}
