// The machine-speed measurement on the real clock: how long the calibration
// workload runs and which index it gives. The index must never be 0 on a fast
// machine, so the workload has to outlast one tick (about 55 ms) there; the
// counters show the tick count t and the index of every measurement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "services/delay.h"
#include "services/platform/platform.h"
#include "tests/ticks_only_platform.h"

namespace msgshow {
namespace {

// Only the tick counter is real: ticks_per_second ticks a second of the steady
// clock.
class TickClock final : public TicksOnlyPlatform {
 public:
  int64_t tick_count() override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int64_t>(std::chrono::duration<double>(since).count() * ticks_per_second);
  }
};

void BM_MeasureSpeed(benchmark::State& state) {
  TickClock clock;
  int lowest = INT_MAX, highest = 0;
  for (auto _ : state) {
    const int index = measure_speed(clock);
    lowest = std::min(lowest, index);
    highest = std::max(highest, index);
  }
  state.counters["lowest_index"] = lowest;
  state.counters["highest_index"] = highest;
}
BENCHMARK(BM_MeasureSpeed)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace msgshow
