#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// The change-message browser's name column, its saved screen rectangles and
// its preview tables.
struct BrowserState {
  std::vector<std::string> message_names;  // 356 entries, names padded to 8
  int name_list_end = 0;
  bool more_messages_exist = false;            // the folder holds more than the list keeps
  int browser_cursor = 0;                      // 8 to name_list_end
  std::vector<int16_t> browser_upper_backing;  // 15,801 values each while the browser runs
  std::vector<int16_t> browser_lower_backing;
  std::vector<std::string> preview_text;     // 31 entries
  std::vector<FormatRecord> preview_format;  // 31 rows
};

}  // namespace msgshow
