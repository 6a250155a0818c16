#pragma once

#include <cstdint>

#include "services/platform/sdl/key_press.h"

// What a key press on a Wayland keyboard means to the backend, from its XKB
// key symbol and modifiers; kept free of the compositor, so it can be checked
// with made-up presses.
namespace msgshow::sdl {

struct XkbPress {
  uint32_t keysym = 0;  // the key symbol with the modifiers applied
  bool shift = false;
  bool alt = false;
  bool repeat = false;
};

// The DOS key or window action of a press; none for a key that gives typed
// text (which is used instead) or nothing. The keypad's keys come already
// turned by Num Lock in the key symbol.
KeyPress translate_xkb_press(const XkbPress& press);

}  // namespace msgshow::sdl
