// What the allocator holds free, given back to the system.
#pragma once

// Called by the loop once a hand, as it reaches its result: the free pages among the heap's blocks go back to
// the system, so that the resident memory stays flat however the GL driver's allocations come and go. A fraction
// of a millisecond on a frame that waits for the player.
void ReturnFreeMemory();
