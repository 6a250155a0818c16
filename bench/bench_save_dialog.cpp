// The save dialog: the CPU a save of the longest message takes, and the share
// of one core the dialog uses while it waits for a key in the real window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/window_measures.h"
#include "editor/save_dialog.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "shell/screens.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

// A working folder in memory, so that the file's fsync costs next to nothing.
std::filesystem::path memory_folder() {
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base)) base = std::filesystem::temp_directory_path();
  std::filesystem::path folder = base / ("msgshow-bench-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

Document longest_message() {
  Line line;
  line.text = "THE QUICK BROWN FOX JUMPS OVER 1";
  line.justify = 2;
  return MessageBuilder(1, 14).lines(999, line).document();
}

// The dialog opened with the name already given: Enter saves the 999 lines,
// then the dialog closes back to the editor. The dialog's opening is measured
// alone below, so that the save from Enter is the difference.
void BM_SaveOf999Lines(benchmark::State& state) {
  const std::filesystem::path folder = memory_folder();
  HeadlessPlatform platform;
  Program program(platform);
  program.files.working_directory = folder;
  set_graphics_mode(program.screen);
  program.state.document = longest_message();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder / "LONGEST.M32");
    program.state.editor.message_name = "LONGEST";
    platform.add_key(keys::enter);
    state.ResumeTiming();
    open_save_dialog(program, AfterSave::editor);
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder / "LONGEST.M32"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOf999Lines)->Unit(benchmark::kMillisecond);

// Opening and closing the dialog with Esc: the part of the above before Enter.
void BM_SaveDialogOpenedAndLeft(benchmark::State& state) {
  HeadlessPlatform platform;
  Program program(platform);
  set_graphics_mode(program.screen);
  program.state.document = longest_message();
  for (auto _ : state) {
    program.state.editor.message_name = "LONGEST";
    platform.add_key(keys::escape);
    open_save_dialog(program, AfterSave::editor);
  }
}
BENCHMARK(BM_SaveDialogOpenedAndLeft)->Unit(benchmark::kMillisecond);

// The dialog waiting for a name in the real window (on an Xvfb of the
// benchmark's own when DISPLAY is unset) for three seconds: the share of one core the
// whole process uses. A termination signal from another thread ends the
// wait: the window turns it into a close request once its signal handlers are
// allowed, which the environment does here for this benchmark.
void BM_SaveDialogWaitingCpuShare(benchmark::State& state) {
  setenv("SDL_NO_SIGNAL_HANDLERS", "0", 1);
  std::unique_ptr<Platform> platform = bench::open_window_or_skip(state);
  if (!platform) return;
  auto program = std::make_unique<Program>(*platform);
  set_graphics_mode(program->screen);
  program->state.document = longest_message();
  platform->set_close_request(CloseRequest::ends_program);
  platform->wait(0.3);  // the window's first frames come before measuring
  static constexpr double waiting_seconds = 3.0;
  double share = 0;
  for (auto _ : state) {
    std::thread closer([] {
      std::this_thread::sleep_for(std::chrono::duration<double>(waiting_seconds));
      ::kill(::getpid(), SIGTERM);
    });
    const double cpu_start = bench::process_cpu_seconds();
    const double start = bench::wall_seconds();
    try {
      open_save_dialog(*program, AfterSave::editor);
    } catch (const ProgramExit&) {
    }
    share = (bench::process_cpu_seconds() - cpu_start) / (bench::wall_seconds() - start);
    closer.join();
  }
  state.counters["core_percent"] = share * 100;
}
BENCHMARK(BM_SaveDialogWaitingCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace msgshow
