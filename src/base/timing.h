// The frame clock: the frame-rate estimate, pacing, the shared animation phase and the per-frame math helpers.
#pragma once

// ---- frame timing ----
extern float fps;  // smoothed frame rate, frames/s, 15..500 after the first update (1000 before); written by UpdateFPS
extern float realfps;  // the rate every per-frame step divides by, equal to fps after each update; written by UpdateFPS
extern double
    thenTicks;  // frame clock in whole ms (taken as 32 bits, wraps) at the end of the previous frame; written by UpdateFPS

// The estimate's arithmetic for a given tick count; the frame loop's GetFPS feeds it the frame clock in whole ms,
// tests feed it numbers.
void UpdateFPS(double now);

// ---- frame pacing ----
extern long long framePeriod;  // microseconds a frame should last, 0 unpaced; set by start-up from MARVOLET_MAX_FPS
extern long long
    frameDeadline;  // frame clock (us) at which the previous frame was due to end, -1 before the first; PaceFrame
extern long long (
    *FrameClock)();  // the loop's steady clock, microseconds from its first reading; tests put a fake here
extern void (*FrameSleep)(long long microseconds);  // sleeps the calling thread; tests put a fake here

// The period for a MARVOLET_MAX_FPS value: 60 Hz when unset, 0 (unpaced) for 0, never faster than the estimate's
// ceiling of 500 nor slower than its floor of 15 (then *raised, when given, is set true). Spaces on either side are
// ignored. Returns -1 when the value is not a whole number from 0 up.
long long FramePeriodFor(const char* setting, bool* raised = nullptr);
// The limiter's arithmetic: the sleep that ends this frame at its deadline, one period after the last one, and the
// deadline moved on. Oversleeping shortens the next sleep, so the rate does not drift; a frame a whole period late
// counts afresh from now rather than rushing to catch up.
long long PaceDelay(long long now, long long period, long long& deadline);
// Called by the frame loop after the swap: sleeps out the rest of the period when paced.
void PaceFrame();

// ---- shared animation phase ----
extern float cyclefader;  // degrees, +20 per second of estimated time, kept within 0..360; AdvanceCycleFader

// Called by the loop once a frame: advances cyclefader by one frame's worth of 20 degrees per second.
void AdvanceCycleFader();

// ---- helpers ----
// An amount per second turned into the amount for one frame: varia / realfps.
double vitessfps(double varia);
// Cosine of an angle in degrees.
float degreecos(float angle);
