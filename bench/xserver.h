// The X server's share of the processor, for the benchmarks that count what a frame costs the whole display.
#pragma once

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// The X server's process, from the credentials of a connection's socket; 0 when it cannot be told.
inline pid_t ServerPid(Display* d)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    if (!d || getsockopt(ConnectionNumber(d), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return 0;
    return peer.pid;
}

// Processor seconds a process has used, user and system; 0 when unknown.
inline double ProcessSeconds(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = pid > 0 ? fopen(path, "r") : nullptr;
    if (!f)
        return 0;
    char line[1024];
    double seconds = 0;
    if (fgets(line, sizeof line, f)) {
        const char* p = strrchr(line, ')');  // the command name may hold spaces
        unsigned long utime = 0, stime = 0;
        if (p && sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) == 2)
            seconds = (double)(utime + stime) / sysconf(_SC_CLK_TCK);
    }
    fclose(f);
    return seconds;
}
