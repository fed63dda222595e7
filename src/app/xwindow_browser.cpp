// The browser's stand-in for the window as the X server sees it: the canvas is what the page makes of it, full
// screen is the browser's own, and no button is held where the page cannot see it.
#include "app/xwindow.h"

bool WindowBecomes(bool, double)
{
    return true;
}

void SetWindowSizeRight()
{
}

void ReleaseButtonsNotHeld()
{
}
