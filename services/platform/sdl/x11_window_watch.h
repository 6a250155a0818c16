#pragma once

#include <SDL.h>

// Noticing that another X client destroyed the program's window (a window
// manager's kill, xdotool windowclose): Xlib's default answer to the failed
// requests that follow ends the whole program, so an unattended show would
// stop. The watch turns those failures into a flag the backend acts on by
// opening the window again.
namespace msgshow::sdl {

// Watches `window` when it is shown through X11; does nothing otherwise.
// Any earlier watched window is forgotten.
void watch_x11_window(SDL_Window* window);

// Whether a request on the watched window failed because the window is gone
// since the last call.
bool take_x11_window_lost();

}  // namespace msgshow::sdl
