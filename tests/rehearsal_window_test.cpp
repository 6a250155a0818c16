// The real program in windows of a private X server, rehearsing Christmas Eve
// a few seconds before its afternoon window: once with --at, once under a
// clock-faking library (faketime) that moves the whole process's clocks.
// Both show the show before the window and then the window's show: their
// waits last as long as asked however the clocks are faked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"
// Last, as it brings in Xlib.
#include "tests/program_in_x.h"

namespace msgshow {
namespace {

using namespace program_in_x;
using namespace std::chrono_literals;
using kiosk_test::blue;
using kiosk_test::green;
using kiosk_test::message_in;
using kiosk_test::show_of;

constexpr const char* xvfb = "/usr/bin/Xvfb";
constexpr const char* faketime = "/usr/bin/faketime";
// Ten seconds before the window: long enough for the windows to open first,
// even on a busy machine.
constexpr const char* rehearsed_moment = "2026-12-24 10:59:50";

// Runs the sign of `folder` as `arguments` (after the program's own path,
// or after faketime's) in a window of `display`.
std::unique_ptr<Child> sign(const std::vector<std::string>& before, std::vector<std::string> after,
                            const std::string& display, const std::filesystem::path& folder) {
  std::vector<std::string> arguments = before;
  arguments.push_back(MSGSHOW_BINARY);
  arguments.insert(arguments.end(), after.begin(), after.end());
  // A program built with the address sanitizer refuses a library preloaded
  // before its runtime, as faketime preloads its own, unless told otherwise.
  std::string sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";
  if (const char* options = std::getenv("ASAN_OPTIONS")) sanitizer += std::string(":") + options;
  return std::make_unique<Child>(
      arguments,
      std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                               "LIBGL_ALWAYS_SOFTWARE=1", sanitizer},
      folder);
}

void write_folder(const std::filesystem::path& folder) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"config32.dat", config_file(1, 1, 15, 1, 1, "none")},
      {"fileco32.dat", show_of({"BEFORE"})},
      {"XMAS.SHW", show_of({"XMAS"})},
      {"BEFORE.M32", message_in(green)},
      {"XMAS.M32", message_in(blue)},
      {"schedule.txt", "2026-12-24 11:00-14:00 XMAS\n"},
  };
  for (const auto& [file, bytes] : files) std::ofstream(folder / file, std::ios::binary) << bytes;
}

// Whether `count` windows of the program are there, side by side, and all
// show `colour`.
bool all_windows_show(Display* display, size_t count, unsigned long colour) {
  const std::vector<Window> windows = program_windows(display);
  if (windows.size() != count) return false;
  place_side_by_side(display, windows, 700);
  for (Window window : windows)
    if (middle_colour(display, window) != colour) return false;
  return true;
}

TEST(RehearsalInAWindow, AtAndFaketimeBothShowTheWindowsShowAtItsTime) {
  if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
  const bool with_faketime = access(faketime, X_OK) == 0;
  const std::string name = free_display(170);
  TemporaryFolder folder("msgshow-rehearsal");
  Child server({xvfb, name, "-screen", "0", "1400x600x24", "-nolisten", "tcp"}, {}, folder.path());
  ASSERT_TRUE(server.started());
  Display* display = nullptr;
  ASSERT_TRUE(within(10s, [&] { return (display = XOpenDisplay(name.c_str())) != nullptr; }));
  XSetErrorHandler(ignore_x_error);

  const std::filesystem::path at_folder = folder.path() / "at";
  const std::filesystem::path faked_folder = folder.path() / "faked";
  std::vector<std::unique_ptr<Child>> signs;
  for (const auto& sub : {at_folder, faked_folder}) std::filesystem::create_directory(sub);
  write_folder(at_folder);
  signs.push_back(
      sign({}, {"--quickshow", "--scale", "1", "--at", rehearsed_moment}, name, at_folder));
  if (with_faketime) {
    write_folder(faked_folder);
    signs.push_back(
        sign({faketime, rehearsed_moment}, {"--quickshow", "--scale", "1"}, name, faked_folder));
  }
  for (const auto& s : signs) ASSERT_TRUE(s->started());

  EXPECT_TRUE(within(10s, [&] { return all_windows_show(display, signs.size(), shown_green); }))
      << "the show before the window";
  EXPECT_TRUE(within(30s, [&] { return all_windows_show(display, signs.size(), shown_blue); }))
      << "the window's show";
  for (const auto& s : signs) EXPECT_TRUE(s->running());
  XCloseDisplay(display);
  if (!with_faketime) GTEST_SKIP() << "faketime is not installed: only --at was rehearsed";
}

}  // namespace
}  // namespace msgshow
