// Memory hand by hand, for the long run and the memory benchmark: when a hand is scored, and what the process
// holds then.
#pragma once

#include <malloc.h>

#include "rules/table.h"
#include "proc_status.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of live heap bytes (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// Under the sanitizers the heap is theirs: malloc's own figures say nothing.
constexpr bool HeapCountedBySanitizer = true;
#else
constexpr bool HeapCountedBySanitizer = false;
#endif

// Called after every frame: true in the frame a hand is scored, when the play reaches the result (or game over
// straight from the draw).
struct HandWatch {
    int previous = -1;
    bool Scored()
    {
        bool scored = (gameSTATUS == PLAY_RESULT || gameSTATUS == PLAY_GAME_OVER) && previous >= PLAY_UNHELD_LIFTED
                   && previous <= PLAY_EVALUATION;
        previous = gameSTATUS;
        return scored;
    }
};

// What the process holds, in kB: resident, the heap in live blocks, and the heap malloc keeps from the system.
struct MemorySample {
    long residentKB, heapInUseKB, heapHeldKB;
};

inline MemorySample SampleMemory()
{
    MemorySample m;
    m.residentKB = StatusKB("VmRSS");
    struct mallinfo2 info = mallinfo2();
#if defined(__SANITIZE_ADDRESS__)
    m.heapInUseKB = (long)(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    m.heapInUseKB = (long)((info.uordblks + info.hblkhd) / 1024);
#endif
    m.heapHeldKB = (long)((info.arena + info.hblkhd) / 1024);
    return m;
}
