// The page's memory is the browser's: it never shrinks, and nothing here gives any back.
#include "platform/memory.h"

void ReturnFreeMemory()
{
}
