// Opening the maker's web page on the desktop through xdg-open.
#include "platform/web.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The read end of a pipe whose other end a watcher of the last opener started holds until that opener ends;
// -1 when none is known to run.
static int openerRunning = -1;
// When the last opener was started, on the monotonic clock, in seconds; below 0 before the first.
static double openerStarted = -1;

static double Now()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static bool OpenerStillRunning()
{
    if (openerRunning < 0)
        return false;
    struct pollfd p = { openerRunning, POLLIN, 0 };
    if (poll(&p, 1, 0) == 0)
        return true;
    close(openerRunning);
    openerRunning = -1;
    return false;
}

// The copy of the game that watches the opener: it starts it, says on `report` whether it could, and waits for
// it to end. It holds none of the game's other files, so the game's window and sound go when the game does.
[[noreturn]] static void WatchOpener(int report, posix_spawn_file_actions_t* actions, char** argv)
{
    if (report != 3) {
        dup2(report, 3);
        report = 3;
    }
    closefrom(4);
    pid_t opener;
    char started = posix_spawnp(&opener, argv[0], actions, nullptr, argv, environ) == 0;
    if (write(report, &started, 1) != 1 || !started)
        _exit(0);
    while (waitpid(opener, nullptr, 0) < 0 && errno == EINTR) {
    }
    _exit(0);
}

// Whether this address may be opened now: a web address on a plain host, not within a second of the last opening,
// and no opener started before still running; each refusal but the quiet one says why.
static bool MayOpen(const char* address, double now)
{
    if (address == nullptr || !IsPlainWebAddress(address)) {
        // Shown with anything unprintable masked, so a bad address cannot play tricks on a terminal.
        printf("web page not opened: '");
        for (const char* c = address ? address : ""; *c; c++)
            putchar(*c >= ' ' && *c < 127 ? *c : '?');
        printf("' is not a web address on a plain host name\n");
        return false;
    }
    // A double click, or a storm of clicks, opens one page.
    if (openerStarted >= 0 && now - openerStarted < 1.0)
        return false;
    if (OpenerStillRunning()) {
        printf("web page not opened: the opener started before is still running\n");
        return false;
    }
    return true;
}

// Starts xdg-open on the address through a watcher that is adopted by init; the read end of the watcher's pipe,
// or -1 after one line saying why it could not be started.
static int StartWatchedOpener(const char* address)
{
    // Everything the children need is made here: after fork they only spawn, wait and leave.
    char opener[] = "xdg-open";
    char* argv[3] = { opener, const_cast<char*>(address), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener keeps the standard streams but none of the game's windows, sockets or sound devices.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        printf("web page not opened: no pipe (%s)\n", strerror(errno));
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }

    pid_t child = fork();
    if (child == 0) {
        // This copy leaves at once, so that the watcher it forks is adopted by init and never waited for.
        // _exit: no atexit handlers, no stdio flush from the copies.
        close(report[0]);
        pid_t watcher = fork();
        if (watcher == 0)
            WatchOpener(report[1], &actions, argv);
        _exit(watcher > 0 ? 0 : 1);
    }
    int forkError = errno;
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        printf("web page not opened: cannot fork (%s)\n", strerror(forkError));
        return -1;
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }

    // One byte from the watcher once it has tried; nothing when it never came to be.
    char started = 0;
    ssize_t got;
    do {
        got = read(report[0], &started, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1 || !started) {
        close(report[0]);
        printf("web page not opened: xdg-open could not be started\n");
        return -1;
    }
    return report[0];
}

bool OpenWebPage(const char* address)
{
    double now = Now();
    if (!MayOpen(address, now))
        return false;
    int running = StartWatchedOpener(address);
    if (running < 0)
        return false;
    openerRunning = running;
    openerStarted = now;
    return true;
}
