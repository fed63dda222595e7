/* The key symbols under their SDL 1.2 header's name: the browser's SDL keeps them in its keyboard and
   compatibility headers. */
#pragma once
#include <SDL_keycode.h>
#include <SDL_compat.h>
