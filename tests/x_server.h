// An X server of the test process's own, for suites that run the real game: windows of suites running beside it
// can neither cover the game's window nor take its clicks, and two test runs on one machine never share a server.
#pragma once

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace xserver {

inline pid_t serverPid = -1;

// Starts a helper program of the test (an X server, a window manager) with its standard streams on /dev/null and,
// when given, keepFd as its descriptor 3; it dies with the test process. The child's pid, or -1.
inline pid_t SpawnQuiet(const char* const argv[], int keepFd = -1)
{
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (keepFd >= 0)
            dup2(keepFd, 3);  // dup2 clears close-on-exec on the copy
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    return pid;
}

// Stopped by its own pid when the test process ends; a crashed test process takes it along by the death signal.
// A terminate signal that reaches Xvfb while it is still starting is forgotten when its loop begins: it is sent
// again until the server is gone, and only after ten seconds does a kill take its place.
inline void Stop()
{
    if (serverPid <= 0)
        return;
    int status;
    for (int i = 0; i < 100 && waitpid(serverPid, &status, WNOHANG) == 0; i++) {
        kill(serverPid, SIGTERM);
        usleep(100 * 1000);
    }
    if (waitpid(serverPid, &status, WNOHANG) == 0) {
        kill(serverPid, SIGKILL);
        while (waitpid(serverPid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    serverPid = -1;
}

// Starts Xvfb, which picks a free display number itself and writes it once it accepts connections, and points
// DISPLAY at it. Returns "" on success, else why it failed (DISPLAY is then unset, so nothing reaches another
// server by mistake). Once per process; later calls repeat the first answer.
inline std::string Start(const char* screen = "1024x768x24")
{
    static bool tried = false;
    static std::string failure;
    if (tried)
        return failure;
    tried = true;
    unsetenv("DISPLAY");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return failure = std::string("pipe: ") + strerror(errno);
    // -noreset: by default the server resets when its last client leaves, and refuses connections meanwhile.
    const char* argv[] = { "Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", nullptr };
    pid_t pid = SpawnQuiet(argv, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return failure = std::string("fork: ") + strerror(errno);
    }
    serverPid = pid;
    atexit(Stop);

    // The number ends with a newline; end of file before it means the server died. A loaded machine may take
    // seconds to bring a server up, so the wait is long.
    std::string number;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (number.find('\n') == std::string::npos) {
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                       .count();
        pollfd p = { fds[0], POLLIN, 0 };
        if (left <= 0 || poll(&p, 1, left) == 0) {
            failure = "Xvfb gave no display number within 60 s";
            break;
        }
        char buf[16];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = "Xvfb ended before it gave a display number (is it installed?)";
            break;
        }
        number.append(buf, (size_t)n);
    }
    close(fds[0]);
    if (!failure.empty()) {
        Stop();
        return failure;
    }
    number.erase(number.find('\n'));
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // With many servers starting at once, one that has told its number may refuse a first connection.
    for (int tries = 0; tries < 50; tries++) {
        if (Display* d = XOpenDisplay(nullptr)) {
            XCloseDisplay(d);
            return failure;
        }
        usleep(100 * 1000);
    }
    return failure = "Xvfb on :" + number + " takes no connections";
}

}  // namespace xserver
