// The real program under Wayland compositors run headless, its screen taken
// from outside (grim for cage, the test module for weston) and compared with
// the picture the program shows on an X server of the same size.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/kiosk_test_support.h"
#include "tests/private_displays.h"
#include "tests/screen_shots.h"
#include "tests/temporary_folder.h"
#include "tests/x_windows.h"

namespace msgshow {
namespace {

using namespace std::chrono_literals;

// The background that message_text asks for. still_shot looks for it to tell the drawn message
// from a screen that is still empty.
constexpr uint32_t shown_blue = 0x0000AA;
// The pause of 60 seconds is longer than the 10 that still_shot waits, so the picture stays put
// while shots are compared.
constexpr const char* message_text =
    "msgshow message  FONT: HELV\n"
    "MASTER: Center White on Blue 100% Normal Underline-Off\n"
    "Center-Top Yellow on Blue 100% Double Underline-Off | Now serving\n"
    "Center White on Blue 100% Double Underline-On | 42\n"
    "PAUSE 60 SECONDS\n";

// A folder with a show of one message that holds still once drawn.
void write_still_show(const std::filesystem::path& folder, const std::string& password = "none") {
  std::ofstream(folder / "config32.dat", std::ios::binary) << config_file(1, 1, 15, 1, 1, password);
  std::ofstream(folder / "fileco32.dat", std::ios::binary) << kiosk_test::show_of({"HELLO"});
  std::ofstream(folder / "hello.txt") << message_text;
  // The program itself turns the text into HELLO.M32, the message that the show names. It runs
  // with `folder` as its working directory, so the bare names resolve there, and it must have
  // ended before its status is read.
  Child compose({MSGSHOW_BINARY, "compose", "HELLO.M32", "hello.txt"}, {}, folder);
  ASSERT_TRUE(compose.ended_within(10s));
  ASSERT_EQ(compose.status(), 0);
}

// The shot once the show is drawn and holds still: blue shows and two shots
// a moment apart agree.
template <typename Take>
std::optional<ScreenShot> still_shot(Take take) {
  std::optional<ScreenShot> last;
  std::optional<ScreenShot> still;
  // Each round compares a new shot with the one before. A take that fails is stored in `last` as
  // well, so the comparison starts afresh after it. When the time runs out, `still` stays empty
  // and the caller gets no shot.
  within(10s, [&] {
    std::optional<ScreenShot> now = take();
    if (now && last && *now == *last && pixels_of_colour(*now, shown_blue) > 0) still = now;
    last = std::move(now);
    // Without the gap, two shots could fall within the same moment of drawing and agree on a
    // half-finished picture.
    std::this_thread::sleep_for(200ms);
    return still.has_value();
  });
  return still;
}

// The program's picture on an Xvfb of 1280 by 720, full screen, with `options`.
std::optional<ScreenShot> x_picture(const std::filesystem::path& folder,
                                    const std::vector<std::string>& options) {
  // The size must equal that of the compositor's screen, since the shots are later compared pixel
  // by pixel.
  const XServer x(first_test_display, last_test_display, folder, "1280x720x24");
  if (x.name().empty()) return std::nullopt;
  Display* display = nullptr;
  // A server just started may not take connections yet, so opening the display is tried again
  // until it works or 10 seconds pass.
  if (!within(10s, [&] { return (display = XOpenDisplay(x.name().c_str())) != nullptr; }))
    return std::nullopt;
  // Xlib's default handler ends the process on a protocol error, which would take the whole test
  // run with it.
  XSetErrorHandler(ignore_x_error);
  std::vector<std::string> arguments = {MSGSHOW_BINARY, "--quickshow", "--fullscreen", "--present",
                                        "surface"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  Child program(
      arguments,
      {"DISPLAY=" + x.name(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"},
      folder, folder / "x-stderr.txt");
  std::optional<ScreenShot> shot =
      still_shot([&] { return std::optional<ScreenShot>(x_root_shot<ScreenShot>(display)); });
  // Closed by hand while `x` still exists. On return, `program` is destroyed before `x`, as locals
  // go in reverse order of their declaration.
  XCloseDisplay(display);
  return shot;
}

// Options of the picture's size and turn, each shown as on X.
const std::vector<std::vector<std::string>> picture_options = {
    {},
    {"--rotate", "90"},
    {"--scale-mode", "whole"},
};

TEST(WaylandShow, CageShowsThePictureThatXShowsOfTheSameScreen) {
  for (const char* needed : {"cage", "grim", "Xvfb"})
    if (!installed(needed)) GTEST_SKIP() << needed << " is not installed";
  for (const std::vector<std::string>& options : picture_options) {
    // Reading options[1] relies on each non-empty entry of picture_options being a pair of an
    // option and its value.
    const std::string named = options.empty() ? "no options" : options[0] + " " + options[1];
    TemporaryFolder folder("msgshow-wayland-show");
    write_still_show(folder.path());
    // Cage starts the program itself, so the test passes a command line instead of creating a
    // Child, and `env` sets the audio driver for it.
    std::vector<std::string> command = {"env",         "SDL_AUDIODRIVER=dummy", MSGSHOW_BINARY,
                                        "--quickshow", "--fullscreen",          "--verbose"};
    command.insert(command.end(), options.begin(), options.end());
    CageHeadless cage(command, folder.path());
    // Asked before ready(), so that a machine where cage cannot run skips the test instead of
    // failing it.
    if (!cage.skipped().empty()) GTEST_SKIP() << "cage cannot run here: " << cage.skipped();
    ASSERT_TRUE(cage.ready()) << cage.log_text();
    const std::optional<ScreenShot> under_cage = still_shot([&] { return cage.shot(); });
    ASSERT_TRUE(under_cage) << named << ": no still picture under cage\n" << cage.log_text();
    // A matching picture alone would not tell which window system drew it; the log printed under
    // --verbose does.
    EXPECT_NE(cage.log_text().find("Wayland, the program's own window"), std::string::npos)
        << cage.log_text();
    // The same folder serves both runs, so they read the same settings and message and only the
    // display differs.
    const std::optional<ScreenShot> under_x = x_picture(folder.path(), options);
    ASSERT_TRUE(under_x) << named << ": no still picture under X";
    EXPECT_EQ(differing_pixels(*under_cage, *under_x), 0u) << named;
  }
}

TEST(WaylandShow, WestonsKioskShellShowsThePictureThatXShows) {
  if (!installed("weston") || !installed("Xvfb")) GTEST_SKIP() << "weston or Xvfb is missing";
  // The shots under weston come from the test module, so without it there is nothing to compare.
  if (!WestonHeadless::test_seat_built()) GTEST_SKIP() << "libweston's headers are not installed";
  WestonHeadless weston(true);
  ASSERT_TRUE(weston.ready());
  TemporaryFolder folder("msgshow-wayland-show");
  write_still_show(folder.path());
  std::vector<std::string> environment = weston.client_environment();
  environment.insert(environment.end(), {"DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
  // Here the program is a client that the test starts, and weston.client_environment() tells it
  // which compositor to join.
  Child program({MSGSHOW_BINARY, "--quickshow", "--fullscreen"}, environment, folder.path(),
                folder.path() / "stderr.txt");
  const std::optional<ScreenShot> under_weston = still_shot([&] { return weston.shot(); });
  ASSERT_TRUE(under_weston) << "no still picture under weston";
  const std::optional<ScreenShot> under_x = x_picture(folder.path(), {});
  ASSERT_TRUE(under_x) << "no still picture under X";
  // No tolerance: a single pixel that differs, at an edge or in the lettering, fails the test.
  EXPECT_EQ(differing_pixels(*under_weston, *under_x), 0u);
}

}  // namespace
}  // namespace msgshow
