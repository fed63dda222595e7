// The browser shows the canvas whole at each frame of its own: a part is never shown alone.
#include "gfx/present.h"

bool presentPartOn = true;
long presentedParts = 0;

void PresentedWhole()
{
}

bool PresentPart(const PixelBox&)
{
    return false;
}
