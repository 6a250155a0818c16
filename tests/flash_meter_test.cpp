// The flash meter on screens whose flashes are known: what counts as a
// transition, what as concurrent, and how flashes are counted a second.

#include "tests/flash_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace msgshow {
namespace {

constexpr int black = 0, blue = 1, dark_grey = 8, light_grey = 7, yellow = 14, white = 15;

// Fills rows y1 to y2 (a share of the screen: 48 rows are a tenth).
void fill_rows(Screen& screen, int y1, int y2, int colour) {
  if (screen.pixel(0, y1) == colour) return;
  std::fill(&screen.pixel(0, y1), &screen.pixel(0, y2) + screen_width,
            static_cast<uint8_t>(colour));
  ++screen.changes;
}

// Which of two colours shows at a time, changing `per_second` times a second.
int alternating(double t, double per_second, int first, int second) {
  return static_cast<long>(std::floor(t * per_second + 1e-9)) % 2 == 0 ? first : second;
}

TEST(FlashMeter, CountsPairsOfLargeConcurrentBrightnessChangesASecond) {
  struct Case {
    const char* name;
    std::function<void(Screen&, double)> draw;  // the screen at a time
    double flashes;                             // the most in a second
    double share;                               // the most changed within 80 ms
  };
  const Case cases[] = {
      {"whole screen black and white, 8 changes a second",
       [](Screen& s, double t) { fill_rows(s, 0, 479, alternating(t, 8, black, white)); }, 4, 1},
      {"whole screen black and white, 6 changes a second",
       [](Screen& s, double t) { fill_rows(s, 0, 479, alternating(t, 6, black, white)); }, 3, 1},
      {"a fifth of the screen, 8 changes a second",
       [](Screen& s, double t) { fill_rows(s, 0, 95, alternating(t, 8, black, white)); }, 0, 0.2},
      {"black and blue differ too little",
       [](Screen& s, double t) { fill_rows(s, 0, 479, alternating(t, 8, black, blue)); }, 0, 0},
      {"white and yellow are both too bright",
       [](Screen& s, double t) { fill_rows(s, 0, 479, alternating(t, 8, white, yellow)); }, 0, 0},
      {"up and down in small steps count once each way",
       [](Screen& s, double t) {
         const int steps[] = {black, dark_grey, light_grey, white, light_grey, dark_grey, black};
         fill_rows(s, 0, 479, steps[std::min(6, static_cast<int>(t / 0.04))]);
       },
       1, 1},
      {"two fifths 40 ms apart are concurrent",
       [](Screen& s, double t) {
         fill_rows(s, 0, 95, alternating(t, 8, black, white));
         fill_rows(s, 96, 191, alternating(t - 0.04, 8, black, white));
       },
       4, 0.4},
      {"two fifths 100 ms apart are not",
       [](Screen& s, double t) {
         fill_rows(s, 0, 95, alternating(t, 5, black, white));
         fill_rows(s, 96, 191, alternating(t - 0.1, 5, black, white));
       },
       0, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_unique<Screen>();
    flash_test::FlashMeter meter;
    for (int k = 0; k <= 200; ++k) {  // two seconds, sampled every 10 ms
      const double t = k / 100.0;
      c.draw(*screen, t);
      meter.sample(*screen, t);
    }
    EXPECT_DOUBLE_EQ(meter.most_flashes_in_a_second(), c.flashes);
    EXPECT_DOUBLE_EQ(meter.largest_share_in_80_ms(), c.share);
  }
}

}  // namespace
}  // namespace msgshow
