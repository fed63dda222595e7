// Frame-rate estimate and the small math helpers every subsystem shares.
#pragma once

// ---- frame timing ----
extern float fps;          // smoothed frame rate, frames/s, 15..500 after the first update (1000 before); written by UpdateFPS
extern float realfps;      // the rate every per-frame step divides by, equal to fps after each update; written by UpdateFPS
extern double thenTicks;   // SDL tick count (ms, 32 bits, wraps) at the end of the previous frame; written by UpdateFPS

// The estimate's arithmetic for a given tick count; the frame loop's GetFPS feeds it SDL_GetTicks, tests feed it numbers.
void UpdateFPS(double now);

// ---- helpers ----
// An amount per second turned into the amount for one frame: varia / realfps.
double vitessfps(double varia);
// Cosine of an angle in degrees.
float degreecos(float angle);
// A whole number from 1 to MAXnum, drawn from the C library's rand (one draw per call).
float Random(int MAXnum);
