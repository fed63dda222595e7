// The pixel projection every drawing routine sets first.
#pragma once

// The game's window in pixels; every screen covers it.
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 512;

// x 0..WINDOW_WIDTH left to right, y 0..WINDOW_HEIGHT top to bottom, z -100..100; modelview identity.
void viewPixel();
