#pragma once

// Flashes as the general flash threshold counts them, measured on the pictures
// a run shows. The screen is sampled at moments of the virtual clock (every
// poll and wait of the headless platform, the finest a window could show).
//
// - A pixel's brightness is the relative luminance of its colour in the
//   standard palette: 0 for black to 1 for white.
// - A pixel makes a transition when its brightness has moved by at least 0.1
//   against the direction of its last transition, measured from the brightest
//   (or darkest) value it reached since then, with the darker of the two below
//   0.8. Its first such move counts too. A move on in the same direction only
//   extends the transition, so a change in small steps counts once, as does
//   one large step.
// - Transitions of pixels that lie less than 80 ms apart are concurrent: once
//   those of the last 80 ms cover more than a quarter of the screen, that is
//   one large transition, and those pixel transitions are used up.
// - A flash is a pair of large transitions. Their directions are not compared,
//   so this counts at least as many flashes as opposing pairs would give: the
//   flashes in a second are half the large transitions within it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "services/drawing/palette.h"
#include "services/drawing/screen.h"

namespace msgshow::flash_test {

inline constexpr double least_change = 0.1;
inline constexpr double darker_below = 0.8;
inline constexpr double concurrent_seconds = 0.08;
inline constexpr double large_share = 0.25;
inline constexpr double most_flashes_a_second = 3;

// The relative luminance of a palette colour (sRGB, the standard weights).
inline double relative_luminance(uint32_t argb) {
  auto linear = [](uint32_t channel) {
    const double c = (channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}

class FlashMeter {
 public:
  FlashMeter() {
    for (size_t i = 0; i < luminance_.size(); ++i)
      luminance_[i] = relative_luminance(standard_palette[i]);
  }

  // Takes the screen as it shows at `seconds` (never earlier than the last).
  void sample(const Screen& screen, double seconds) {
    if (started_ && screen.changes == changes_) return;  // nothing drawn since
    changes_ = screen.changes;
    if (!started_) {
      for (size_t i = 0; i < pixels; ++i) extreme_[i] = luminance_[screen.pixels[i] & 15];
      last_ = screen.pixels;
      started_ = true;
      return;
    }
    const int moment = static_cast<int>(moments_.size());
    moments_.push_back({seconds, 0});
    long transitions = 0;
    for (int y = 0; y < screen_height; ++y) {
      const size_t row = static_cast<size_t>(y) * screen_width;
      if (std::memcmp(&last_[row], &screen.pixels[row], screen_width) == 0) continue;
      for (size_t block = row; block < row + screen_width; block += 8) {
        if (std::memcmp(&last_[block], &screen.pixels[block], 8) == 0) continue;
        for (size_t i = block; i < block + 8; ++i) {
          if (screen.pixels[i] == last_[i]) continue;
          last_[i] = screen.pixels[i];
          if (!transition(i, luminance_[screen.pixels[i] & 15])) continue;
          ++transitions;
          if (latest_[i] >= 0) --moments_[static_cast<size_t>(latest_[i])].latest_of;
          latest_[i] = moment;
          ++moments_.back().latest_of;
        }
      }
    }
    if (transitions == 0) return;
    note_share(seconds);
    unused_.push_back({seconds, transitions});
    while (seconds - unused_.front().seconds >= concurrent_seconds) unused_.pop_front();
    long concurrent = 0;
    for (const Unused& u : unused_) concurrent += u.transitions;
    if (static_cast<double>(concurrent) > large_share * pixels) {
      large_.push_back(seconds);
      unused_.clear();
    }
  }

  // The most flashes within any one second.
  double most_flashes_in_a_second() const {
    size_t most = 0;
    for (size_t first = 0, last = 0; first < large_.size(); ++first) {
      while (last < large_.size() && large_[last] < large_[first] + 1) ++last;
      most = std::max(most, last - first);
    }
    return static_cast<double>(most) / 2;
  }

  // The largest share of the screen whose pixels made a transition within
  // less than 80 ms.
  double largest_share_in_80_ms() const { return static_cast<double>(most_in_window_) / pixels; }

 private:
  static constexpr size_t pixels = screen_width * screen_height;
  struct Moment {
    double seconds;
    long latest_of;  // pixels whose latest transition came at this moment
  };
  struct Unused {
    double seconds;
    long transitions;
  };

  // Whether the pixel's new brightness makes a transition; follows its extreme.
  bool transition(size_t i, double now) {
    double& extreme = extreme_[i];
    int8_t& direction = direction_[i];
    const int8_t moved = now > extreme ? 1 : now < extreme ? -1 : 0;
    if (moved == 0) return false;
    if (moved == direction) {
      extreme = now;
      return false;
    }
    if (std::abs(now - extreme) < least_change || std::min(now, extreme) >= darker_below)
      return false;
    extreme = now;
    direction = moved;
    return true;
  }

  // The pixels whose latest transition lies within the last 80 ms.
  void note_share(double seconds) {
    long in_window = 0;
    for (auto m = moments_.rbegin();
         m != moments_.rend() && seconds - m->seconds < concurrent_seconds; ++m)
      in_window += m->latest_of;
    most_in_window_ = std::max(most_in_window_, in_window);
  }

  std::array<double, 16> luminance_{};
  std::vector<double> extreme_ = std::vector<double>(pixels, 0);
  std::vector<int8_t> direction_ = std::vector<int8_t>(pixels, 0);
  std::vector<int> latest_ = std::vector<int>(pixels, -1);  // moment of the latest transition
  std::array<uint8_t, pixels> last_{};
  bool started_ = false;
  uint64_t changes_ = 0;
  std::vector<Moment> moments_;  // every sample that found a change
  std::deque<Unused> unused_;    // transitions not yet used up by a large one
  long most_in_window_ = 0;
  std::vector<double> large_;  // when each large transition happened
};

}  // namespace msgshow::flash_test
