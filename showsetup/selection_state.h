#pragma once

#include <string>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// Step 1's name list, marks, window and preview tables.
struct SelectionState {
  std::vector<std::string> message_names;    // the listed names, padded to 8, in list order
  std::vector<bool> message_selected;        // a mark for each name
  bool more_messages_exist = false;          // the folder holds more than the list keeps
  int list_top_index = 0;                    // the name in the window's first slot
  int list_cursor_slot = 0;                  // the cursor's slot, 0 to 39, ten to a column
  bool select_all_state = false;             // what F1 last made every mark
  std::vector<std::string> preview_text;     // the previewed lines, line 1 first
  std::vector<FormatRecord> preview_format;  // their format records
};

}  // namespace msgshow
