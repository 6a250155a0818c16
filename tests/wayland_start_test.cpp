// The real program started on a Wayland compositor that offers no seat
// (weston's headless backend: no keyboard, no pointer), as a sign with nothing
// plugged in is. The program's own Wayland window needs none; SDL's Wayland
// driver (--present renderer) would crash there, so for it the program uses X
// beside it when there is one, and otherwise says why in one line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/kiosk_test_support.h"
#include "tests/private_displays.h"
#include "tests/scenario.h"
#include "tests/temporary_folder.h"
#include "tests/x_windows.h"

namespace msgshow {
namespace {

using namespace std::chrono_literals;

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder with a quick show of one message.
void write_show(const std::filesystem::path& folder) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"config32.dat", config_file(1, 1, 15, 1, 1, "none")},
      {"fileco32.dat", kiosk_test::show_of({"SHOWN"})},
      {"SHOWN.M32", kiosk_test::message_in(kiosk_test::green)},
  };
  for (const auto& [file, bytes] : files) std::ofstream(folder / file, std::ios::binary) << bytes;
}

TEST(WaylandStart, WithoutASeatTheProgramsOwnWindowShows) {
  if (!installed("weston")) GTEST_SKIP() << "weston is not installed";
  WestonHeadless weston;
  ASSERT_TRUE(weston.ready()) << "weston's headless backend did not start";
  TemporaryFolder folder("msgshow-wayland-start");
  write_show(folder.path());
  std::vector<std::string> environment = weston.client_environment();
  environment.insert(environment.end(), {"DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
  const std::filesystem::path errors = folder.path() / "stderr.txt";
  Child program({MSGSHOW_BINARY, "--quickshow", "--fullscreen", "--verbose"}, environment,
                folder.path(), errors);
  EXPECT_FALSE(program.ended_within(2s))
      << "ended with status " << program.status() << ": " << file_text(errors);
  EXPECT_NE(file_text(errors).find("Wayland, the program's own window"), std::string::npos)
      << file_text(errors);
}

TEST(WaylandStart, WithoutASeatAndWithoutXSdlsWaylandDriverIsRefusedInOneLine) {
  if (!installed("weston")) GTEST_SKIP() << "weston is not installed";
  WestonHeadless weston;
  ASSERT_TRUE(weston.ready()) << "weston's headless backend did not start";
  TemporaryFolder folder("msgshow-wayland-start");
  write_show(folder.path());
  // As SDL would choose, and with SDL's Wayland driver asked for by name.
  for (const std::string driver : {"SDL_VIDEODRIVER=", "SDL_VIDEODRIVER=wayland"}) {
    std::vector<std::string> environment = weston.client_environment();
    environment.insert(environment.end(), {"DISPLAY=", driver, "SDL_AUDIODRIVER=dummy"});
    const std::filesystem::path errors = folder.path() / "stderr.txt";
    Child program({MSGSHOW_BINARY, "--quickshow", "--present", "renderer"}, environment,
                  folder.path(), errors);
    ASSERT_TRUE(program.ended_within(10s)) << driver << ": still running";
    ASSERT_TRUE(WIFEXITED(program.status()))
        << driver << ": killed by signal " << WTERMSIG(program.status());
    EXPECT_EQ(WEXITSTATUS(program.status()), 1) << driver;
    const std::string said = file_text(errors);
    EXPECT_NE(said.find("the Wayland compositor offers no seat"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  EXPECT_TRUE(weston.process().running());
}

TEST(WaylandStart, WithoutASeatSdlsWaylandDriverGivesWayToXWhereDisplayIsSet) {
  if (!installed("weston") || !installed("Xvfb")) GTEST_SKIP() << "weston or Xvfb is missing";
  WestonHeadless weston;
  ASSERT_TRUE(weston.ready()) << "weston's headless backend did not start";
  TemporaryFolder folder("msgshow-wayland-start");
  write_show(folder.path());
  const XServer x(first_test_display, last_test_display, folder.path());
  ASSERT_FALSE(x.name().empty()) << "no X server would start";
  Display* display = nullptr;
  ASSERT_TRUE(within(10s, [&] { return (display = XOpenDisplay(x.name().c_str())) != nullptr; }));
  // A window not yet mapped refuses to be read; that is "not shown yet", not the test's end.
  XSetErrorHandler(ignore_x_error);

  std::vector<std::string> environment = weston.client_environment();
  environment.insert(environment.end(), {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=",
                                         "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"});
  Child program({MSGSHOW_BINARY, "--quickshow", "--verbose", "--present", "renderer"}, environment,
                folder.path(), folder.path() / "stderr.txt");
  constexpr unsigned long shown_green = 0x00AA00;
  EXPECT_TRUE(within(10s, [&] {
    const std::vector<Window> windows = program_windows(display);
    return windows.size() == 1 && middle_colour(display, windows[0]) == shown_green;
  })) << "no window on X showing the show";
  EXPECT_TRUE(program.running());
  const std::string said = file_text(folder.path() / "stderr.txt");
  EXPECT_NE(said.find("x11"), std::string::npos) << said;
  XCloseDisplay(display);
}

}  // namespace
}  // namespace msgshow
