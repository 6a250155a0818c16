// The window backend's costs: CPU use of an idle poll loop, the price of a key
// poll between drawing calls, the precision of waits, and turning the
// framebuffer into a shown frame. Without a display the window is drawn off
// screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "services/delay.h"
#include "services/platform/sdl/frame.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/screen.h"

namespace msgshow {
namespace {

using Clock = std::chrono::steady_clock;

// A window showing a screen of its own.
struct Rig {
  explicit Rig(DisplayMode mode = DisplayMode::graphics, int scale = 2) {
    platform = make_measuring_sdl_platform(WindowOptions{false, scale});
    screen->mode = mode;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) screen->pixel(x, y) = static_cast<uint8_t>(x ^ y);
    }
    for (size_t i = 0; i < screen->cells.size(); ++i) {
      screen->cells[i] = TextCell{static_cast<uint8_t>(i), static_cast<uint8_t>(i % 32)};
    }
    platform->attach(*screen);
    // The window's first events and frames come before any measuring.
    platform->wait(0.3);
  }
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  std::unique_ptr<Platform> platform;
};

double cpu_seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A screen that polls for keys with nothing new drawn: the share of one core
// the whole process uses (all its threads) while it does so for a second.
void BM_IdlePollCpuShare(benchmark::State& state) {
  Rig rig(static_cast<DisplayMode>(state.range(0)));
  double share = 0;
  double thread_share = 0;
  for (auto _ : state) {
    const double cpu_start = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread_start = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
    const Clock::time_point start = Clock::now();
    long polls = 0;
    while (seconds_since(start) < 1.0) {
      benchmark::DoNotOptimize(rig.platform->key_waiting());
      ++polls;
    }
    share = (cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start) / seconds_since(start);
    thread_share = (cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - thread_start) / seconds_since(start);
    state.counters["polls_per_s"] = static_cast<double>(polls) / seconds_since(start);
  }
  state.counters["cpu_percent"] = share * 100;
  state.counters["main_thread_cpu_percent"] = thread_share * 100;
}
BENCHMARK(BM_IdlePollCpuShare)
    ->Arg(static_cast<int>(DisplayMode::graphics))
    ->Arg(static_cast<int>(DisplayMode::text))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A small drawing call alone: the baseline for the next benchmark.
void draw_a_little(Screen& screen, long i) {
  const int x = static_cast<int>(i % screen_width);
  const int y = static_cast<int>((i / screen_width) % screen_height);
  screen.pixel(x, y) = static_cast<uint8_t>(i & 15);
  ++screen.changes;
}

void BM_DrawingAlone(benchmark::State& state) {
  Rig rig;
  long i = 0;
  for (auto _ : state) draw_a_little(*rig.screen, i++);
  benchmark::DoNotOptimize(rig.screen->pixels.data());
}
BENCHMARK(BM_DrawingAlone)->MinTime(1.0);

// A drawing loop that polls for a key after every drawing call; the frames the
// polls show at the display's refresh are part of the cost.
void BM_KeyWaitingBetweenDrawing(benchmark::State& state) {
  Rig rig;
  long i = 0;
  for (auto _ : state) {
    draw_a_little(*rig.screen, i++);
    benchmark::DoNotOptimize(rig.platform->key_waiting());
  }
}
BENCHMARK(BM_KeyWaitingBetweenDrawing)->MinTime(1.0);

// The title's keyboard flush: a thousand reads right after something was drawn
// must not sleep (it once took seconds when idle polls slept at once).
void BM_FlushAfterDrawing(benchmark::State& state) {
  Rig rig;
  long i = 0;
  for (auto _ : state) {
    draw_a_little(*rig.screen, i++);
    for (int read = 0; read < 1000; ++read) benchmark::DoNotOptimize(rig.platform->read_key());
  }
}
BENCHMARK(BM_FlushAfterDrawing)->Unit(benchmark::kMillisecond);

// A wait of n + 1 delay units; reports how far the waits ended from their target.
void BM_WaitPrecision(benchmark::State& state) {
  Rig rig;
  const double target =
      static_cast<double>(state.range(0) + 1) * delay_unit_seconds(DisplayMode::graphics);
  double total_error = 0;
  double worst_error = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    rig.platform->wait(target);
    const double error = seconds_since(start) - target;
    total_error += std::abs(error);
    worst_error = std::max(worst_error, std::abs(error));
  }
  state.counters["target_us"] = target * 1e6;
  state.counters["mean_error_us"] = total_error / static_cast<double>(state.iterations()) * 1e6;
  state.counters["worst_error_us"] = worst_error * 1e6;
}
BENCHMARK(BM_WaitPrecision)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitPrecision)->Arg(2000)->Iterations(4)->Unit(benchmark::kMillisecond);

// Converting the changed framebuffer and showing it in the window, for each
// screen at window scales 1 and 2.
void BM_PresentFrame(benchmark::State& state) {
  Rig rig(static_cast<DisplayMode>(state.range(0)), static_cast<int>(state.range(1)));
  long i = 0;
  const double cpu_start = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    draw_a_little(*rig.screen, i++);
    present_frame_now(*rig.platform);
  }
  // All threads: a renderer without graphics hardware draws on several.
  state.counters["process_cpu_us"] =
      benchmark::Counter((cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start) * 1e6,
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{static_cast<int>(DisplayMode::graphics), static_cast<int>(DisplayMode::text)},
                   {1, 2}})
    ->ArgNames({"mode", "scale"})
    ->Unit(benchmark::kMicrosecond);

// The conversions alone, without the window.
void BM_ConvertGraphics(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  auto picture = std::make_unique<uint32_t[]>(screen_width * screen_height);
  for (auto _ : state) {
    convert_graphics(*screen, picture.get(), screen_width);
    benchmark::DoNotOptimize(picture[0]);
  }
}
BENCHMARK(BM_ConvertGraphics)->Unit(benchmark::kMicrosecond);

void BM_ConvertText(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  auto picture = std::make_unique<uint32_t[]>(text_picture_width * text_picture_height);
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert_text(*screen, true, picture.get(), text_picture_width));
  }
}
BENCHMARK(BM_ConvertText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
