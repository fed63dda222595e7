// The game's chance: the C library's generator.
#include "base/random.h"

#include <cstdlib>

float Random(int MAXnum)
{
    return (float)(rand() % MAXnum + 1);
}
