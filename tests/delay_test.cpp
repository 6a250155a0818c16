/*
 * Checks the timed wait and the yes/no question on a headless platform, whose clock is virtual and
 * whose keys are queued by the test. Each case builds its own platform, so elapsed time starts at
 * zero and no key is left from the case before. The length of a wait depends on the display mode
 * held in the Screen.
 */
#include "services/time/delay.h"

#include <gtest/gtest.h>

#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"

namespace msgshow {
namespace {

TEST(DelayUnits, WaitOneMoreUnitThanAskedOnTheVirtualClock) {
  Screen screen;
  // A positive n lasts n + 1 units, while zero and negative counts take no time: 180 in text mode
  // gives 181 * 25 / 28125, about 0.161 seconds.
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
    platform.add_key("LEFT OVER");
    EXPECT_EQ(wait_yes_no(platform), c.answer);
    EXPECT_EQ(platform.read_key(), "LEFT OVER") << "keys after the answer stay unread";
  }
}

}  // namespace
}  // namespace msgshow
