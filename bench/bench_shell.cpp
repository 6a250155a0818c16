// The start-up's title screen and one pass of the menu's logo animation, on
// the headless backend.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/delay.h"
#include "services/platform/headless/headless_platform.h"
#include "services/text_screen.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "shell/title_file.h"

namespace msgshow {
namespace {

struct Machine {
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  Machine() { program->files.data_directory = MSGSHOW_TEST_DATA_DIR; }
};

// Reading titleshw.tx1 and showing its 73 title lines on a fresh text screen.
void BM_TitleScreenShown(benchmark::State& state) {
  for (auto _ : state) {
    Machine machine;
    set_text_mode(machine.program->screen);
    TitleFile(machine.program->files).show_lines(machine.program->screen, title_screen_lines);
    benchmark::DoNotOptimize(machine.program->screen.cells.data());
  }
}
BENCHMARK(BM_TitleScreenShown)->Unit(benchmark::kMicrosecond);

// The whole start-up up to the gate prompt: title, keyboard flush, the pause
// (virtual), seeding and the prompt.
void BM_StartUpToGatePrompt(benchmark::State& state) {
  for (auto _ : state) {
    Machine machine;
    try {
      machine.program->run(run_startup);
    } catch (const ScriptFinished&) {
    }
    benchmark::DoNotOptimize(machine.program->screen.cells.data());
  }
}
BENCHMARK(BM_StartUpToGatePrompt)->Unit(benchmark::kMicrosecond);

// One pass of the logo at speed class 1: 640 steps of 2 delay units each. The
// CPU time is the drawing and polling; `virtual_seconds` is how long the pass
// lasts on screen.
void BM_LogoPassSpeedClassOne(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("msgshow-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Machine machine;
  machine.program->files.working_directory = folder;
  write_file(machine.program->files, "config32.dat", "2,4,11,1,1,\"none\"\r\n");
  machine.platform.set_time_limit(0);
  try {
    machine.program->run(enter_main_menu);
  } catch (const ScriptFinished&) {
  }
  machine.program->state.shell.speed_class = 1;
  machine.platform.set_poll_step(0);
  const double unit = delay_unit_seconds(DisplayMode::graphics);
  double virtual_seconds = 0;
  for (auto _ : state) {
    const double start = machine.platform.elapsed();
    machine.platform.set_time_limit(start + 1279 * unit);  // ends at the idle period
    try {
      run_main_menu(*machine.program);
    } catch (const ScriptFinished&) {
    }
    virtual_seconds = machine.platform.elapsed() - start;
  }
  state.counters["virtual_seconds"] = virtual_seconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogoPassSpeedClassOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msgshow
