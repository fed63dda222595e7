// The screens, and what the game asks of the loop.
#include "base/request.h"

int done = 0;
int applicationstatus = SCREEN_LOAD;
volatile sig_atomic_t endsignal = 0;
int gamerequest = 0;

void Request(GameRequest request)
{
    gamerequest |= request;
}
