#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace msgshow {

// The largest number of times a counted show can run.
inline constexpr int show_count_limit = 9999;

// The show options chosen on the set-up screens (or read from the show file),
// and the state of the running show.
struct ShowSettings {
  std::vector<std::string> show_names;  // entries 1 to show_name_count
  int show_name_count = 0;
  int show_order = 0;        // 1 RANDOM, 2 ALPHABETICAL
  int show_length_mode = 0;  // 1 CONTINUOUS, 2 TIMED, 3 COUNTED
  int show_hours = 0;
  int show_minutes = 0;
  int show_count_times = 0;
  int interval_minutes = 0;
  int interval_seconds = 0;
  int interval_effect = 0;  // 0 none, 1 Blank Screen ... 7 Combination
  std::string show_reserved_text;

  int show_running = 0;
  int show_current_index = 0;
  double show_start_time = 0;
  double messages_shown = 0;
  int effect_now = 0;
  double interval_start_time = 0;
};

}  // namespace msgshow
