// The platform's entry point; everything else lives in the marvolet library.
#include "app/startup.h"

int main(int argc, char* argv[])
{
    return SDL_main(argc, argv);
}
