#include "services/delay.h"

#include <cstdint>

namespace msgshow {
namespace {

constexpr double pulses_per_unit = 25;
constexpr double graphics_pulses_per_second = 28800;  // 480 lines at 31.5 kHz
constexpr double text_pulses_per_second = 28125;      // 400 lines at 31.5 kHz

constexpr int calibration_rounds = 65536;
// About 400 million processor cycles: over one tick (55 ms) even at 6 GHz, so
// a fast machine never measures 0, and under 16 ticks down to about 0.5 GHz.
constexpr int steps_per_round = 1536;

// The calibration workload: 65,536 rounds of a dependent chain of 64-bit
// multiplications, each mixed with a shift of its input. A multiplication takes
// the same few cycles on every current processor (divisions differ by a factor
// of five between them), so the time follows the clock rate. The multiplier is
// known only at run time and each step needs the previous one, so the chain can
// be neither folded nor run in parallel.
uint64_t run_calibration_workload() {
  volatile uint64_t multiplier_source = 0x9e3779b97f4a7c15u;
  const uint64_t multiplier = multiplier_source;
  uint64_t x = 0x243f6a8885a308d3u;
  for (int round = 0; round < calibration_rounds; ++round)
    for (int k = 0; k < steps_per_round; ++k) x = (x * multiplier) ^ (x >> 29);
  return x;
}

}  // namespace

double delay_unit_seconds(DisplayMode mode) {
  return pulses_per_unit /
         (mode == DisplayMode::graphics ? graphics_pulses_per_second : text_pulses_per_second);
}

double delay_seconds(const Screen& screen, long long n) {
  if (n <= 0) return 0;
  return static_cast<double>(n + 1) * delay_unit_seconds(screen.mode);
}

void delay_units(Platform& platform, const Screen& screen, long long n) {
  if (n <= 0) return;
  platform.wait(delay_seconds(screen, n));
}

int measure_speed(Platform& platform) {
  for (;;) {
    int64_t start = platform.tick_count();
    volatile uint64_t sink = run_calibration_workload();
    (void)sink;
    int64_t t = platform.tick_count() - start;
    if (t < 0) continue;  // the counter wrapped at midnight
    if (t == 0) return 0;
    return static_cast<int>((23593 / t + 50) / 100);
  }
}

}  // namespace msgshow
