// What the benchmark programs share: the bare window's caption and colour, memory from /proc, and figures.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The bare window's caption, and the colour it clears to, so that its first picture can be told from a black window.
const char* const BareCaption = "Bare Window";
const unsigned char BareColour[3] = { 64, 128, 192 };

// A value from /proc/self/status in kB: VmRSS (resident now) or VmHWM (peak resident).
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

// Median of a set of measurements.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
