// How long an alert takes to reach the signs: two signs of one folder, each
// the program itself in a window of its own, show RED and GREEN; `msgshow
// alert FIRE.M32` is started, and the time until each window's middle shows
// FIRE's yellow is measured, then the same for `msgshow alert --end` until
// the show is back. Rounds start at varied moments of the show, so the
// alert meets PAUSEs and drawing alike.
//
//   MSGSHOW_ALERT_ROUNDS=40 build/bench_alert_window    # 20 rounds without it
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/xvfb_display.h"
#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"
// Last, as it brings in Xlib.
#include "tests/program_in_x.h"

namespace msgshow {
namespace {

using namespace program_in_x;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr unsigned long shown_yellow = 0xFFFF55;
constexpr int default_rounds = 20;

int rounds() {
  const char* text = std::getenv("MSGSHOW_ALERT_ROUNDS");
  const int value = text != nullptr ? std::atoi(text) : 0;
  return value > 0 ? value : default_rounds;
}

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The share of the values at or under which `share` of them lie.
double quantile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Starts `msgshow alert ARGUMENTS` in the folder and waits for it to end.
void alert_command(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  std::vector<std::string> line = {MSGSHOW_BINARY, "alert"};
  line.insert(line.end(), arguments.begin(), arguments.end());
  Child command(line, {}, folder);
  while (command.running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Polls every window until each shows `shown` (or, with `until_not`, shows
// anything else), noting when; gives up after ten seconds.
std::vector<double> times_until(Display* display, const std::vector<Window>& windows,
                                unsigned long colour, bool until_not, Clock::time_point start) {
  std::vector<double> seen(windows.size(), -1);
  while (milliseconds_since(start) < 10000) {
    bool all = true;
    for (size_t i = 0; i < windows.size(); ++i) {
      if (seen[i] >= 0) continue;
      const auto shown = middle_colour(display, windows[i]);
      if (shown && ((*shown == colour) != until_not)) {
        seen[i] = milliseconds_since(start);
      } else {
        all = false;
      }
    }
    if (all) break;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return seen;
}

void BM_AlertToTwoSignsInWindows(benchmark::State& state) {
  const std::string where = bench::ensure_display();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display");
    return;
  }
  XSetErrorHandler(ignore_x_error);
  TemporaryFolder folder("msgshow-bench-alert-window");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"config32.dat", "1,1,15,1,1,\"none\"\r\n"},  // no show password
      {"fileco32.dat", kiosk_test::show_of({"RED", "GREEN"})},
      {"RED.M32", kiosk_test::message_in(kiosk_test::red)},
      {"GREEN.M32", kiosk_test::message_in(kiosk_test::green)},
      {"FIRE.M32", kiosk_test::message_in(kiosk_test::yellow)},
  };
  for (const auto& [file, bytes] : files)
    std::ofstream(folder.path() / file, std::ios::binary) << bytes;
  std::vector<std::unique_ptr<Child>> signs;
  for (const char* name : {"hall", "cafe"})
    signs.push_back(std::make_unique<Child>(
        std::vector<std::string>{MSGSHOW_BINARY, "--quickshow", "--sign", name, "--scale", "1"},
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}, folder.path()));
  std::vector<Window> windows;
  within(std::chrono::seconds(10), [&] {
    windows = program_windows(display);
    return windows.size() == 2;
  });
  if (windows.size() != 2) {
    state.SkipWithError("the two signs' windows did not open");
    return;
  }
  place_side_by_side(display, windows, 700);
  std::this_thread::sleep_for(std::chrono::seconds(2));

  std::vector<double> given, ended, missed;
  std::mt19937 phase(7);
  for (auto _ : state) {
    for (int round = 0; round < rounds(); ++round) {
      // Somewhere in a message's second.
      std::this_thread::sleep_for(std::chrono::milliseconds(500 + phase() % 1000));
      Clock::time_point start = Clock::now();
      alert_command({"FIRE.M32"}, folder.path());
      for (double ms : times_until(display, windows, shown_yellow, false, start))
        (ms < 0 ? missed : given).push_back(ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(500 + phase() % 1000));
      start = Clock::now();
      alert_command({"--end"}, folder.path());
      for (double ms : times_until(display, windows, shown_yellow, true, start))
        (ms < 0 ? missed : ended).push_back(ms);
    }
  }
  if (given.empty() || ended.empty()) {
    state.SkipWithError("no alert reached the signs");
    return;
  }
  state.counters["given_p50_ms"] = quantile(given, 0.5);
  state.counters["given_p90_ms"] = quantile(given, 0.9);
  state.counters["given_max_ms"] = quantile(given, 1.0);
  state.counters["ended_p50_ms"] = quantile(ended, 0.5);
  state.counters["ended_p90_ms"] = quantile(ended, 0.9);
  state.counters["ended_max_ms"] = quantile(ended, 1.0);
  state.counters["missed"] = static_cast<double>(missed.size());
  state.SetLabel(where + ", 2 signs, " + std::to_string(given.size()) + " arrivals");
  XCloseDisplay(display);
}
BENCHMARK(BM_AlertToTwoSignsInWindows)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace msgshow
