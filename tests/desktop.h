// Running the real game under the test's X server: start it, find its window, click, look, close, wait.
#pragma once

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scratch.h"
#include "tablescreen/layout.h"
#include "x_server.h"
#include "x_windows.h"

extern char** environ;

namespace desktop {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height of a PNG file, from its header; 0 x 0 when it is none.
inline std::pair<int, int> PngSize(const std::string& path)
{
    std::string png = ReadFile(path);
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0)
        return { 0, 0 };
    auto be32 = [&](size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 | (unsigned char)png[at + 2] << 8
             | (unsigned char)png[at + 3];
    };
    return { be32(16), be32(20) };
}

inline void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The game started last: FindWindow looks for its window only.
inline pid_t lastStarted = 0;

// A started game: its pid and the files its standard streams go to.
struct Game {
    pid_t pid = -1;
    std::string out, err;
    std::string Stdout() const { return ReadFile(out); }
    std::string Stderr() const { return ReadFile(err); }
};

// Where this process's games write their standard streams: one scratch folder, removed when the process ends.
inline const std::string& StreamsDir()
{
    // Never freed: the exit handler that removes the folder runs after static objects are gone.
    static const std::string* dir = [] {
        auto* d = new std::string(MakeScratchDir("marvolet-" + std::to_string(getpid()) + "-games").string());
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*dir, ignored);
        });
        return d;
    }();
    return *dir;
}

// Leak checking stays on for the game, with the system libraries' own leaks at exit suppressed by name (tests/
// lsan.supp gives the reasons), and a sanitizer's finding exits with a code of its own, so that the game's codes
// 0, 1 and 2 stay the real ones. Its GL driver is preloaded so that it can still be named at exit (a game built
// without the sanitizers is started with "LD_PRELOAD=", which takes the preload away). Like every
// test process it draws with Mesa's rasteriser on its own thread (LP_NUM_THREADS=0 from the test environment).
inline const char* const kGameSanitizerEnv[] = {
    "ASAN_OPTIONS=detect_leaks=1:exitcode=" SANITIZER_EXIT_CODE,
    "LSAN_OPTIONS=exitcode=" SANITIZER_EXIT_CODE ":suppressions=" SOURCE_DIR "/tests/lsan.supp:print_suppressions=0",
    "UBSAN_OPTIONS=exitcode=" SANITIZER_EXIT_CODE ":print_stacktrace=1",
    "LD_PRELOAD=" GAME_PRELOAD,
};

// Starts `binary` in `workdir` with `env` added to (or, for "NAME=" with nothing after, removed from) the
// environment, under this process's own X server (a failure to start one is a test failure). With closedStdout the
// game starts with its standard output closed, as `poker-marvolet >&-` starts it.
inline Game Start(const std::string& binary, const std::string& workdir, std::vector<std::string> env = {},
                  const std::string& tag = "game", bool closedStdout = false)
{
    std::string why = xserver::Start();
    EXPECT_EQ(why, "") << "no X server for the game";
    static int counter = 0;
    Game g;
    std::string base = StreamsDir() + "/" + tag + "-" + std::to_string(counter++);
    // Every game keeps its settings and statistics in folders of its own, empty at its start, as on a first run,
    // unless the caller names others: no test sees what another game saved.
    env.insert(env.begin(), { "XDG_CONFIG_HOME=" + base + "-config", "XDG_STATE_HOME=" + base + "-state" });
    env.insert(env.begin(), std::begin(kGameSanitizerEnv), std::end(kGameSanitizerEnv));
    g.out = base + ".out";
    g.err = base + ".err";

    std::vector<std::string> vars;
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        bool replaced = false;
        for (const std::string& n : env)
            if (v.compare(0, n.find('=') + 1, n, 0, n.find('=') + 1) == 0)
                replaced = true;
        if (!replaced)
            vars.push_back(v);
    }
    // Of two settings of one name the caller's, which come last, win.
    for (size_t i = 0; i < env.size(); i++) {
        const std::string& n = env[i];
        bool overridden = false;
        for (size_t j = i + 1; j < env.size(); j++)
            overridden |= env[j].compare(0, env[j].find('=') + 1, n, 0, n.find('=') + 1) == 0;
        if (n.back() != '=' && !overridden)
            vars.push_back(n);
    }
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);

    // The game dies with the test: a test that fails half-way leaves no window behind for the next one to find.
    std::vector<char*> argv = { const_cast<char*>(binary.c_str()), nullptr };
    g.pid = fork();
    if (g.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int in = open("/dev/null", O_RDONLY);
        int out = open(g.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(g.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
            || chdir(workdir.c_str()) != 0)
            _exit(126);
        if (closedStdout)
            close(1);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    lastStarted = g.pid;
    return g;
}

// Waits for the game to end; its exit code, or -1 when it is still running after `seconds` (it is then killed).
// A game that has not ended in time: the stacks of its threads, where gdb is installed, go to the end of its
// standard error, so that the failure that prints it shows where it hung. A rare hang is otherwise seen once and lost.
inline void DumpStacks(const Game& g)
{
    std::string pid = std::to_string(g.pid);
    const char* argv[] = { "gdb", "-batch", "-nx", "-p", pid.c_str(), "-ex", "thread apply all bt", nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, g.err.c_str(), O_WRONLY | O_APPEND, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::ofstream(g.err, std::ios::app) << "\n--- not ended in time; its threads' stacks, where gdb is installed:\n";
    pid_t gdb;
    if (posix_spawnp(&gdb, "gdb", &actions, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        int status;
        for (int i = 0; i < 600 && waitpid(gdb, &status, WNOHANG) == 0; i++)
            Sleep(0.05);
        if (waitpid(gdb, &status, WNOHANG) == 0) {
            kill(gdb, SIGKILL);
            waitpid(gdb, &status, 0);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

inline int Wait(Game& g, double seconds = 10)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(g.pid, &status, WNOHANG) == g.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        Sleep(0.02);
    }
    DumpStacks(g);
    kill(g.pid, SIGKILL);
    waitpid(g.pid, &status, 0);
    return -1;
}

// This process's connection to the games' X server; null, with a test failure naming the display, when it cannot
// be opened.
inline Display* Open()
{
    static Display* d = nullptr;
    if (d)
        return d;
    XSetErrorHandler(IgnoreXErrors);
    d = XOpenDisplay(nullptr);
    if (!d)
        ADD_FAILURE() << "cannot open X display " << (getenv("DISPLAY") ? getenv("DISPLAY") : "(DISPLAY is not set)");
    return d;
}

// The window titled `name` of the game started last, waited for up to `seconds`; 0 when none appears. The wait is
// long: a sanitized game beside a package build and the long run on two cores may take many seconds to open.
inline Window FindWindow(const char* name = "Poker Marvolet", double seconds = 60)
{
    Display* d = Open();
    if (!d)
        return 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        Window w = 0;
        if (FindByName(d, DefaultRootWindow(d), name, lastStarted, &w))
            return w;
        Sleep(0.05);
    }
    return 0;
}

// The window's _NET_WM_ICON: width, height, then ARGB pixels; empty when it has none.
inline std::vector<unsigned long> WindowIcon(Window w)
{
    Display* d = Open();
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> icon;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success && data) {
        if (format == 32)  // Xlib hands 32-bit items over as longs
            icon.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
    }
    return icon;
}

// The icon title the window manager would show.
inline std::string IconName(Window w)
{
    char* name = nullptr;
    std::string s;
    Display* d = Open();
    if (d && XGetIconName(d, w, &name) && name) {
        s = name;
        XFree(name);
    }
    return s;
}

// A close request, as a window manager sends it when the player closes the window.
inline void Close(Window w)
{
    Display* d = Open();
    if (!d)
        return;
    XEvent e;
    memset(&e, 0, sizeof(e));
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.format = 32;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSendEvent(d, w, False, 0, &e);
    XFlush(d);
}

// The window closed during a hand: the first close asks as quit does, the second, a moment later, ends the run.
inline void CloseDuringHand(Window w)
{
    Close(w);
    Sleep(0.3);
    Close(w);
}

// Runs xdotool with these arguments (no shell between), its output discarded; a failure fails the test.
inline void Xdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    int error = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    std::string line;
    for (size_t i = 1; i < args.size(); i++)
        line += " " + args[i];
    EXPECT_TRUE(error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "xdotool" << line << " failed: " << (error ? strerror(error) : "status " + std::to_string(status));
}

inline void Move(Window w, int x, int y)
{
    Xdotool({ "mousemove", "--window", std::to_string(w), std::to_string(x), std::to_string(y) });
}

// The window's top-level ancestor, the one the X server stacks.
inline Window TopLevel(Window w)
{
    Display* d = Open();
    while (d) {
        Window root, parent, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &kids, &n))
            return w;
        if (kids)
            XFree(kids);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
    return w;
}

// Other suites open windows of their own at the same place on the same X server: clicks and screenshots need the
// game's window on top. Raises it when a mapped window covers part of it, then gives the game a few frames to paint.
inline void Raise(Window w)
{
    Display* d = Open();
    Window top = TopLevel(w), root, parent, *kids = nullptr;
    unsigned n = 0;
    XWindowAttributes mine, other;
    if (!d || !XGetWindowAttributes(d, top, &mine) || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n))
        return;
    bool covered = false, above = false;  // children come bottom to top
    for (unsigned i = 0; i < n && !covered; i++) {
        if (kids[i] == top)
            above = true;
        else if (above && XGetWindowAttributes(d, kids[i], &other) && other.map_state == IsViewable)
            covered = other.x < mine.x + mine.width && mine.x < other.x + other.width
                   && other.y < mine.y + mine.height && mine.y < other.y + other.height;
    }
    if (kids)
        XFree(kids);
    if (!covered)
        return;
    XRaiseWindow(d, top);
    XSync(d, False);
    Sleep(0.15);
}

// A left click at window pixel (x, y), held as a deliberate player holds it; a tap with no hold counts too.
inline void Click(Window w, int x, int y)
{
    Raise(w);
    Move(w, x, y);
    Sleep(0.05);
    Xdotool({ "mousedown", "1" });
    Sleep(0.3);
    Xdotool({ "mouseup", "1" });
    Sleep(0.1);
}

// The window's picture: RGB bytes, rows from the top. Every read checks the size the picture has: one outside it
// (a picture smaller than the screen it is read as) fails the test, saying both, and reads as black; it never
// reaches past the bytes.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // True when the rectangle [x0, x1) x [y0, y1) lies in the picture; otherwise a failure that says where.
    bool Inside(int x0, int y0, int x1, int y1) const
    {
        if (0 <= x0 && x0 <= x1 && x1 <= width && 0 <= y0 && y0 <= y1 && y1 <= height
            && rgb.size() == 3 * size_t(width) * size_t(height))
            return true;
        ADD_FAILURE() << "a picture of " << width << " x " << height << " read at [" << x0 << ", " << x1 << ") x ["
                      << y0 << ", " << y1 << ")";
        return false;
    }
    const unsigned char* At(int x, int y) const
    {
        static const unsigned char black[3] = { 0, 0, 0 };
        return Inside(x, y, x + 1, y + 1) ? Pixel(x, y) : black;
    }
    // Mean of one channel (0 red, 1 green, 2 blue) over a rectangle.
    double Mean(int x0, int y0, int x1, int y1, int c = -1) const
    {
        if (!Inside(x0, y0, x1, y1))
            return 0;
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const unsigned char* p = Pixel(x, y);
                sum += c < 0 ? (p[0] + p[1] + p[2]) / 3.0 : p[c];
                n++;
            }
        return n ? sum / n : 0;
    }
    // Share of the rectangle's pixels whose mean brightness is above `level`, 0 to 1.
    double Bright(int x0, int y0, int x1, int y1, int level) const
    {
        if (!Inside(x0, y0, x1, y1))
            return 0;
        int hits = 0, n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++, n++) {
                const unsigned char* p = Pixel(x, y);
                hits += (p[0] + p[1] + p[2]) / 3.0 > level;
            }
        return n ? (double)hits / n : 0;
    }
    // How much redder than blue the rectangle is on average, -255 to 255.
    double Red(int x0, int y0, int x1, int y1) const { return Mean(x0, y0, x1, y1, 0) - Mean(x0, y0, x1, y1, 2); }

private:
    const unsigned char* Pixel(int x, int y) const { return &rgb[3 * (size_t(y) * width + x)]; }
};

// The game's own screen is 640 x 512 and its window never smaller: a picture of less is of a window that has not
// yet been given its size, as one just created is, and the screens' checks below are not asked about it.
inline bool GameSized(const Shot& s)
{
    return s.width >= 640 && s.height >= 512 && s.rgb.size() == 3 * size_t(s.width) * size_t(s.height);
}

// Writes the picture as a PPM file, to look at when a check fails.
inline void Save(const Shot& s, const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
    fwrite(s.rgb.data(), 1, s.rgb.size(), f);
    fclose(f);
}

// Mean absolute difference of two pictures over a rectangle, 0 (the same) to 255.
inline double Diff(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1)
{
    if (a.width != b.width || a.height != b.height || a.rgb.empty() || !a.Inside(x0, y0, x1, y1)
        || !b.Inside(x0, y0, x1, y1))
        return 255;
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++, n++)
            for (int c = 0; c < 3; c++)
                sum += abs(a.At(x, y)[c] - b.At(x, y)[c]);
    return n ? sum / (3.0 * n) : 0;
}

// The window's picture as the X server has it now; empty when the window is not on the screen or changed size
// while it was read.
inline Shot Grab(Window w)
{
    Shot s;
    Raise(w);
    Display* d = Open();
    XWindowAttributes a;
    if (!d || !XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return s;
    XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img)
        return s;
    if (img->width != a.width || img->height != a.height) {
        XDestroyImage(img);
        return s;
    }
    s.width = a.width;
    s.height = a.height;
    s.rgb.resize(3 * s.width * s.height);
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char* o = &s.rgb[3 * (y * s.width + x)];
            o[0] = (p & img->red_mask) >> 16;
            o[1] = (p & img->green_mask) >> 8;
            o[2] = p & img->blue_mask;
        }
    XDestroyImage(img);
    return s;
}

// ---- the table in a window larger than 640 x 512 (full screen, or resized): scaled by the smaller of the two
// ratios, centred between black bars ----

struct Fit {
    double scale, left, top;
};

inline Fit FitOf(int w, int h)
{
    double s = std::min(w / 640.0, h / 512.0);
    return { s, (w - 640 * s) / 2, (h - 512 * s) / 2 };
}

// The 640 x 512 table as the window shows it scaled, sampled back at the centres of its pixels; a 640 x 512 picture
// as it is.
inline Shot Unscaled(const Shot& big)
{
    if (big.rgb.empty())
        return big;
    Fit f = FitOf(big.width, big.height);
    Shot s;
    s.width = 640;
    s.height = 512;
    s.rgb.resize(3 * 640 * 512);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 640; x++) {
            int bx = std::min(big.width - 1, (int)(f.left + (x + 0.5) * f.scale));
            int by = std::min(big.height - 1, (int)(f.top + (y + 0.5) * f.scale));
            memcpy(&s.rgb[3 * (y * 640 + x)], big.At(bx, by), 3);
        }
    return s;
}

// ---- the game's screens as a player sees them, in window pixels ----

// Centres of the five places, from the left, indexed from 1; their row is at y PlaceY (tablescreen/layout).
const int PlaceX[6] = { 0, (int)PLACE_X[1], (int)PLACE_X[2], (int)PLACE_X[3], (int)PLACE_X[4], (int)PLACE_X[5] };
const int PlaceY = (int)PLACE_Y;

// The info screen darkens the table's frame under its veil; the table shows it bright.
inline bool InfoScreen(const Shot& s)
{
    if (s.rgb.empty())
        return false;
    double veil = s.Mean(2, 60, 30, 450);
    return veil > 5 && veil < 35 && s.Mean(200, 200, 440, 300) > veil + 10;
}
inline bool TableScreen(const Shot& s) { return !s.rgb.empty() && s.Mean(2, 60, 30, 450) > 45; }
// A white card face lies at place i (1..5); an empty place shows the felt.
inline bool FaceAt(const Shot& s, int i)
{
    return s.Mean(PlaceX[i] - 28, PlaceY - 40, PlaceX[i] + 28, PlaceY + 40) > 140;
}
inline bool AllFaces(const Shot& s)
{
    for (int i = 1; i <= 5; i++)
        if (!FaceAt(s, i))
            return false;
    return true;
}
inline bool NoCards(const Shot& s)
{
    for (int i = 1; i <= 5; i++)
        if (s.Mean(PlaceX[i] - 28, PlaceY - 40, PlaceX[i] + 28, PlaceY + 40) > 100)
            return false;
    return true;
}
// The red HELD mark under the card at place i.
inline bool HeldAt(const Shot& s, int i)
{
    return s.Red(PlaceX[i] - 28, PlaceY + 45, PlaceX[i] + 28, PlaceY + 60) > 60;
}
// Chip n (1..5) of the stake, red and white, in the row under the balance.
inline bool ChipAt(const Shot& s, int n) { return s.Red(62 + 45 * (n - 1) - 12, 81, 62 + 45 * (n - 1) + 12, 105) > 50; }
// An enabled stake or play control is drawn bright; a disabled one dim. Centres as the game places them.
const int BetOne[2] = { (int)BETONE_X, (int)BETONE_Y }, MaxBet[2] = { (int)MAXBET_X, (int)MAXBET_Y },
          DealDraw[2] = { (int)DEAL_X, (int)DEAL_Y }, NextHand[2] = { (int)NEXT_X, (int)NEXT_Y };
const int NewGame[2] = { 339, 480 }, Quit[2] = { 459, 480 }, Info[2] = { (int)INFO_X, (int)INFO_Y };
inline bool Lit(const Shot& s, const int* c) { return s.Mean(c[0] - 18, c[1] - 18, c[0] + 18, c[1] + 18) > 110; }
// The message line at the top, and the "you won" line under it.
inline bool MessageLine(const Shot& s) { return s.Bright(180, 24, 460, 42, 150) > 0.01; }
inline bool WonLine(const Shot& s) { return s.Bright(268, 74, 400, 98, 170) > 0.08; }
// The dark red game-over picture over the middle of the table.
inline bool GameOver(const Shot& s) { return !s.rgb.empty() && s.Red(150, PlaceY - 50, 490, PlaceY + 50) > 40; }
// The gold title in the bottom left corner.
inline bool Title(const Shot& s) { return s.Red(20, 452, 235, 490) > 15; }
// The balance and the stake, as pictures of their digits (compared with Diff).
const int Balance[4] = { 50, 22, 112, 42 }, Stake[4] = { 530, 22, 592, 42 };
inline double DiffAt(const Shot& a, const Shot& b, const int* r) { return Diff(a, b, r[0], r[1], r[2], r[3]); }

// What the sanitizers write when they find a fault; empty when they found none.
inline std::string SanitizerReport(const std::string& err)
{
    for (const char* mark : { "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:" }) {
        size_t at = err.find(mark);
        if (at != std::string::npos)
            return err.substr(at, 2000);
    }
    return "";
}

// Screenshots of w until `seen` holds for one, for up to `seconds`; `last` gets the last one either way. A window
// found by its name may not have its size yet: its pictures until it has count as not seen.
template <typename F>
inline bool WaitFor(Window w, F seen, double seconds, Shot* last = nullptr)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Shot s;
    bool ok = false;
    do {
        s = Grab(w);
        ok = GameSized(s) && seen(s);
        if (!ok)
            Sleep(0.03);
    } while (!ok && std::chrono::steady_clock::now() < until);
    if (last)
        *last = std::move(s);
    return ok;
}

inline void Click(Window w, const int* c) { Click(w, c[0], c[1]); }

// Keys as xdotool names them, separated by spaces, typed into the window one after another: each pressed and let go.
inline void Type(Window w, const std::string& keys)
{
    Raise(w);
    std::vector<std::string> args = { "key", "--delay", "120" };
    std::istringstream names(keys);
    for (std::string name; names >> name;)
        args.push_back(name);
    Xdotool(args);
    Sleep(0.3);
}

// An EWMH window manager (openbox) on the test's own display, dying with the test: its pid once it has announced
// itself on the root window, else -1. Full screen is the window manager's to grant.
inline pid_t StartWindowManager()
{
    const char* argv[] = { "openbox", "--sm-disable", nullptr };
    pid_t pid = xserver::SpawnQuiet(argv);
    if (pid < 0)
        return -1;
    Display* d = Open();
    if (!d)
        return -1;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    for (int n = 0; n < 200; n++) {
        Atom type;
        int format;
        unsigned long items = 0, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                               &data) == Success && data) {
            XFree(data);
            if (items == 1)
                return pid;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return -1;
        Sleep(0.05);
    }
    return -1;
}

// The test's own X server with a window manager on it; false, with the reason as a failure where there is one.
inline bool WindowManager()
{
    std::string why = xserver::Start();
    if (!why.empty()) {
        ADD_FAILURE() << why;
        return false;
    }
    return StartWindowManager() >= 0;
}

}  // namespace desktop
