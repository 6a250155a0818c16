// The real program on a private X server whose window another client
// destroys, as a window manager's kill or `xdotool windowclose` does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/kiosk_test_support.h"
#include "tests/private_displays.h"
#include "tests/temporary_folder.h"
#include "tests/x_windows.h"

namespace msgshow {
namespace {

using namespace std::chrono_literals;
using kiosk_test::green;
using kiosk_test::message_in;
using kiosk_test::show_of;

// Two rounds find the show's window, destroy it from this second client connection and check that
// the program survives. A last wait proves that the second loss was replaced too.
TEST(WindowLoss, AShowWhoseWindowIsDestroyedGoesOnInANewWindow) {
  if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TemporaryFolder folder("msgshow-window-loss");
  const XServer server(first_test_display, last_test_display, folder.path());
  ASSERT_FALSE(server.name().empty()) << "no X server would start";
  const std::string& name = server.name();
  Display* display = nullptr;
  // A failed open returns null, so the call is repeated for up to ten seconds while the server
  // comes up.
  ASSERT_TRUE(within(10s, [&] { return (display = XOpenDisplay(name.c_str())) != nullptr; }));
  // A window can vanish between being listed and being read. Xlib's default handler would end the
  // test process on that error.
  XSetErrorHandler(ignore_x_error);

  const std::vector<std::pair<std::string, std::string>> files = {
      {"config32.dat", config_file(1, 1, 15, 1, 1, "SECRET")},
      {"fileco32.dat", show_of({"SHOWN"})},
      {"SHOWN.M32", message_in(green)},
  };
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // program starts.
  for (const auto& [file, bytes] : files)
    std::ofstream(folder.path() / file, std::ios::binary) << bytes;
  Child program({MSGSHOW_BINARY, "--quickshow"},
                {"DISPLAY=" + name, "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"},
                folder.path());
  ASSERT_TRUE(program.started());

  constexpr unsigned long shown_green = 0x00AA00;
  Window window = 0;
  // Twice, so the new window is watched as the first was.
  for (int round = 0; round < 2; ++round) {
    // Zero in the first round, which no window has as its id, so any single window passes. In the
    // second round the id just destroyed is turned down.
    const Window before = window;
    ASSERT_TRUE(within(10s,
                       [&] {
                         const std::vector<Window> windows = program_windows(display);
                         if (windows.size() != 1 || windows[0] == before) return false;
                         window = windows[0];
                         return middle_colour(display, window) == shown_green;
                       }))
        << "round " << round << ": no new window showing the show";
    XDestroyWindow(display, window);
    // XDestroyWindow only queues the request; XSync sends it and waits until the server has
    // handled it.
    XSync(display, False);
    // Gives the program time to meet the loss, or else the check below could pass before it had
    // reacted.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(program.running())
        << "round " << round << ": ended with status " << WEXITSTATUS(program.status());
  }
  // Here window still holds the id destroyed in round two, so only a third window satisfies this.
  ASSERT_TRUE(within(10s, [&] {
    const std::vector<Window> windows = program_windows(display);
    return windows.size() == 1 && windows[0] != window &&
           middle_colour(display, windows[0]) == shown_green;
  }));
  EXPECT_TRUE(program.running());
  XCloseDisplay(display);
}

}  // namespace
}  // namespace msgshow
