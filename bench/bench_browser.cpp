// The change-message browser with 301 messages: the listing, a cursor key
// (the column and the preview redrawn), and Down held through the whole list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "shell/screens.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

constexpr int message_count = 301;
constexpr double display_frame_ms = 1000.0 / 60;

// A folder of 301 messages of 20 lines each, made once.
const std::filesystem::path& message_folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() /
                              ("msgshow-bench-browser-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    Line line;
    line.text = "THE QUICK BROWN FOX JUMPS OVER 1";
    const std::string bytes = MessageBuilder(1, 14).lines(20, line).file_bytes();
    for (int i = 0; i < message_count; ++i) {
      std::ofstream(f / ("M" + std::to_string(1000 + i) + ".M32"), std::ios::binary) << bytes;
    }
    return f;
  }();
  return folder;
}

[[noreturn]] void listing_in_graphics(Program& program) {
  set_graphics_mode(program.screen);
  hand_over(enter_message_listing);
}

// Runs the listing with `downs` Down keys until it waits for the next one.
// Spaced keys come one a key-repeat interval apart on the virtual clock, so
// each finds the column and the preview drawn; queued keys are all waiting
// from the start.
enum class Keys { spaced, queued };
constexpr double key_repeat_seconds = 1.0 / 30;

double run_browser(int downs, Keys arrival = Keys::spaced) {
  HeadlessPlatform platform;
  Program program(platform);
  program.files.working_directory = message_folder();
  for (int i = 1; i <= downs; ++i) {
    if (arrival == Keys::spaced) {
      platform.add_key_at(i * key_repeat_seconds, keys::down);
    } else {
      platform.add_key(keys::down);
    }
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    program.run(listing_in_graphics);
  } catch (const ScriptFinished&) {
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (program.state.browser.browser_cursor != std::min(downs, message_count - 1)) {
    throw std::runtime_error("the cursor did not follow the keys");
  }
  return ms;
}

void BM_BrowserListingOf301(benchmark::State& state) {
  for (auto _ : state) run_browser(0);
}
BENCHMARK(BM_BrowserListingOf301)->Unit(benchmark::kMillisecond);

// Down held from the first name to the last, one key every 1/30 s: each key
// redraws the column and the preview. `redraw_ms` is what one key costs
// beyond the listing, against a display frame of 16.7 ms and a repeat
// interval of 33 ms.
void BM_BrowserDownHeldThroughAll301(benchmark::State& state) {
  double redraw_ms = 0;
  for (auto _ : state) {
    const double listing = run_browser(0);
    redraw_ms = (run_browser(message_count - 1) - listing) / (message_count - 1);
  }
  state.counters["redraw_ms"] = redraw_ms;
  state.counters["frame_share"] = redraw_ms / display_frame_ms;
}
BENCHMARK(BM_BrowserDownHeldThroughAll301)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same 300 keys all waiting at once (a browser that fell behind): each is
// handled before anything is drawn, so the whole run costs hardly more than
// the listing alone, and the cursor catches up at once.
void BM_BrowserQueuedDownsCatchUp(benchmark::State& state) {
  double listing_ms = 0, queued_ms = 0;
  int runs = 0;
  for (auto _ : state) {
    listing_ms += run_browser(0);
    queued_ms += run_browser(message_count - 1, Keys::queued);
    ++runs;
  }
  state.counters["listing_ms"] = listing_ms / runs;
  state.counters["listing_and_300_keys_ms"] = queued_ms / runs;
}
BENCHMARK(BM_BrowserQueuedDownsCatchUp)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msgshow
