// Frame-rate estimate and the small math helpers every subsystem shares.
#include "app/timing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

float fps = 1000;
float realfps = 1000;
double thenTicks = 0;

void UpdateFPS(double now)
{
    // Ticks are SDL's 32-bit milliseconds: unsigned arithmetic keeps a frame across the wrap (after 49.7 days)
    // the few milliseconds it took.
    uint32_t elapsed = (uint32_t)now - (uint32_t)thenTicks;
    float seconds = (float)elapsed / 1000.0f;
    // A frame measured at 0 ms counts as faster than the ceiling.
    float rate = elapsed == 0 ? 100000.0f : (float)(int)(1.0f / seconds);

    fps = fps - (fps - rate) / 5.0f;
    if (fps > 500)
        fps = 500;
    if (fps < 15)
        fps = 15;
    thenTicks = now;
    realfps = fps;
}

double vitessfps(double varia)
{
    return varia / realfps;
}

float degreecos(float angle)
{
    return (float)cos((double)angle * 0.0174532925);
}

float Random(int MAXnum)
{
    return (float)(rand() % MAXnum + 1);
}
