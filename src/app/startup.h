// The entry function: brings sound, video and GL up in order, runs the loop, shuts sound and SDL down.
#pragma once

// Called by main(); returns 0 after a normal end, exits with 1 or 2 on the two video failures.
int SDL_main(int argc, char* argv[]);
// The GL state that holds for the whole run; start-up sets it once the window is open.
void InitGLState();
// Start-up calls it before the window opens: the window's icon from ./data/icon.png; a missing or unreadable
// file leaves the desktop's own icon.
void SetWindowIcon();
