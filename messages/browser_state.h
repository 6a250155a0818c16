#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// The change-message browser's name column, its saved screen rectangles and
// its preview tables.
struct BrowserState {
  std::vector<std::string> message_names;      // the listed names, padded to 8, in list order
  bool more_messages_exist = false;            // the folder holds more than the list keeps
  int browser_cursor = 0;                      // index of the highlighted name
  std::vector<int16_t> browser_upper_backing;  // 15,801 values each while the browser runs
  std::vector<int16_t> browser_lower_backing;
  std::vector<std::string> preview_text;     // the previewed lines, line 1 first
  std::vector<FormatRecord> preview_format;  // their format records
};

}  // namespace msgshow
