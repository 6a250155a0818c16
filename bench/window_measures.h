#pragma once

// What the benchmarks of waits in a real window share: the window, and the
// clocks that tell the share of a core a wait uses.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "services/platform/sdl/sdl_platform.h"

namespace msgshow::bench {

// CPU seconds of the whole process, all its threads.
inline double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of a clock that never jumps.
inline double wall_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The program's window, or nothing (and the benchmark skipped) when no
// display can show one.
inline std::unique_ptr<Platform> open_window_or_skip(benchmark::State& state) {
  try {
    return make_sdl_platform(WindowOptions{});
  } catch (const DisplayUnavailable& failure) {
    state.SkipWithError(failure.message.c_str());
    return nullptr;
  }
}

}  // namespace msgshow::bench
