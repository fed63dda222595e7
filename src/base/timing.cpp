// The frame clock: the frame-rate estimate, pacing, the shared animation phase and the per-frame math helpers.
#include "base/timing.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

float fps = 1000;
float realfps = 1000;
double thenTicks = 0;

static long long SteadyMicroseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - origin).count();
}

static void SleepMicroseconds(long long microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

long long framePeriod = 0;
long long frameDeadline = -1;
long long (*FrameClock)() = SteadyMicroseconds;
void (*FrameSleep)(long long microseconds) = SleepMicroseconds;

void UpdateFPS(double now)
{
    // Ticks are SDL's 32-bit milliseconds: unsigned arithmetic keeps a frame across the wrap (after 49.7 days)
    // the few milliseconds it took. Through a signed 64-bit value, so a tick before the start (tests) stays defined.
    uint32_t elapsed = (uint32_t)(int64_t)now - (uint32_t)(int64_t)thenTicks;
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

long long FramePeriodFor(const char* setting, bool* raised)
{
    long rate = 60;
    if (raised != nullptr)
        *raised = false;
    if (setting == NULL || *setting == 0)
        return (1000000 + rate / 2) / rate;
    while (isspace((unsigned char)*setting))
        setting++;
    char* end;
    rate = strtol(setting, &end, 10);
    bool digits = end != setting && isdigit((unsigned char)*setting);
    while (isspace((unsigned char)*end))
        end++;
    if (!digits || *end != 0 || rate < 0)
        return -1;
    if (rate == 0)
        return 0;
    // Faster than the estimate's ceiling, every flight would run short in wall-clock time; slower than its floor,
    // long.
    if (rate > 500)
        rate = 500;
    if (rate < 15) {
        rate = 15;
        if (raised != nullptr)
            *raised = true;
    }
    return (1000000 + rate / 2) / rate;
}

long long PaceDelay(long long now, long long period, long long& deadline)
{
    if (period <= 0)
        return 0;
    long long due = deadline + period;
    if (deadline < 0 || now - due >= period) {
        deadline = now;
        return 0;
    }
    deadline = due;
    return due > now ? due - now : 0;
}

void PaceFrame()
{
    long long delay = PaceDelay(FrameClock(), framePeriod, frameDeadline);
    if (delay > 0)
        FrameSleep(delay);
}

float cyclefader = 0;

void AdvanceCycleFader()
{
    cyclefader += (float)vitessfps(20);
    if (cyclefader > 360)
        cyclefader -= 360;
}

double vitessfps(double varia)
{
    return varia / realfps;
}

float degreecos(float angle)
{
    return (float)cos((double)angle * 0.0174532925);
}
