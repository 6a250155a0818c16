#pragma once

#include <SDL.h>

// Whether anything answers a window's request for full screen. Without a
// window manager on X, SDL waits a tenth of a second for an answer that never
// comes each time a window is shown full screen or leaves it.
namespace msgshow::sdl {

// Whether the window's display has a window manager to ask for full screen:
// on X, one that says so as window managers announce themselves
// (_NET_SUPPORTING_WM_CHECK); every other window system manages its windows.
bool window_manager_answers(SDL_Window* window);

}  // namespace msgshow::sdl
