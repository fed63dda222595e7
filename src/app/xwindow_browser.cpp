// The browser's stand-in for the window as the X server sees it: the canvas is what the page makes of it, full
// screen is the browser's own, and no button is held where the page cannot see it.
#include "app/xwindow.h"

bool WindowBecomes(bool, int, int, double)
{
    return true;
}

// The page sizes the canvas; the window-size key leaves it as it is.
bool SetWindowSize(int, int)
{
    return false;
}

bool WindowAndScreenSize(int*, int*, int*, int*)
{
    return false;
}

bool PutWindowPicture(const unsigned char*, int, int)
{
    return false;
}

void ReleaseButtonsNotHeld()
{
}

bool WindowScalesPicture()
{
    return false;
}

// The canvas keeps its 640 x 512 backing store: the page scales it.
void FollowWindowSize(int, int)
{
}

SDL_Event InLayout(const SDL_Event& event)
{
    return event;
}
