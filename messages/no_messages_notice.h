#pragma once

#include <string_view>

#include "services/drawing/geometry.h"
#include "shell/program.h"

namespace msgshow {

// Where a screen tells that the folder holds no messages, and what it says.
struct NoMessagesNotice {
  Rect cascade_first;  // the first of eleven black boxes, each next 25 pixels larger a side
  Rect area;           // then filled black
  Rect frame;          // and framed in colour 15
  Cell origin;  // row of the first line; column of the lines that explain (the others are indented)
  std::string_view missing_text;  // "I cannot find any messages to show."
  std::string_view purpose_text;  // "In order to show a message, you must first enter"
};

// The notice for a folder without messages; any key leads to the main menu.
[[noreturn]] void show_no_messages_notice(Program& program, const NoMessagesNotice& notice);

}  // namespace msgshow
