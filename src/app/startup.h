// The entry function: brings sound, video and GL up in order, runs the loop, shuts SDL down.
#pragma once

// Called by main(); returns 0 after a normal end, exits with 1 or 2 on the two video failures.
int SDL_main(int argc, char* argv[]);
// The GL state that holds for the whole run; start-up sets it once the window is open.
void InitGLState();
