/*
 * Turns delay counts into seconds from the line rate of the current display mode and hands the
 * wait to the platform.
 */
#include "services/time/delay.h"

namespace msgshow {
namespace {

constexpr double pulses_per_unit = 25;
constexpr double graphics_pulses_per_second = 28800;  // 480 lines at 31.5 kHz
constexpr double text_pulses_per_second = 28125;      // 400 lines at 31.5 kHz

}  // namespace

double delay_unit_seconds(DisplayMode mode) {
  // 25 / 28800 is about 0.000868 seconds, and 25 / 28125 about 0.000889.
  return pulses_per_unit /
         (mode == DisplayMode::graphics ? graphics_pulses_per_second : text_pulses_per_second);
}

double delay_seconds(const Screen& screen, long long n) {
  if (n <= 0) return 0;
  return static_cast<double>(n + 1) * delay_unit_seconds(screen.mode);
}

void delay_units(Platform& platform, const Screen& screen, long long n) {
  // Returns before the platform is called, so a count of 0 or less does not even ask for a wait of
  // no length.
  if (n <= 0) return;
  platform.wait(delay_seconds(screen, n));
}

}  // namespace msgshow
