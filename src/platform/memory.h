// What the allocator holds free, given back to the system.
#pragma once

// Called by the loop once a hand, as it reaches its result: the free pages among the heap's blocks go back to
// the system, so that the resident memory stays flat however the GL driver's allocations come and go. About
// 1.5 ms (2 at most over 200 hands, Release), on a frame that waits for the player and sleeps out most of its
// period.
void ReturnFreeMemory();
