#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace msgshow {

// The largest number of times a counted show can run.
inline constexpr int show_count_limit = 9999;

// The order in which a show takes its messages.
enum class ShowOrder { random, alphabetical };

// How a show ends: when it is stopped, after a time, or after a number of messages.
enum class ShowLength { continuous, timed, counted };

// What the screen shows during the pause between two messages.
enum class IntervalEffect {
  none,  // no pause
  blank_screen,
  random,
  lines,
  circles,
  boxes,
  filled_boxes,
  combination,
  reload_font,  // only drawn by Random: no interval, the font is reloaded
};

// The show options chosen on the set-up screens (or read from the show file),
// and the state of the running show.
struct ShowSettings {
  std::vector<std::string> show_names;  // the messages of the show, in its order
  // None chosen yet: the show runs as an alphabetical one and never ends.
  std::optional<ShowOrder> show_order;
  std::optional<ShowLength> show_length_mode;
  int show_hours = 0;
  int show_minutes = 0;
  int show_count_times = 0;
  int interval_minutes = 0;
  int interval_seconds = 0;
  IntervalEffect interval_effect = IntervalEffect::none;
  std::string show_reserved_text;

  bool show_running = false;  // from the show's start until it is back on the summary
  std::optional<size_t> show_current_index;  // the entry shown; none before the first
  double show_start_time = 0;                // on the monotonic clock, as is interval_start_time
  double messages_shown = 0;
  IntervalEffect effect_now = IntervalEffect::none;
  double interval_start_time = 0;
  // How long an interval's effect draws; the interval then holds its picture
  // to its end. Unbounded in a show; a rendered GIF shortens it.
  double effect_seconds_cap = std::numeric_limits<double>::infinity();

  friend bool operator==(const ShowSettings&, const ShowSettings&) = default;
};

}  // namespace msgshow
