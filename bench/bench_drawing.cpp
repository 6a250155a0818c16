// Speed of the drawing primitives that whole screens are made of.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"

namespace msgshow {
namespace {

// Times the primitives one by one, each benchmark on a Screen of its own from here, already in
// graphics mode. Screens and image tables are made before the timed loop, so only drawing is
// measured, and DoNotOptimize on the pixels or the table keeps the compiler from dropping the
// work.
std::unique_ptr<Screen> graphics_screen() {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  return screen;
}

void fill_whole_screen(benchmark::State& state) {
  auto screen = graphics_screen();
  int colour = 0;
  for (auto _ : state) {
    // The number rises with every pass, beginning at 1, and is not kept within 0 to 15 here.
    fill_box(*screen, {0, 0, 639, 479}, ++colour);
    benchmark::DoNotOptimize(screen->pixels.data());
  }
}
BENCHMARK(fill_whole_screen)->Unit(benchmark::kMicrosecond);

void full_screen_of_text(benchmark::State& state) {
  auto screen = graphics_screen();
  std::string row;
  // Codes 33 to 112 hold no blank, so every cell of the row has a glyph to draw.
  for (int i = 0; i < 80; ++i) row += static_cast<char>(33 + i);
  const std::string page = [&] {
    std::string text;
    for (int r = 0; r < 30; ++r) text += row;
    return text;
  }();
  for (auto _ : state) {
    // The text leaves the cursor at its end, so each pass has to start again from the top left.
    place_cursor(*screen, 1, 1);
    set_text_colours(*screen, 14, 1);
    // 2,400 characters; the last one wraps and scrolls the screen once.
    draw_text(*screen, page);
    benchmark::DoNotOptimize(screen->pixels.data());
  }
}
BENCHMARK(full_screen_of_text)->Unit(benchmark::kMicrosecond);

void put_full_screen_image(benchmark::State& state) {
  auto screen = graphics_screen();
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) screen->pixel(x, y) = static_cast<uint8_t>((x ^ y) & 15);
  // The pattern above mixes all 16 colours, (5, 3) giving 6. The table must hold the whole screen
  // before the capture fills it from index 0.
  std::vector<int16_t> table(image_values(640, 480));
  capture_image(*screen, {0, 0, 639, 479}, table, 0);
  const auto mode = static_cast<PutMode>(state.range(0));
  for (auto _ : state) {
    put_image(*screen, 0, 0, table, 0, mode);
    benchmark::DoNotOptimize(screen->pixels.data());
  }
}
BENCHMARK(put_full_screen_image)
    ->Arg(static_cast<int>(PutMode::as_stored))
    ->Arg(static_cast<int>(PutMode::exclusive_or))
    ->Unit(benchmark::kMicrosecond);

void capture_full_screen_image(benchmark::State& state) {
  auto screen = graphics_screen();
  std::vector<int16_t> table(image_values(640, 480));
  for (auto _ : state) {
    // Each pass overwrites the same table from index 0, so no allocation is timed.
    capture_image(*screen, {0, 0, 639, 479}, table, 0);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(capture_full_screen_image)->Unit(benchmark::kMicrosecond);

void long_lines_and_circles(benchmark::State& state) {
  auto screen = graphics_screen();
  set_text_colours(*screen, 12, 0);
  for (auto _ : state) {
    draw_line(*screen, 0, 0, 639, 479);
    // Falls one row every two columns and is at y = 500 where x = 0, so only about x = 42 to 639
    // of its 10,001 columns lie on the screen.
    draw_line(*screen, -5000, 3000, 5000, -2000);
    // The corners are 400 pixels from this centre, so a round circle of radius 639 lies wholly off
    // the screen; the next one, centred on a corner, shows an arc.
    draw_circle(*screen, 320, 240, 639, 9);
    draw_circle(*screen, 0, 0, 639, 9);
    benchmark::DoNotOptimize(screen->pixels.data());
  }
}
BENCHMARK(long_lines_and_circles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
