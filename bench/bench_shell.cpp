// The start-up's title screen on the headless backend (the drawing alone), and
// the main menu's logo pass and idle period in a real window on the X display
// (an Xvfb of the benchmark's own when DISPLAY is unset).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/window_measures.h"
#include "services/drawing/text_screen.h"
#include "services/platform/headless/headless_platform.h"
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

constexpr const char* headless_label = "headless, the drawing alone";

// Reading titleshw.tx1 and showing its 73 title lines on a fresh text screen.
void BM_TitleScreenShown(benchmark::State& state) {
  state.SetLabel(headless_label);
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
  state.SetLabel(headless_label);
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

// The main menu in the window, watched through its platform: the logo pass
// runs from the menu's first delay to the idle period's first clock reading,
// and the idle period from there to the next pass's first delay, where the
// run ends.
class MenuWatch final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  struct Span {
    double cpu = 0;
    double wall = 0;
    double core_share() const { return wall > 0 ? cpu / wall : 0; }
  };
  Span pass, idle;
  long delays = 0;

  void wait(double seconds) override {
    if (phase_ == Phase::idle) {
      finish(idle);
      throw ProgramExit{0};
    }
    if (phase_ == Phase::before_pass) begin(Phase::pass);
    ++delays;
    inner_.wait(seconds);
  }
  double time_of_day() override {
    if (phase_ == Phase::pass) {
      finish(pass);
      begin(Phase::idle);
    }
    return inner_.time_of_day();
  }

 private:
  enum class Phase { before_pass, pass, idle };

  void begin(Phase phase) {
    phase_ = phase;
    cpu_start_ = bench::process_cpu_seconds();
    wall_start_ = bench::wall_seconds();
  }
  void finish(Span& span) const {
    span.cpu = bench::process_cpu_seconds() - cpu_start_;
    span.wall = bench::wall_seconds() - wall_start_;
  }

  Phase phase_ = Phase::before_pass;
  double cpu_start_ = 0;
  double wall_start_ = 0;
};

// One pass of the logo and the idle period after it, drawn in the window as
// the program draws them after the title (the speed class as the program
// measures it).
template <class Report>
void main_menu_in_window(benchmark::State& state, Report&& report) {
  const std::unique_ptr<Platform> window = bench::open_window_or_skip(state);
  if (!window) return;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("msgshow-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    MenuWatch watch(*window);
    auto program = std::make_unique<Program>(watch);
    program->files.data_directory = MSGSHOW_TEST_DATA_DIR;
    program->files.working_directory = folder;
    write_file(program->files, "config32.dat", "2,4,11,1,1,\"none\"\r\n");
    program->run(enter_main_menu);
    report(state, watch, program->state.shell.speed_class == SpeedClass::fast ? 1 : 0);
  }
  std::filesystem::remove_all(folder);
}

// The logo pass's share of a core (the whole process) and its length.
void BM_LogoPassInWindow(benchmark::State& state) {
  main_menu_in_window(state, [](benchmark::State& s, const MenuWatch& watch, int speed_class) {
    s.counters["core_percent"] = 100 * watch.pass.core_share();
    s.counters["pass_seconds"] = watch.pass.wall;
    s.counters["pass_cpu_ms"] = 1e3 * watch.pass.cpu;
    s.counters["delays"] = static_cast<double>(watch.delays);
    s.counters["speed_class"] = speed_class;
  });
}
BENCHMARK(BM_LogoPassInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The three seconds between passes, where the menu only waits for a key.
void BM_MainMenuIdleInWindow(benchmark::State& state) {
  main_menu_in_window(state, [](benchmark::State& s, const MenuWatch& watch, int) {
    s.counters["core_percent"] = 100 * watch.idle.core_share();
    s.counters["idle_seconds"] = watch.idle.wall;
  });
}
BENCHMARK(BM_MainMenuIdleInWindow)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace msgshow
