#pragma once

#include <string>

namespace msgshow::sdl {

// What a key press means to the backend, whichever window system it came from.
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

}  // namespace msgshow::sdl
