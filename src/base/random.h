// The game's chance: the C library's generator, seeded by srand, so that a test fixes the seed.
#pragma once

// A whole number from 1 to MAXnum, drawn from the C library's rand (one draw per call).
float Random(int MAXnum);
