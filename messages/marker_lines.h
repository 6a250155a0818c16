#pragma once

#include <string>
#include <string_view>

#include "messages/document.h"

namespace msgshow {

inline constexpr int longest_pause_seconds = 999;

// A marker line as the editor makes it: a fixed text and fixed settings.
struct MarkerLine {
  std::string text;
  FormatRecord format;
};

// The PAUSE line of n seconds ("---------PAUSE 5 SECONDS--------", the singular
// for 1), 32 characters, holding the message n seconds during a show.
MarkerLine pause_line(int seconds);

// "----------CLEAR SCREEN----------", which clears the screen during a show.
MarkerLine clear_screen_line();

// True for a line the editor counts as empty: the empty text, or exactly 16 or
// 32 pad characters (an empty centred or right-justified line).
bool is_empty_line(std::string_view text);

// True for a character code that can be typed into a line: 32 to 126 and 128 to 175.
bool is_typeable(int code);

}  // namespace msgshow
