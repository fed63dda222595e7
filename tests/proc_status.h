// Memory of this process as the kernel counts it, for the long run and the benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A value from /proc/self/status in kB: VmRSS (resident now) or VmHWM (peak resident); -1 when unreadable.
inline long StatusKB(const char* key)
{
    FILE* f = fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0 && line[n] == ':')
            kb = atol(line + n + 1);
    fclose(f);
    return kb;
}
