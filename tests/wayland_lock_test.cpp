// A guarded show under a Wayland compositor (weston's headless backend with
// the tests' module, which gives it a keyboard, the close request and
// screenshots): the close request opens the password gate, the full screen
// holds, and a compositor that goes away ends the program with
// status 1 rather than leaving it hanging.

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/kiosk_test_support.h"
#include "tests/private_displays.h"
#include "tests/screen_shots.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t shown_green = 0x00AA00;
constexpr uint32_t gate_text = 0x55FFFF;  // "ENTER PASSWORD", colour 11

// A show of one green message, guarded by `password` unless it is "none".
void write_show(const std::filesystem::path& folder, const std::string& password) {
  std::ofstream(folder / "config32.dat", std::ios::binary) << config_file(1, 1, 15, 1, 1, password);
  std::ofstream(folder / "fileco32.dat", std::ios::binary) << kiosk_test::show_of({"GREEN"});
  std::ofstream(folder / "GREEN.M32", std::ios::binary)
      << kiosk_test::message_in(kiosk_test::green);
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's --quickshow, full screen, on the compositor.
struct ShowUnder {
  ShowUnder(const WestonHeadless& weston, const std::string& password)
      : folder("msgshow-wayland-lock") {
    write_show(folder.path(), password);
    std::vector<std::string> environment = weston.client_environment();
    environment.insert(environment.end(),
                       {"DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
    program.emplace(std::vector<std::string>{MSGSHOW_BINARY, "--quickshow", "--fullscreen"},
                    environment, folder.path(), folder.path() / "stderr.txt");
  }
  std::string errors() const { return file_text(folder.path() / "stderr.txt"); }

  TemporaryFolder folder;
  std::optional<Child> program;
};

// Waits for a shot of the compositor's screen that `holds`.
template <typename Holds>
std::optional<ScreenShot> shot_where(const WestonHeadless& weston, Holds holds) {
  std::optional<ScreenShot> found;
  within(5s, [&] {
    std::optional<ScreenShot> shot = weston.shot();
    if (shot && holds(*shot)) found = std::move(shot);
    return found.has_value();
  });
  return found;
}

bool needs_skipping() {
  return !installed("weston") || !WestonHeadless::test_seat_built();
}

TEST(WaylandLock, TheCloseRequestOpensThePasswordGateOfAGuardedShow) {
  if (needs_skipping()) GTEST_SKIP() << "weston or libweston's headers are not installed";
  WestonHeadless weston(true);
  ASSERT_TRUE(weston.ready());
  ShowUnder show(weston, "SECRET");
  const auto showing = [](const ScreenShot& s) {
    return pixels_of_colour(s, shown_green) > 0 && pixels_of_colour(s, gate_text) == 0;
  };
  const std::optional<ScreenShot> before = shot_where(weston, showing);
  ASSERT_TRUE(before) << "the show did not appear: " << show.errors();

  weston.command("close");
  const auto gate_open = [](const ScreenShot& s) { return pixels_of_colour(s, gate_text) > 0; };
  ASSERT_TRUE(shot_where(weston, gate_open)) << "no password gate after the close request";
  EXPECT_TRUE(show.program->running());

  // A wrong password closes the gate and the show goes on as it was.
  weston.type(KEY_X);
  weston.type(KEY_ENTER);
  EXPECT_TRUE(shot_where(weston, [&](const ScreenShot& s) { return s == *before; }))
      << "the show did not come back after a wrong password";
  EXPECT_TRUE(show.program->running());

  // The right one ends it: the show's summary follows.
  weston.command("close");
  ASSERT_TRUE(shot_where(weston, gate_open));
  for (int key : {KEY_S, KEY_E, KEY_C, KEY_R, KEY_E, KEY_T, KEY_ENTER}) weston.type(key);
  EXPECT_TRUE(shot_where(weston, [&](const ScreenShot& s) {
    return pixels_of_colour(s, shown_green) == 0;
  })) << "the right password did not end the show";
  EXPECT_TRUE(show.program->running());
}

// Alt+Enter, or the compositor taking the window out of full screen: a
// guarded show keeps (or asks again for) its full screen.
TEST(WaylandLock, FullScreenIsLeftOnlyWhereNoPasswordGuardsTheShow) {
  if (needs_skipping()) GTEST_SKIP() << "weston or libweston's headers are not installed";
  enum class Way { alt_enter, compositor };
  struct Case {
    std::string password;
    Way way;
    bool stays_fullscreen;
  };
  const Case cases[] = {
      {"SECRET", Way::alt_enter, true},
      {"none", Way::alt_enter, false},
      {"SECRET", Way::compositor, true},
      {"none", Way::compositor, false},
  };
  for (const Case& c : cases) {
    const std::string named =
        c.password + (c.way == Way::alt_enter ? ", Alt+Enter" : ", the compositor");
    // The desktop shell, which lets a window leave full screen (the kiosk shell never does).
    WestonHeadless weston(true, "desktop-shell.so");
    ASSERT_TRUE(weston.ready());
    ShowUnder show(weston, c.password);
    ASSERT_TRUE(shot_where(weston, [](const ScreenShot& s) {
      return pixels_of_colour(s, shown_green) > 0;
    })) << show.errors();
    ASSERT_EQ(weston.fullscreen(), true) << named;
    if (c.way == Way::alt_enter) {
      weston.type(KEY_ENTER, {KEY_LEFTALT});
    } else {
      weston.command("unfullscreen");
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(weston.fullscreen(), c.stays_fullscreen) << named;
    EXPECT_TRUE(show.program->running()) << named;
  }
}

TEST(WaylandLock, ACompositorThatGoesAwayEndsTheProgramWithStatusOne) {
  if (!installed("weston")) GTEST_SKIP() << "weston is not installed";
  for (int signal : {SIGKILL, SIGTERM}) {
    WestonHeadless weston;
    ASSERT_TRUE(weston.ready());
    ShowUnder show(weston, "SECRET");
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(show.program->running()) << show.errors();
    weston.process().signal(signal);
    ASSERT_TRUE(show.program->ended_within(5s)) << "signal " << signal << ": still running";
    ASSERT_TRUE(WIFEXITED(show.program->status())) << "signal " << signal;
    EXPECT_EQ(WEXITSTATUS(show.program->status()), 1) << "signal " << signal;
    EXPECT_NE(show.errors().find("the Wayland compositor closed the connection"), std::string::npos)
        << show.errors();
  }
}

}  // namespace
}  // namespace msgshow
