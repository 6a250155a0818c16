#pragma once

#include <SDL.h>

#include <memory>

#include "services/platform/sdl/presenter.h"
#include "services/platform/window_options.h"

namespace msgshow::sdl {

// A presenter through memory shared with the X server for an SDL window shown
// through X11 (x11_shm_presenter.h); none under another video driver, or
// where the server cannot share memory with the program.
std::unique_ptr<Presenter> open_x11_shm_presenter(SDL_Window* window, ScaleMode mode,
                                                  Rotation rotation);

}  // namespace msgshow::sdl
