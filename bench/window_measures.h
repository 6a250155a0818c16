#pragma once

// What the benchmarks of waits in a real window share: the window on an X
// display (an Xvfb of their own when none is set), the clocks that tell the
// share of a core a wait uses, and a platform that passes everything on to the
// window so a benchmark can watch or end what the program does.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "bench/xvfb_display.h"
#include "services/platform/sdl/sdl_platform.h"
#include "tests/forwarding_platform.h"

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

// The program's window on the X display, or nothing (and the benchmark
// skipped) when no display can show one. The benchmark's label says where the
// window is shown.
inline std::unique_ptr<Platform> open_window_or_skip(benchmark::State& state,
                                                     const WindowOptions& options = {}) {
  const std::string& shown_on = ensure_display();
  try {
    std::unique_ptr<Platform> window = make_sdl_platform(options);
    state.SetLabel(shown_on);
    return window;
  } catch (const DisplayUnavailable& failure) {
    state.SkipWithError(failure.message.c_str());
    return nullptr;
  }
}

// The window on the X display, or drawn off screen where there is none.
inline std::unique_ptr<Platform> open_measuring_window(const WindowOptions& options = {}) {
  ensure_display();
  return make_measuring_sdl_platform(options);
}

}  // namespace msgshow::bench
