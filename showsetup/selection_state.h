#pragma once

#include <string>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// Step 1's name list, marks, window and preview tables.
struct SelectionState {
  std::vector<std::string> message_names;  // 356 entries, names padded to 8
  std::vector<bool> message_selected;      // 356 marks
  int name_list_end = 0;
  bool more_messages_exist = false;  // the folder holds more than the list keeps
  int list_top_index = 0;
  int list_cursor_slot = 0;
  bool select_all_state = false;             // what F1 last made every mark
  std::vector<std::string> preview_text;     // 37 entries
  std::vector<FormatRecord> preview_format;  // 37 rows
};

}  // namespace msgshow
