// The master format screen in the real window: the share of one core it uses
// while it waits for a key after its sample is typed out, on the X display
// (an Xvfb of the benchmark's own when DISPLAY is unset).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/window_measures.h"
#include "editor/format_vocabulary.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

// The window's platform, except that a wait for a key polls the window (which
// sleeps while nothing new is drawn) for `wait_seconds` and then gives Esc. The
// process's CPU time and the wall time of that wait are what is measured.
class TimedKeyPlatform final : public ForwardingPlatform {
 public:
  TimedKeyPlatform(Platform& window, double wait_seconds)
      : ForwardingPlatform(window), wait_seconds_(wait_seconds) {}

  std::string wait_key() override {
    const double cpu_start = bench::process_cpu_seconds();
    const double start = bench::wall_seconds();
    while (bench::wall_seconds() - start < wait_seconds_) {
      if (inner_.key_waiting()) inner_.read_key();  // keys of the window do not count
    }
    cpu_seconds += bench::process_cpu_seconds() - cpu_start;
    wall_seconds += bench::wall_seconds() - start;
    return keys::escape;
  }

  double cpu_seconds = 0;
  double wall_seconds = 0;

 private:
  double wait_seconds_;
};

// The screen opened from the editor on a document with the master format at
// 25%, the slowest sample; after the sample it waits three seconds.
void master_format_waiting_in_window(benchmark::State& state) {
  std::unique_ptr<Platform> window = bench::open_window_or_skip(state);
  if (!window) return;
  TimedKeyPlatform platform(*window, 3.0);
  auto program = std::make_unique<Program>(platform);
  set_graphics_mode(program->screen);
  for (auto _ : state) {
    Document& document = program->state.document;
    clear_document(document);
    FormatRecord& master = document.line_format[master_slot];
    master[field::screen_colour] = 1;
    master[field::text_colour] = 14;
    master[field::justify] = 2;
    master[field::speed] = last_speed;
    try {
      show_master_format(*program);
    } catch (const HandOver&) {
      // Leaving hands over to the editor, which is not run here.
    }
  }
  state.counters["core_percent_waiting"] = 100.0 * platform.cpu_seconds / platform.wall_seconds;
}
BENCHMARK(master_format_waiting_in_window)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace msgshow
