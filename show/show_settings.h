#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace msgshow {

// The largest number of times a counted show can run.
inline constexpr int show_count_limit = 9999;

// The values of the show options.
namespace show_order_value {
inline constexpr int random = 1, alphabetical = 2;
}
namespace show_length_value {
inline constexpr int continuous = 1, timed = 2, counted = 3;
}
namespace effect_value {
inline constexpr int none = 0, blank_screen = 1, random = 2, lines = 3, circles = 4, boxes = 5,
                     filled_boxes = 6, combination = 7;
inline constexpr int reload_font = 8;  // only drawn by Random: no interval, the font is reloaded
}  // namespace effect_value

// The show options chosen on the set-up screens (or read from the show file),
// and the state of the running show.
struct ShowSettings {
  std::vector<std::string> show_names;  // entries 1 to show_name_count
  int show_name_count = 0;
  int show_order = 0;        // show_order_value
  int show_length_mode = 0;  // show_length_value
  int show_hours = 0;
  int show_minutes = 0;
  int show_count_times = 0;
  int interval_minutes = 0;
  int interval_seconds = 0;
  int interval_effect = 0;  // effect_value
  std::string show_reserved_text;

  int show_running = 0;
  int show_current_index = 0;
  double show_start_time = 0;  // on the monotonic clock, as is interval_start_time
  double messages_shown = 0;
  int effect_now = 0;
  double interval_start_time = 0;
  // How long an interval's effect draws; the interval then holds its picture
  // to its end. Unbounded in a show; a rendered GIF shortens it.
  double effect_seconds_cap = std::numeric_limits<double>::infinity();

  friend bool operator==(const ShowSettings&, const ShowSettings&) = default;
};

}  // namespace msgshow
