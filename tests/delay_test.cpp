/*
 * Runs the timing and key-wait services against platforms whose clock is under the test's control,
 * so exact results can be checked without real waiting. The delay and yes/no tests use the
 * headless platform, reading back its virtual clock or its key queue. The speed tests feed
 * measure_speed scripted tick readings and also check how many it consumed.
 */
#include "services/delay.h"

#include <gtest/gtest.h>

#include <deque>

#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "tests/ticks_only_platform.h"

namespace msgshow {
namespace {

// A count of n waits n + 1 units, but zero or less waits nothing. In graphics mode a unit is 25 /
// 28800 s, so n = 55 takes 56 * 25 / 28800, about 0.0486 s.
TEST(DelayUnits, WaitOneMoreUnitThanAskedOnTheVirtualClock) {
  Screen screen;
  const struct {
    DisplayMode mode;
    long long n;
    double seconds;
  } cases[] = {
      {DisplayMode::graphics, 0, 0},
      {DisplayMode::graphics, -5, 0},
      {DisplayMode::graphics, 1, 2 * 25 / 28800.0},
      {DisplayMode::graphics, 55, 56 * 25 / 28800.0},
      {DisplayMode::text, 1, 2 * 25 / 28125.0},
      {DisplayMode::text, 180, 181 * 25 / 28125.0},
  };
  for (const auto& c : cases) {
    HeadlessPlatform platform;
    screen.mode = c.mode;
    delay_units(platform, screen, c.n);
    EXPECT_NEAR(platform.elapsed(), c.seconds, 1e-12) << c.n;
  }
  EXPECT_NEAR(delay_unit_seconds(DisplayMode::graphics), 0.000868, 0.000001);
  EXPECT_NEAR(delay_unit_seconds(DisplayMode::text), 0.000889, 0.000001);
}

// A platform whose tick counter gives the readings it is told, in order.
class TickScript final : public TicksOnlyPlatform {
 public:
  explicit TickScript(std::deque<int64_t> readings) : readings_(std::move(readings)) {}
  int64_t tick_count() override {
    // The script must hold a reading for each call, because front() on an empty deque is
    // undefined.
    int64_t reading = readings_.front();
    readings_.pop_front();
    return reading;
  }
  size_t readings_left() const { return readings_.size(); }

 private:
  std::deque<int64_t> readings_;
};

TEST(MeasureSpeed, IndexFollowsTheTickDifference) {
  // The index is 236 divided by the tick difference, rounded to nearest: 236 / 15 = 15.73 gives
  // 16. Equal readings give 0 instead of a division by zero.
  const std::pair<std::deque<int64_t>, int> cases[] = {
      {{100, 115}, 16}, {{100, 116}, 15},         {{100, 117}, 14}, {{7, 8}, 236},
      {{5, 5}, 0},      {{1000, 3, 40, 42}, 118},  // the counter wrapped: measured again
  };
  for (const auto& [readings, index] : cases) {
    TickScript platform(readings);
    EXPECT_EQ(measure_speed(platform), index) << readings.front();
    EXPECT_EQ(platform.readings_left(), 0u);
  }
}

TEST(MeasureSpeed, VirtualClockGivesZero) {
  HeadlessPlatform platform;
  EXPECT_EQ(measure_speed(platform), 0);
}

TEST(WaitYesNo, TakesYOrNOrEscapeAndDropsOtherKeys) {
  const struct {
    std::vector<std::string> keys;
    bool answer;
  } cases[] = {
      {{"y"}, true},
      {{"Y"}, true},
      {{"x", keys::enter, "n"}, false},
      {{keys::escape}, false},
      // Shift+F6 has the scan code of "Y" and the keypad plus that of "N".
      {{extended_key('Y'), extended_key('N'), "N"}, false},
      {{extended_key('N'), "y"}, true},
  };
  for (const auto& c : cases) {
    HeadlessPlatform platform;
    for (const std::string& key : c.keys) platform.add_key(key);
    // This marker shows that the wait stops reading at the answer.
    platform.add_key("LEFT OVER");
    EXPECT_EQ(wait_yes_no(platform), c.answer);
    EXPECT_EQ(platform.read_key(), "LEFT OVER") << "keys after the answer stay unread";
  }
}

}  // namespace
}  // namespace msgshow
