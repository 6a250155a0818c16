#pragma once

#include <string>

#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// What a key press means to the backend.
struct KeyPress {
  enum class Kind {
    none,               // typed text follows as text input, or the key gives nothing
    key,                // `key` is the DOS key string to queue
    toggle_fullscreen,  // Alt+Enter
    close_request,      // Alt+F4
  };
  Kind kind = Kind::none;
  std::string key;
};

// Turns a key press into its DOS key string or a window action. Printable keys
// give none here: they arrive once more as text input, which is what is used.
KeyPress translate_key_press(const SDL_KeyboardEvent& event);

}  // namespace msgshow::sdl
