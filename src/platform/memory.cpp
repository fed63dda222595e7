// glibc's heap: malloc_trim gives back the free pages inside the heap as well as its top.
#include "platform/memory.h"

#include <malloc.h>

void ReturnFreeMemory()
{
    malloc_trim(0);
}
