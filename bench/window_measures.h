#pragma once

// What the benchmarks of waits in a real window share: the window, and the
// clocks that tell the share of a core a wait uses.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "services/platform/sdl/sdl_platform.h"

namespace msgshow::bench {

// The reading of one of the system's clocks, in seconds.
inline double clock_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of the whole process, all its threads.
inline double process_cpu_seconds() {
  return clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
}

// CPU seconds of the calling thread alone.
inline double thread_cpu_seconds() {
  return clock_seconds(CLOCK_THREAD_CPUTIME_ID);
}

// Seconds of a clock that never jumps.
inline double wall_seconds() {
  return clock_seconds(CLOCK_MONOTONIC);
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
