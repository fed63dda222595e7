// Time from process start to the first presented picture, for the game with its full data folder and for the bare
// window, measured the same way from outside: spawn, find the window, read its pixels until the picture shows.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common.h"
#include "x_windows.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Mean red, green and blue of a 64 x 64 patch at the window's centre; false when it cannot be read.
bool Centre(Display* d, Window w, double rgb[3])
{
    XImage* img = XGetImage(d, w, 288, 224, 64, 64, AllPlanes, ZPixmap);
    if (!img)
        return false;
    double sum[3] = { 0, 0, 0 };
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            unsigned long p = XGetPixel(img, x, y);
            sum[0] += (p & img->red_mask) >> 16;
            sum[1] += (p & img->green_mask) >> 8;
            sum[2] += p & img->blue_mask;
        }
    XDestroyImage(img);
    for (int c = 0; c < 3; c++)
        rgb[c] = sum[c] / (64 * 64);
    return true;
}

// The bare window's first picture is its clear colour; the game's is the info screen, the first thing it draws
// (the window is black until then).
bool BarePicture(const double* rgb)
{
    for (int c = 0; c < 3; c++)
        if (rgb[c] < BareColour[c] - 8 || rgb[c] > BareColour[c] + 8)
            return false;
    return true;
}
bool GamePicture(const double* rgb) { return rgb[0] + rgb[1] + rgb[2] > 3 * 12; }

struct Times {
    double window = -1, picture = -1;  // ms from the spawn
};

Times Run(Display* d, const char* binary, const char* option, const char* caption, bool (*picture)(const double*))
{
    Times t;
    pid_t pid;
    const char* argv[] = { binary, option, nullptr };
    auto start = Clock::now();
    posix_spawn_file_actions_t quiet;  // what the programs print is not the figure
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid, binary, &quiet, nullptr, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        fprintf(stderr, "cannot start %s\n", binary);
        return t;
    }
    auto ms = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    Window w = 0;
    int status = 0;
    bool ended = false;
    while (ms() < 20000) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            fprintf(stderr, "%s ended before its first picture, status %d\n", binary, status);
            break;
        }
        if (!w && FindByName(d, DefaultRootWindow(d), caption, pid, &w))
            t.window = ms();
        double rgb[3];
        if (w && Centre(d, w, rgb) && picture(rgb)) {
            t.picture = ms();
            break;
        }
        usleep(500);
    }
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    return t;
}

}  // namespace

int main(int argc, char* argv[])
{
    // bench_startup [ROUNDS [GAME ...]]: other builds of the game may be named, to compare a change.
    int rounds = argc > 1 ? atoi(argv[1]) : 10;
    std::vector<const char*> games;
    for (int i = 2; i < argc; i++)
        games.push_back(argv[i]);
    if (games.empty())
        games.push_back(GAME_BINARY);
    if (chdir(SOURCE_DIR) != 0)  // the game reads data/ from its working folder
        return 1;
    XSetErrorHandler(IgnoreXErrors);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 1;
    }

    std::vector<double> bareWindow, barePicture, texturedPicture;
    std::vector<std::vector<double>> gameWindow(games.size()), gamePicture(games.size());
    for (int r = 0; r < rounds; r++) {
        Times b = Run(d, BARE_BINARY, nullptr, BareCaption, BarePicture);
        if (b.picture < 0) {
            fprintf(stderr, "round %d: no picture from the bare window\n", r + 1);
            continue;
        }
        bareWindow.push_back(b.window);
        barePicture.push_back(b.picture);
        Times tb = Run(d, BARE_BINARY, "--textured", BareCaption, BarePicture);
        if (tb.picture >= 0)
            texturedPicture.push_back(tb.picture);
        for (size_t i = 0; i < games.size(); i++) {
            Times g = Run(d, games[i], nullptr, "Poker Marvolet", GamePicture);
            if (g.picture < 0) {
                fprintf(stderr, "round %d: no picture from %s\n", r + 1, games[i]);
                continue;
            }
            gameWindow[i].push_back(g.window);
            gamePicture[i].push_back(g.picture);
        }
    }
    printf("Start-up to the first presented picture: median of %zu runs taken in turn (ms from the spawn)\n",
           barePicture.size());
    printf("  %-30s window %7.1f ms   first picture %7.1f ms\n", "bare window", Median(bareWindow),
           Median(barePicture));
    printf("  %-30s                     first picture %7.1f ms   (one blended, mipmapped quad a frame)\n",
           "bare window, textured", Median(texturedPicture));
    for (size_t i = 0; i < games.size(); i++) {
        printf("  %-30s window %7.1f ms   first picture %7.1f ms\n",
               games.size() == 1 ? "game, full data folder" : games[i], Median(gameWindow[i]),
               Median(gamePicture[i]));
        printf("  the game's first picture: %.2f x the bare window's, %+.1f ms (target: at most 1.15 x with the shader "
               "cache, 1.4 x without)\n",
               Median(gamePicture[i]) / Median(barePicture), Median(gamePicture[i]) - Median(barePicture));
    }
    return 0;
}
