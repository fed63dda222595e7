// What the benchmark programs share: the bare window's caption and colour, memory from /proc, and figures.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "proc_status.h"

// The bare window's caption, and the colour it clears to, so that its first picture can be told from a black window.
const char* const BareCaption = "Bare Window";
const unsigned char BareColour[3] = { 64, 128, 192 };

// Median of a set of measurements.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
