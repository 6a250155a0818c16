// Speed of the show set-up screens on the headless platform: a full Step 1
// redraw (window, marks and a 22-line preview read from disk) per cursor key,
// and the passes of the Step 5 demonstration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "messages/document.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A folder of 301 messages of 30 lines each, made once.
const std::filesystem::path& message_folder() {
  static const TemporaryFolder folder("msgshow-bench");
  static const bool filled = [] {
    Document document;
    clear_document(document);
    for (int slot = first_line_slot; slot < first_line_slot + 30; ++slot) {
      document.line_text[slot] = "A LINE OF THIRTY-TWO CHARACTERS!";
      document.line_format[slot] = parse_format_record(" 114021100  0  0  0 0 0011");
    }
    document.master_font = 1;
    const std::string bytes = encode_message_file(document);
    for (int i = 0; i < 301; ++i) {
      std::ofstream(folder.path() / ("M" + std::to_string(1000 + i) + ".M32"), std::ios::binary)
          << bytes;
    }
    return true;
  }();
  (void)filled;
  return folder.path();
}

std::unique_ptr<Program> program_on(HeadlessPlatform& platform) {
  auto program = std::make_unique<Program>(platform);
  program->files.working_directory = message_folder();
  program->files.data_directory = MSGSHOW_TEST_DATA_DIR;
  return program;
}

// Each Down arrives after the previous redraw has finished and moves the
// cursor, which redraws the window, the marks and the preview.
void step1_redraw_per_key(benchmark::State& state) {
  constexpr int keys_per_run = 100;
  for (auto _ : state) {
    HeadlessPlatform platform;
    for (int k = 1; k <= keys_per_run; ++k) platform.add_key_at(k, keys::down);
    auto program = program_on(platform);
    try {
      program->run(start_show_selection);
    } catch (const ScriptFinished&) {
    }
    benchmark::DoNotOptimize(program->screen.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * keys_per_run);
}
BENCHMARK(step1_redraw_per_key)->Unit(benchmark::kMillisecond);

// Eight figures a pass, as fast as the machine allows; one key check a pass.
void step5_demonstration_passes(benchmark::State& state) {
  constexpr double poll_step = 0.0001;
  constexpr int passes = 10000;
  for (auto _ : state) {
    HeadlessPlatform platform;
    platform.set_poll_step(poll_step);
    platform.set_time_limit(passes * poll_step);
    auto program = program_on(platform);
    set_graphics_mode(program->screen);
    program->state.show.interval_seconds = 5;
    try {
      program->run(enter_show_effect);
    } catch (const ScriptFinished&) {
    }
    benchmark::DoNotOptimize(program->screen.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * passes);
}
BENCHMARK(step5_demonstration_passes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msgshow
