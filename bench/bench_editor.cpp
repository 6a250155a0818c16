// The text entry editor: the work a typed key costs before it is on screen
// (against one display frame, 16.7 ms at 60 Hz), typing at 20 characters a
// second, and the share of a core the editor and the PAUSE entry use while
// they wait for a key in a real window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/window_measures.h"
#include "editor/editor_actions.h"
#include "editor/editor_loop.h"
#include "editor/editor_screen.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "show/font.h"

namespace msgshow {
namespace {

constexpr int line_one = first_line_slot;

// A new message in the editor, its font loaded, its master format a plain one.
void prepare_editor(Program& program, int font, int size, int speed) {
  program.files.data_directory = MSGSHOW_TEST_DATA_DIR;
  set_graphics_mode(program.screen);
  Document& d = program.state.document;
  clear_document(d);
  FormatRecord master{};
  master[field::screen_colour] = 1;
  master[field::text_colour] = 14;
  master[field::justify] = justification::left;
  master[field::size] = static_cast<int16_t>(size);
  master[field::speed] = static_cast<int16_t>(speed);
  master[field::top] = placement::normal;
  master[field::bottom] = placement::normal;
  for (int slot = first_line_slot; slot <= master_slot; ++slot) d.line_format[slot] = master;
  d.master_font = static_cast<int16_t>(font);
  load_font(program.files, font, program.state.font);
  program.state.editor.current_line = line_one;
  draw_editor_frame(program);
}

// Draws until the editor waits for a key that the headless script lacks.
void settle(Program& program, EditorStep step) {
  try {
    editor_key_after(program, step);
  } catch (const ScriptFinished&) {
  }
}

// The code of the font's glyph with the most strokes: the slowest to draw.
int heaviest_glyph(const FontState& font) {
  int best = 'W', most = -1;
  for (int code = 33; code <= 175; ++code) {
    const long entry = font.glyph_table_start + 2L * (code - 33);
    if (entry < 0 || entry + 1 >= static_cast<long>(font.font_data.size())) continue;
    const int first = font.font_data[entry], last = font.font_data[entry + 1];
    if (first < 0 || last - first <= most) continue;
    most = last - first;
    best = code;
  }
  return best;
}

// One key typed on a Double line of 32 of the font's heaviest characters that
// starts with a blank: the blank goes, the line is redrawn and the whole
// preview drawn again, the most a key can cost. Font 1 to 4 by argument.
void BM_KeyToScreenOnAFullDoubleLine(benchmark::State& state) {
  HeadlessPlatform platform;
  auto program = std::make_unique<Program>(platform);
  prepare_editor(*program, static_cast<int>(state.range(0)), line_size::double_height,
                 line_speed::slowest);
  const char heavy = static_cast<char>(heaviest_glyph(program->state.font));
  const std::string line = " " + std::string(31, heavy);
  const std::string key(1, heavy);
  program->state.document.line_text[line_one] = line;
  settle(*program, EditorStep::go_to_line);
  for (auto _ : state) {
    state.PauseTiming();
    program->state.document.line_text[line_one] = line;
    program->state.editor.text_length = static_cast<int>(line.size());
    state.ResumeTiming();
    settle(*program, act_on_editor_key(*program, key));
    benchmark::DoNotOptimize(program->screen.pixels.data());
  }
  state.SetLabel(std::string("glyph ") + std::to_string(static_cast<unsigned char>(heavy)));
}
BENCHMARK(BM_KeyToScreenOnAFullDoubleLine)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// 20 characters a second for 50 seconds on lines of speed 4 (Enter after each
// 30), on the virtual clock: every key must land, in order.
void BM_TypingTwentyASecondAtSpeedFour(benchmark::State& state) {
  const std::string alphabet = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789";
  int lost = 0;
  for (auto _ : state) {
    HeadlessPlatform platform;
    auto program = std::make_unique<Program>(platform);
    prepare_editor(*program, 4, line_size::double_height, line_speed::slowest);
    std::string expected[40];
    double at = 0.05;
    for (int i = 0; i < 1000; ++i, at += 0.05) {
      const int line = i / 31;
      if (i % 31 == 30) {
        platform.add_key_at(at, keys::enter);
        continue;
      }
      const char c = alphabet[static_cast<size_t>(i) % alphabet.size()];
      expected[line] += c;
      platform.add_key_at(at, std::string(1, c));
    }
    try {
      run_editor(*program, EditorStep::go_to_line);
    } catch (const ScriptFinished&) {
    }
    for (int line = 0; line < 33; ++line) {
      lost +=
          program->state.document.line_text[static_cast<size_t>(line_one + line)] != expected[line]
              ? 1
              : 0;
    }
  }
  state.counters["lines_wrong"] = lost;
  state.counters["keys"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TypingTwentyASecondAtSpeedFour)->Unit(benchmark::kMillisecond);

// --- Waiting for a key in the real window ------------------------------------

// Keys typed into the window by xdotool after a pause, from the X display the
// benchmark runs on (Xvfb): the wait ends as the operator's key would end it.
void type_later(double seconds, const std::string& keys) {
  const std::string command = "(sleep " + std::to_string(seconds) +
                              "; xdotool search --name '^msgshow$' windowfocus --sync key " + keys +
                              ") >/dev/null 2>&1 &";
  if (std::system(command.c_str()) != 0) return;
}

// Long enough that the frames drawn at its start and end weigh little.
constexpr double wait_seconds = 6.0;

template <class Wait>
void wait_in_window(benchmark::State& state, const std::string& keys, Wait&& wait) {
  bench::ensure_display();
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null") != 0) {
    state.SkipWithError("needs an X display (Xvfb) and xdotool");
    return;
  }
  std::unique_ptr<Platform> platform = bench::open_window_or_skip(state);
  if (!platform) return;
  auto program = std::make_unique<Program>(*platform);
  prepare_editor(*program, 1, line_size::normal, line_speed::fastest);
  program->state.document.line_text[line_one] = "WAITING FOR A KEY";
  platform->wait(0.5);  // the window's first frames
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    type_later(wait_seconds, keys);
    const double cpu_start = bench::process_cpu_seconds(), wall_start = bench::wall_seconds();
    wait(*program);
    cpu += bench::process_cpu_seconds() - cpu_start;
    wall += bench::wall_seconds() - wall_start;
  }
  state.counters["core_percent"] = 100.0 * cpu / wall;
}

void BM_EditorWaitingForAKeyInWindow(benchmark::State& state) {
  wait_in_window(state, "Home",
                 [](Program& program) { editor_key_after(program, EditorStep::go_to_line); });
}
BENCHMARK(BM_EditorWaitingForAKeyInWindow)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PauseEntryWaitingForAKeyInWindow(benchmark::State& state) {
  wait_in_window(state, "5 Return", [](Program& program) {
    program.state.editor.current_line = line_one;
    program.state.document.line_text[line_one].clear();
    enter_pause_line(program, MarkerLineOrigin::converted);
  });
}
BENCHMARK(BM_PauseEntryWaitingForAKeyInWindow)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace msgshow
