// The entry function: brings sound, video and GL up in order, runs the loop, shuts sound and SDL down.
#pragma once

// Called by main(); returns 0 after a normal end, 1 or 2 on the two video failures (the sound closed first).
int SDL_main(int argc, char* argv[]);
// OpenGameWindow calls it before the window opens: the window's icon from ./data/icon.png; a missing or unreadable
// file leaves the desktop's own icon.
void SetWindowIcon();
// Opens the game's double-buffered OpenGL window with its icon, caption and GL state; start-up, tests, benchmarks and
// tools all open it so. 0 when it is open; else, with the reason on stderr, the game's exit code:
// 1 when SDL's video does not start, 2 when the window does not open (SDL shut down again).
int OpenGameWindow();
// SDL's video started alone, as OpenGameWindow starts it when it has not been: 0, or 1 with the reason on stderr.
int StartVideo();
