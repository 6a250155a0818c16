#pragma once

#include "services/platform/sdl/key_press.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// Turns a key press into its DOS key string or a window action. Printable keys
// give none here: they arrive once more as text input, which is what is used.
KeyPress translate_key_press(const SDL_KeyboardEvent& event);

}  // namespace msgshow::sdl
