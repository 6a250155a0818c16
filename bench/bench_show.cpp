// Speed and memory of a show: drawing a screen of lines, a day of show on the
// virtual clock, and one round of the busiest effect.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/window_measures.h"
#include "shell/password_gate.h"
#include "shell/screens.h"
#include "show/font.h"
#include "show/renderer.h"
#include "show/transitions.h"
#include "tests/kiosk_soak.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;
using show_test::ShowRig;

// The shipped font when the build has generated it, else the test font.
void load_show_font(ShowRig& rig, benchmark::State& state) {
  rig.program().files.data_directory = MSGSHOW_TEST_DATA_DIR;
  try {
    load_font(rig.program().files, 1, rig.state().font);
    state.SetLabel("arial.F32");
  } catch (const DiskError&) {
    show_test::load_test_font(rig.state().font);
    state.SetLabel("test font (arial.F32 not generated)");
  }
}

void ten_normal_lines_at_full_speed(benchmark::State& state) {
  auto rig = std::make_unique<ShowRig>();
  load_show_font(*rig, state);
  Line line;
  line.text = "THE QUICK BROWN FOX JUMPS OVER 1";  // 32 characters
  line.text_colour = 14;
  MessageBuilder message(1);
  message.lines(10, line);
  rig->state().document = message.document();
  rig->state().show.show_running = true;
  rig->headless().set_time_limit(1e12);
  for (auto _ : state) {
    draw_message(rig->program());
    benchmark::DoNotOptimize(rig->screen().pixels.data());
  }
}
BENCHMARK(ten_normal_lines_at_full_speed)->Unit(benchmark::kMillisecond);

// A message step of a show without an interval whose message file has not
// changed (an hour old, as is its folder): the message taken for its turn and
// drawn, one line at 100%. Read through the show's cache (1) or afresh (0),
// from a file named as the show names it (0) or in small letters (1).
void unchanged_message_step(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  const std::string file_name = state.range(1) == 1 ? "quick.m32" : "QUICK.M32";
  auto rig = std::make_unique<ShowRig>();
  load_show_font(*rig, state);
  rig->write_file(file_name, MessageBuilder(1).line({.text = "Quick"}).file_bytes());
  const auto hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(rig->folder() / file_name, hour_ago);
  std::filesystem::last_write_time(rig->folder(), hour_ago);
  rig->program().files.working_directory = rig->folder();
  rig->state().show.show_running = true;
  rig->headless().set_time_limit(1e12);
  ProgramState& program_state = rig->state();
  for (auto _ : state) {
    if (cached) {
      read_message_file(rig->program().files, "QUICK", program_state.document,
                        program_state.show_messages);
    } else {
      clear_document(program_state.document);
      read_message_file(rig->program().files, "QUICK", program_state.document);
    }
    draw_message(rig->program());
    benchmark::DoNotOptimize(rig->screen().pixels.data());
  }
}
BENCHMARK(unchanged_message_step)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"cached", "small_letters"})
    ->Unit(benchmark::kMicrosecond);

void combination_round(benchmark::State& state) {
  auto rig = std::make_unique<ShowRig>();
  rig->state().show.interval_effect =
      IntervalEffect::combination;  // length 0: one round of four figures a call
  rig->headless().set_time_limit(1e12);
  for (auto _ : state) {
    run_interval(rig->program());
    benchmark::DoNotOptimize(rig->screen().pixels.data());
  }
}
BENCHMARK(combination_round)->Unit(benchmark::kMicrosecond);

// Bytes the program holds on the heap, whatever the allocator keeps around them.
long heap_in_use_kb() {
  return static_cast<long>(mallinfo2().uordblks / 1024);
}

long peak_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A CONTINUOUS show of two short messages with one-second Random intervals runs
// for 24 virtual hours (a poll takes 20 ms of virtual time, so an effect draws
// about 50 rounds an interval); resident memory after the first hour and at the end.
void continuous_show_for_a_day(benchmark::State& state) {
  for (auto _ : state) {
    auto rig = std::make_unique<ShowRig>();
    Line line;
    line.text = "FLAT";
    Line top = line, bottom = line;
    top.top = 2;
    bottom.bottom = 2;
    line.blink = 1;
    MessageBuilder first(1), second(2);
    first.line(line).line(Line{}).clear();
    second.line(top).line(line).line(bottom).clear().clear();
    rig->write_file("FIRST.M32", first.file_bytes());
    rig->write_file("SECOND.M32", second.file_bytes());
    rig->write_file("arial.F32", show_test::test_font_file());
    ShowSettings& show = rig->state().show;
    show.show_names = {"FIRST   ", "SECOND  "};
    show.show_order = ShowOrder::alphabetical;
    show.show_length_mode = ShowLength::continuous;
    show.interval_seconds = 1;
    show.interval_effect = IntervalEffect::random;
    show.show_running = true;
    rig->headless().set_poll_step(0.02);
    rig->headless().set_time_limit(24 * 3600.0);

    long messages = 0, intervals = 0, first_hour_kb = 0, half_day_kb = 0, first_hour_heap_kb = 0;
    std::optional<size_t> last_index;
    double last_interval = -1;
    rig->on_poll([&] {
      if (rig->state().show.interval_start_time != last_interval) {
        last_interval = rig->state().show.interval_start_time;
        ++intervals;
      }
      if (rig->state().show.show_current_index != last_index) {
        last_index = rig->state().show.show_current_index;
        ++messages;
      }
      const double elapsed = rig->headless().elapsed();
      if (first_hour_kb == 0 && elapsed >= 3600) {
        first_hour_kb = soak::resident_kb();
        first_hour_heap_kb = heap_in_use_kb();
      }
      if (half_day_kb == 0 && elapsed >= 12 * 3600) half_day_kb = soak::resident_kb();
    });
    const long peak_before = peak_kb();
    show_test::Outcome outcome = rig->run(run_show);
    if (!outcome.script_finished) state.SkipWithError("the show ended before the day was over");
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["intervals"] = static_cast<double>(intervals);
    state.counters["rss_kb_after_1h"] = static_cast<double>(first_hour_kb);
    state.counters["rss_kb_after_12h"] = static_cast<double>(half_day_kb);
    state.counters["rss_kb_after_24h"] = static_cast<double>(soak::resident_kb());
    state.counters["heap_kb_after_1h"] = static_cast<double>(first_hour_heap_kb);
    state.counters["heap_kb_after_24h"] = static_cast<double>(heap_in_use_kb());
    state.counters["peak_rss_kb_before"] = static_cast<double>(peak_before);
    state.counters["peak_rss_kb_after"] = static_cast<double>(peak_kb());
  }
}
BENCHMARK(continuous_show_for_a_day)->Iterations(1)->Unit(benchmark::kSecond);

// --- CPU of the waits in the real window -------------------------------------

// Runs `wait` in a real window on the X display (an Xvfb of the benchmark's
// own when DISPLAY is unset) and reports the share of one core it used.
template <class Wait>
void in_window(benchmark::State& state, Wait&& wait) {
  const std::unique_ptr<Platform> platform = bench::open_window_or_skip(state);
  if (!platform) return;
  auto program = std::make_unique<Program>(*platform);
  set_graphics_mode(program->screen);
  show_test::load_test_font(program->state.font);
  program->state.show.show_running = true;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu_start = bench::process_cpu_seconds(), wall_start = bench::wall_seconds();
    wait(*program);
    cpu += bench::process_cpu_seconds() - cpu_start;
    wall += bench::wall_seconds() - wall_start;
  }
  state.counters["core_percent"] = 100.0 * cpu / wall;
}

void ten_normal_lines_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    Line line;
    line.text = "THE QUICK BROWN FOX JUMPS OVER 1";
    line.text_colour = 14;
    program.state.document = MessageBuilder(1).lines(10, line).document();
    draw_message(program);
  });
}
BENCHMARK(ten_normal_lines_in_window)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void blank_interval_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    program.state.show.interval_seconds = 3;
    program.state.show.interval_effect = IntervalEffect::blank_screen;
    run_interval(program);
  });
}
BENCHMARK(blank_interval_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void pause_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    program.state.document = MessageBuilder(1).pause(3).document();
    draw_message(program);
  });
}
BENCHMARK(pause_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void blinking_pause_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    Line line;
    line.text = "BLINKING WHILE IT WAITS";
    line.blink = 1;
    program.state.document = MessageBuilder(1).line(line).pause(3).document();
    draw_message(program);
  });
}
BENCHMARK(blinking_pause_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void open_gate_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    program.state.shell.show_password = "SECRET";
    ask_show_password(program);  // no key: closes after five seconds
  });
}
BENCHMARK(open_gate_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void combination_interval_in_window(benchmark::State& state) {
  in_window(state, [](Program& program) {
    program.state.show.interval_seconds = 3;
    program.state.show.interval_effect = IntervalEffect::combination;
    run_interval(program);
  });
}
BENCHMARK(combination_interval_in_window)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

}  // namespace msgshow
