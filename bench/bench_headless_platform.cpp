// Cost of the headless platform's polls and waits: a 24-hour virtual show polls
// the keyboard hundreds of millions of times.
#include <benchmark/benchmark.h>

#include <memory>

#include "services/drawing/screen.h"
#include "services/platform/headless/headless_platform.h"

namespace msgshow {
namespace {

struct Attached {
  HeadlessPlatform platform;
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  Attached() {
    platform.attach(*screen);
    platform.set_time_limit(1e12);
  }
};

void BM_IdleKeyWaiting(benchmark::State& state) {
  Attached a;
  for (auto _ : state) benchmark::DoNotOptimize(a.platform.key_waiting());
}
BENCHMARK(BM_IdleKeyWaiting);

void BM_IdleReadKey(benchmark::State& state) {
  Attached a;
  for (auto _ : state) benchmark::DoNotOptimize(a.platform.read_key());
}
BENCHMARK(BM_IdleReadKey);

// A poll while a timed key is still to come and a close request is pending.
void BM_PollBeforeATimedKey(benchmark::State& state) {
  Attached a;
  a.platform.add_key_at(1e11, "k");
  a.platform.request_close_at(1e11);
  for (auto _ : state) benchmark::DoNotOptimize(a.platform.key_waiting());
}
BENCHMARK(BM_PollBeforeATimedKey);

void BM_ShortWait(benchmark::State& state) {
  Attached a;
  for (auto _ : state) a.platform.wait(0.000868);
}
BENCHMARK(BM_ShortWait);

void BM_PollAndReadTheClock(benchmark::State& state) {
  Attached a;
  for (auto _ : state) {
    a.platform.key_waiting();
    benchmark::DoNotOptimize(a.platform.time_of_day());
  }
}
BENCHMARK(BM_PollAndReadTheClock);

}  // namespace
}  // namespace msgshow
