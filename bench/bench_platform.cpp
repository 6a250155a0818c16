// The window backend's costs: the price of a key poll between drawing calls,
// the precision of waits, and turning the framebuffer into a shown frame, at
// the display sizes signs use too. The window is on the X display, on an Xvfb
// of the benchmark's own when DISPLAY is unset (off screen without Xvfb); each
// benchmark's label says which. The scaling and conversions alone need no
// window and say so.
//
// One window serves every benchmark of the process: SDL cannot start its X11
// driver a second time in one process. The present path is the machine's
// choice; MSGSHOW_BENCH_PRESENT=renderer or =surface measures the other one
// (bench/window_measure.py does the same for the whole program).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/window_measures.h"
#include "services/drawing/drawing.h"
#include "services/drawing/figure_pace.h"
#include "services/drawing/palette.h"
#include "services/drawing/random_figures.h"
#include "services/drawing/screen.h"
#include "services/platform/sdl/frame.h"
#include "services/platform/sdl/picture_scaling.h"
#include "services/platform/sdl/scaled_picture.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/sdl/x11_shm_presenter.h"
#include "services/time/delay.h"

namespace msgshow {
namespace {

using Clock = std::chrono::steady_clock;

// The label of the benchmarks that measure the drawing without a window.
constexpr const char* drawing_alone_label = "no window, the drawing alone";

// The present path asked for by MSGSHOW_BENCH_PRESENT, the machine's otherwise.
PresentChoice present_choice() {
  const char* asked = std::getenv("MSGSHOW_BENCH_PRESENT");
  if (asked == nullptr) return PresentChoice::automatic;
  if (std::string_view(asked) == "renderer") return PresentChoice::renderer;
  if (std::string_view(asked) == "surface") return PresentChoice::window_surface;
  return PresentChoice::automatic;
}

// The process's one window, opened by the first benchmark that needs it.
Platform& window_platform() {
  static const std::unique_ptr<Platform> platform =
      bench::open_measuring_window(WindowOptions{false, 2, present_choice()});
  return *platform;
}

// The window showing a screen of the benchmark's own; the benchmark's label
// says where the window is shown.
struct Rig {
  explicit Rig(benchmark::State& state, DisplayMode mode = DisplayMode::graphics)
      : platform(&window_platform()) {
    state.SetLabel(bench::ensure_display());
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
  Platform* platform;
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A small drawing call alone: the baseline for the next benchmark.
void draw_a_little(Screen& screen, long i) {
  const int x = static_cast<int>(i % screen_width);
  const int y = static_cast<int>((i / screen_width) % screen_height);
  screen.pixel(x, y) = static_cast<uint8_t>(i & 15);
  screen.changed.mark({x, y, x, y});
  ++screen.changes;
}

void BM_DrawingAlone(benchmark::State& state) {
  Rig rig(state);
  long i = 0;
  for (auto _ : state) draw_a_little(*rig.screen, i++);
  benchmark::DoNotOptimize(rig.screen->pixels.data());
}
BENCHMARK(BM_DrawingAlone)->MinTime(1.0);

// A drawing loop that polls for a key after every drawing call; the frames the
// polls show at the display's refresh are part of the cost.
void BM_KeyWaitingBetweenDrawing(benchmark::State& state) {
  Rig rig(state);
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
  Rig rig(state);
  long i = 0;
  for (auto _ : state) {
    draw_a_little(*rig.screen, i++);
    for (int read = 0; read < 1000; ++read) benchmark::DoNotOptimize(rig.platform->read_key());
  }
}
BENCHMARK(BM_FlushAfterDrawing)->Unit(benchmark::kMillisecond);

// delay_units(n) on its own, with a pause before each as a screen has between
// two delays; reports how far the waits ended from their target, in per cent.
void BM_DelayPrecision(benchmark::State& state) {
  Rig rig(state);
  const long long n = state.range(0);
  const double target = static_cast<double>(n + 1) * delay_unit_seconds(DisplayMode::graphics);
  std::vector<double> errors;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));  // not part of a run of waits
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    delay_units(*rig.platform, *rig.screen, n);
    errors.push_back(std::abs(seconds_since(start) - target) / target * 100);
  }
  std::sort(errors.begin(), errors.end());
  double total = 0;
  for (double e : errors) total += e;
  state.counters["target_ms"] = target * 1e3;
  state.counters["mean_error_percent"] = total / static_cast<double>(errors.size());
  state.counters["p90_error_percent"] = errors[errors.size() * 9 / 10];
  state.counters["worst_error_percent"] = errors.back();
}
BENCHMARK(BM_DelayPrecision)
    ->Arg(10)
    ->Arg(55)
    ->Arg(180)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayPrecision)->Arg(1000)->Arg(2000)->Iterations(6)->Unit(benchmark::kMillisecond);

// Back-to-back delays with a key check between them, as a PAUSE line runs them
// (10 units a step for two seconds): how far the whole run ends from its total,
// and the share of one core it takes.
void BM_RunOfDelays(benchmark::State& state) {
  Rig rig(state);
  const long long n = state.range(0);
  const int count = static_cast<int>(2.0 / ((n + 1) * delay_unit_seconds(DisplayMode::graphics)));
  const double total = count * (n + 1) * delay_unit_seconds(DisplayMode::graphics);
  double error = 0;
  double share = 0;
  for (auto _ : state) {
    const double cpu_start = bench::process_cpu_seconds();
    const Clock::time_point start = Clock::now();
    Clock::duration checks{0};
    for (int i = 0; i < count; ++i) {
      delay_units(*rig.platform, *rig.screen, n);
      const Clock::time_point check = Clock::now();
      benchmark::DoNotOptimize(rig.platform->key_waiting());
      checks += Clock::now() - check;
    }
    state.counters["key_check_us"] =
        std::chrono::duration<double, std::micro>(checks).count() / count;
    const double took = seconds_since(start);
    error = std::max(error, std::abs(took - total) / total * 100);
    share = (bench::process_cpu_seconds() - cpu_start) / took;
  }
  state.counters["delays"] = count;
  state.counters["worst_total_error_percent"] = error;
  state.counters["cpu_percent"] = share * 100;
}
BENCHMARK(BM_RunOfDelays)->Arg(10)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// Showing a frame in the window after a small change (a band of rows on the
// window surface) or of the whole window (as after a resize), for each screen.
void BM_PresentFrame(benchmark::State& state) {
  Rig rig(state, static_cast<DisplayMode>(state.range(0)));
  const bool whole = state.range(1) != 0;
  long i = 0;
  const double cpu_start = bench::process_cpu_seconds();
  for (auto _ : state) {
    draw_a_little(*rig.screen, i++);
    if (rig.screen->mode == DisplayMode::text) {
      rig.screen->cells[i % rig.screen->cells.size()].character = static_cast<uint8_t>(i);
    }
    present_frame_now(*rig.platform, whole);
  }
  // All threads: a renderer without graphics hardware draws on several.
  state.counters["process_cpu_us"] = benchmark::Counter(
      (bench::process_cpu_seconds() - cpu_start) * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{static_cast<int>(DisplayMode::graphics), static_cast<int>(DisplayMode::text)},
                   {0, 1}})
    ->ArgNames({"mode", "whole"})
    ->Unit(benchmark::kMicrosecond);

// The display sizes signs use.
void display_sizes(benchmark::internal::Benchmark* b) {
  b->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->ArgNames({"width", "height"});
}

// Showing a change of the whole screen (a cleared screen, an effect's last
// step) in a full-screen window of the display's size: the picture scaled to
// the largest 4:3 rectangle, kept sharp, and sent to the window system.
void BM_PresentFullScreenChange(benchmark::State& state) {
  Rig rig(state);
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  resize_window_now(*rig.platform, width, height);
  present_frame_now(*rig.platform, true);
  // Two screens that differ in every pixel, shown in turn.
  std::array<std::vector<uint8_t>, 2> screens;
  for (int n = 0; n < 2; ++n) {
    screens[n].resize(rig.screen->pixels.size());
    for (size_t i = 0; i < screens[n].size(); ++i) {
      screens[n][i] = static_cast<uint8_t>((i % screen_width ^ i / screen_width ^ n) & 15);
    }
  }
  long i = 0;
  const double cpu_start = bench::process_cpu_seconds();
  for (auto _ : state) {
    std::copy(screens[i % 2].begin(), screens[i % 2].end(), rig.screen->pixels.begin());
    rig.screen->changed.mark_all();
    ++rig.screen->changes;
    ++i;
    present_frame_now(*rig.platform);
  }
  state.counters["process_cpu_ms"] = benchmark::Counter(
      (bench::process_cpu_seconds() - cpu_start) * 1e3, benchmark::Counter::kAvgIterations);
  // The other benchmarks keep the window they started with.
  resize_window_now(*rig.platform, screen_width * 2, screen_height * 2);
}
BENCHMARK(BM_PresentFullScreenChange)->Apply(display_sizes)->Unit(benchmark::kMillisecond);

// The scaling of a whole picture alone, without the window: the graphics
// screen into the largest 4:3 rectangle of the display, kept sharp, upright,
// or turned on its side (with the turn) on the display stood on its side.
void BM_ScaleWholePicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto rotation = static_cast<Rotation>(state.range(2));
  const bool sideways = turns_sideways(rotation);
  const int output_width = sideways ? height : width;
  const int output_height = sideways ? width : height;
  std::vector<uint8_t> picture(static_cast<size_t>(screen_width) * screen_height);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 % 16);
  std::vector<uint8_t> turned(picture.size());
  std::vector<uint32_t> output(static_cast<size_t>(output_width) * output_height);
  PictureScaler scaler(
      sideways ? screen_height : screen_width, sideways ? screen_width : screen_height,
      picture_rect(output_width, output_height, ScaleMode::fill, rotation), ScaleMode::fill);
  std::array<uint32_t, 16> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = standard_palette[i];
  const int picture_rows = sideways ? screen_width : screen_height;
  state.SetLabel(drawing_alone_label);
  for (auto _ : state) {
    const uint8_t* shown = picture.data();
    if (rotation != Rotation::none) {
      turn_picture_area(picture.data(), screen_width, screen_height, rotation,
                        {0, 0, screen_width - 1, screen_height - 1}, turned.data());
      shown = turned.data();
    }
    scaler.draw(shown, {0, picture_rows - 1}, palette, output.data(), output_width);
    benchmark::DoNotOptimize(output.data());
  }
}
void display_sizes_turned(benchmark::internal::Benchmark* b) {
  for (int rotate : {0, 90}) {
    b->Args({1366, 768, rotate})->Args({1920, 1080, rotate})->Args({3840, 2160, rotate});
  }
  b->ArgNames({"width", "height", "rotate"});
}
BENCHMARK(BM_ScaleWholePicture)->Apply(display_sizes_turned)->Unit(benchmark::kMillisecond);

// The figures of the show's effects, as the transitions draw them.
enum class EffectFigures { lines, circles, boxes, filled_boxes, combination };

void draw_effect_figure(Screen& screen, Random& random, EffectFigures kind) {
  if (kind == EffectFigures::combination) {
    for (EffectFigures one : {EffectFigures::lines, EffectFigures::circles, EffectFigures::boxes,
                              EffectFigures::filled_boxes}) {
      draw_effect_figure(screen, random, one);
    }
    return;
  }
  FigureValues f;
  random_screen_figure(random, f);
  const Rect box{f.figure_x1, f.figure_y1, f.figure_x2, f.figure_y2};
  switch (kind) {
    case EffectFigures::lines:
      set_text_colours(screen, f.figure_colour, 0);
      draw_line(screen, f.figure_x1, f.figure_y1, f.figure_x2, f.figure_y2);
      break;
    case EffectFigures::circles:
      draw_circle(screen, f.figure_x1, f.figure_y1, f.figure_radius, f.figure_colour);
      break;
    case EffectFigures::boxes:
      draw_box(screen, box, f.figure_colour);
      break;
    default:
      fill_box(screen, box, f.figure_colour);
      break;
  }
}

// An effect's frames kept scaled in the pixels of a full-screen window of the
// display's size, without the window: each frame adds the figures of a 60th
// of a second at the effect's pace (a hundred outlines a second, or 25 rounds
// with a filled box) and updates the scaled picture, its rectangles chosen
// for an X server's puts (x_server 1) or for SDL's window surface and Wayland
// (x_server 0). Reports the rectangles,
// their rows and the output pixels a frame writes: what the window system
// copies, at a cost for each rectangle and each of its rows as well as for
// each pixel.
void BM_EffectFrames(benchmark::State& state) {
  const auto kind = static_cast<EffectFigures>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  const bool filled = kind == EffectFigures::filled_boxes || kind == EffectFigures::combination;
  const double per_frame = (filled ? filled_boxes_per_second : outlines_per_second) / 60;
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  const PictureRect target = picture_rect(width, height, ScaleMode::fill, Rotation::none);
  const RectangleCost cost = state.range(3) != 0 ? sdl::x_server_rectangle : RectangleCost{};
  ScaledPicture picture(screen_width, screen_height, target, ScaleMode::fill, Rotation::none, cost);
  std::vector<uint32_t> output(static_cast<size_t>(width) * height);
  std::array<uint32_t, 16> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = standard_palette[i];
  picture.update(screen->pixels.data(), screen->changed, true, palette, output.data(), width);
  screen->changed.clear();
  Random random;
  double owed = 0;
  long frames = 0;
  long rectangles = 0;
  long rows = 0;
  long pixels = 0;
  state.SetLabel(drawing_alone_label);
  for (auto _ : state) {
    for (owed += per_frame; owed >= 1; --owed) draw_effect_figure(*screen, random, kind);
    for (const PictureRect& r : picture.update(screen->pixels.data(), screen->changed, false,
                                               palette, output.data(), width)) {
      ++rectangles;
      rows += r.height;
      pixels += static_cast<long>(r.width) * r.height;
    }
    screen->changed.clear();
    ++frames;
  }
  frames = std::max(frames, 1L);
  state.counters["rects_per_frame"] = static_cast<double>(rectangles) / frames;
  state.counters["rows_per_frame"] = static_cast<double>(rows) / frames;
  state.counters["kpixels_per_frame"] = static_cast<double>(pixels) / 1e3 / frames;
}
void effects_and_sizes(benchmark::internal::Benchmark* b) {
  for (int effect = 0; effect <= static_cast<int>(EffectFigures::combination); ++effect) {
    b->Args({effect, 1920, 1080})->Args({effect, 3840, 2160});
  }
  b->ArgNames({"effect", "width", "height"});
}
void effects_sizes_and_costs(benchmark::internal::Benchmark* b) {
  for (int effect = 0; effect <= static_cast<int>(EffectFigures::combination); ++effect) {
    for (int x_server : {0, 1}) {
      b->Args({effect, 1920, 1080, x_server})->Args({effect, 3840, 2160, x_server});
    }
  }
  b->ArgNames({"effect", "width", "height", "x_server"});
}
BENCHMARK(BM_EffectFrames)->Apply(effects_sizes_and_costs)->Unit(benchmark::kMicrosecond);

// The same frames shown in the window made as large as the display, as fast
// as they come: the share of a core, the program's and the X server's (where
// it runs here), that showing them at 60 frames a second takes, besides the
// waits between them.
void BM_EffectFramesShown(benchmark::State& state) {
  const auto kind = static_cast<EffectFigures>(state.range(0));
  Rig rig(state);
  resize_window_now(*rig.platform, static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  set_graphics_mode(*rig.screen);
  present_frame_now(*rig.platform, true);
  const bool filled = kind == EffectFigures::filled_boxes || kind == EffectFigures::combination;
  const double per_frame = (filled ? filled_boxes_per_second : outlines_per_second) / 60;
  Random random;
  double owed = 0;
  long frames = 0;
  const double cpu_start = bench::process_cpu_seconds();
  const double server_start = bench::x_server_cpu_seconds();
  for (auto _ : state) {
    for (owed += per_frame; owed >= 1; --owed) draw_effect_figure(*rig.screen, random, kind);
    ++rig.screen->changes;
    present_frame_now(*rig.platform);
    ++frames;
  }
  const double server_end = bench::x_server_cpu_seconds();
  frames = std::max(frames, 1L);
  const double program = (bench::process_cpu_seconds() - cpu_start) / frames;
  state.counters["program_us"] = program * 1e6;
  double share = program;
  if (server_start >= 0 && server_end >= 0) {
    state.counters["x_server_us"] = (server_end - server_start) / frames * 1e6;
    share += (server_end - server_start) / frames;
  }
  state.counters["percent_at_60Hz"] = share * 60 * 100;
  resize_window_now(*rig.platform, screen_width * 2, screen_height * 2);
}
BENCHMARK(BM_EffectFramesShown)->Apply(effects_and_sizes)->Unit(benchmark::kMicrosecond);

// The conversions alone, without the window.
void BM_ConvertGraphics(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  auto picture = std::make_unique<uint32_t[]>(screen_width * screen_height);
  state.SetLabel(drawing_alone_label);
  for (auto _ : state) {
    convert_graphics_rows(*screen, 0, screen_height - 1, picture.get(), screen_width);
    benchmark::DoNotOptimize(picture[0]);
  }
}
BENCHMARK(BM_ConvertGraphics)->Unit(benchmark::kMicrosecond);

void BM_ConvertText(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  auto picture = std::make_unique<uint32_t[]>(text_picture_width * text_picture_height);
  state.SetLabel(drawing_alone_label);
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert_text(*screen, true, picture.get(), text_picture_width));
  }
}
BENCHMARK(BM_ConvertText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
