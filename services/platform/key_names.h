#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msgshow {

// The keys that arrive as key presses rather than typed text, named without
// reference to any window system.
enum class KeyName {
  enter,
  escape,
  backspace,
  tab,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
};

// The DOS key string of a named key pressed with or without Shift.
std::string dos_key(KeyName key, bool shift);

// Typed UTF-8 text as DOS keys in typing order: one code page 437 character
// each, or uncoded_character_key for a character without a code. Control
// characters are dropped: their keys arrive as key presses.
std::vector<std::string> keys_from_text(std::string_view utf8);

}  // namespace msgshow
