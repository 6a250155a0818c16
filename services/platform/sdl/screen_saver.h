#pragma once

#include <SDL.h>

namespace msgshow::sdl {

// Whether the system may blank the display and save power while `window` is
// open: SDL's screen-saver inhibition taken back or lifted.
void allow_screen_saver(SDL_Window* window, bool allowed);

}  // namespace msgshow::sdl
