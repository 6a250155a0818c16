// The kiosk show in a real window for a chosen time, as a sign runs it: the
// messages and the show file of the sign change as in the soak test (a
// message every minute, the show file every hour), and the sign, named, keeps
// its status in signs/ of the folder. Reports the share of a
// core the program used, its resident memory a minute in and at the end, and
// the frames the window showed.
//
//   MSGSHOW_SOAK_MINUTES=60 build/bench_kiosk_soak    # 10 minutes without it
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/window_measures.h"
#include "kiosk/kiosk_start.h"
#include "services/platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "tests/kiosk_soak.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

constexpr double default_minutes = 10;
constexpr double start_reading_at = soak::minute;

double soak_seconds() {
  const char* minutes = std::getenv("MSGSHOW_SOAK_MINUTES");
  const double value = minutes != nullptr ? std::atof(minutes) : default_minutes;
  return (value > 0 ? value : default_minutes) * soak::minute;
}

// The window's platform, with the sign's timetable run at every poll and wait
// and the run ended once its time is up.
class SoakWindow final : public ForwardingPlatform {
 public:
  SoakWindow(Platform& window, soak::Timetable& timetable, double seconds)
      : ForwardingPlatform(window),
        timetable_(timetable),
        seconds_(seconds),
        start_(bench::wall_seconds()) {}

  long start_kb = 0;

  bool key_waiting() override {
    look();
    return inner_.key_waiting();
  }
  std::string read_key() override {
    look();
    return inner_.read_key();
  }
  void wait(double seconds) override {
    inner_.wait(seconds);
    look();
  }
  double wait_for_key(double seconds) override {
    const double left = inner_.wait_for_key(seconds);
    look();
    return left;
  }

 private:
  void look() {
    const double elapsed = bench::wall_seconds() - start_;
    timetable_.run_due(elapsed);
    if (start_kb == 0 && elapsed >= start_reading_at) start_kb = soak::resident_kb();
    if (elapsed >= seconds_) throw ProgramExit{0};
  }

  soak::Timetable& timetable_;
  double seconds_;
  double start_;
};

void kiosk_show_in_window(benchmark::State& state) {
  const std::unique_ptr<Platform> window = bench::open_window_or_skip(state);
  if (!window) return;
  TemporaryFolder folder("msgshow-soak");
  soak::SignFolder sign(folder.path());
  sign.prepare();
  const soak::Recurring sign_life[] = {
      {soak::minute, [&](long n) { sign.replace_message(n); }},
      {soak::hour, [&](long n) { sign.replace_show_file(n); }},
  };
  const double seconds = soak_seconds();
  for (auto _ : state) {
    soak::Timetable timetable(sign_life);
    SoakWindow platform(*window, timetable, seconds);
    auto program = std::make_unique<Program>(platform);
    program->files.working_directory = folder.path();
    program->files.data_directory = MSGSHOW_TEST_DATA_DIR;
    program->state.kiosk.start.sign_name = "soak";
    const int64_t frames_before = frames_presented(*window);
    const double cpu_start = bench::process_cpu_seconds(), wall_start = bench::wall_seconds();
    program->run(start_kiosk_show);
    const double wall = bench::wall_seconds() - wall_start;
    const double frames = static_cast<double>(frames_presented(*window) - frames_before);
    state.counters["minutes"] = wall / soak::minute;
    state.counters["core_percent"] = 100.0 * (bench::process_cpu_seconds() - cpu_start) / wall;
    state.counters["rss_kb_at_1_minute"] = static_cast<double>(platform.start_kb);
    state.counters["rss_kb_at_end"] = static_cast<double>(soak::resident_kb());
    state.counters["frames"] = frames;
    state.counters["frames_per_second"] = frames / wall;
  }
}
BENCHMARK(kiosk_show_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace msgshow
