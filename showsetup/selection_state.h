#pragma once

#include <string>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// Step 1's name list, marks, window and preview tables.
struct SelectionState {
  std::vector<std::string> message_names;  // 356 entries, names padded to 8
  std::vector<int> message_selected;       // 356 flags
  int name_list_end = 0;
  bool more_messages_exist = false;  // the folder holds more than the list keeps
  int list_top_index = 0;
  int list_cursor_slot = 0;
  int select_all_state = 0;
  std::vector<std::string> preview_text;     // 37 entries
  std::vector<FormatRecord> preview_format;  // 37 rows
};

}  // namespace msgshow
