// The pixel projection every drawing routine sets first.
#pragma once

// x 0..640 left to right, y 0..512 top to bottom, z -100..100; modelview identity.
void viewPixel();
