// Loading a font file (should stay under 1 ms) and drawing every glyph of a
// font at Double size (under 1 ms), for each of the four fonts.
#include <benchmark/benchmark.h>

#include <memory>

#include "services/drawing/drawing.h"
#include "show/font.h"

namespace msgshow {
namespace {

FileLayer data_files() {
  FileLayer files;
  files.working_directory = MSGSHOW_TEST_DATA_DIR;
  return files;
}

void BM_LoadFont(benchmark::State& state) {
  FileLayer files = data_files();
  FontState font;
  for (auto _ : state) {
    load_font(files, static_cast<int>(state.range(0)), font);
    benchmark::DoNotOptimize(font.font_data.data());
  }
}
BENCHMARK(BM_LoadFont)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Codes 33 to 175 in rows of 32 Double cells across the screen.
void BM_DrawEveryGlyphDouble(benchmark::State& state) {
  FileLayer files = data_files();
  FontState font;
  load_font(files, static_cast<int>(state.range(0)), font);
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  set_text_colours(*screen, 14, 0);
  for (auto _ : state) {
    for (int code = 33; code <= 175; ++code) {
      const int i = code - 33;
      draw_glyph(*screen, font, code, (i % 32) * 20, (i / 32) * 96 + 3, 2);
    }
    benchmark::DoNotOptimize(screen->pixels.data());
  }
}
BENCHMARK(BM_DrawEveryGlyphDouble)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
