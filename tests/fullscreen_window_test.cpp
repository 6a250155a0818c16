// The real program started full screen on a private X server, without a
// window manager and with one: its window covers the screen from its first
// frame, Alt+Enter gives a window of the picture's size and back, and a show
// guarded by a password keeps the full screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/child_process.h"
#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"

// Last: Xlib's macros (None, Bool, Status) would change what the headers above say.
#include "tests/x_windows.h"
// After Xlib.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

namespace msgshow {
namespace {

using namespace std::chrono_literals;

constexpr const char* xvfb = "/usr/bin/Xvfb";
constexpr const char* window_manager = "/usr/bin/openbox";
// Larger than the 640 by 480 picture but less than twice its size, so the picture fits once and a
// window can be told from the full screen.
constexpr int screen_width_pixels = 800;
constexpr int screen_height_pixels = 600;

// The viewable window named "msgshow" anywhere below `window`, or 0.
Window program_window(Display* display, Window window) {
  // Searches depth first, because a window manager may put the program's window inside a frame of
  // its own, below the root's direct children.
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    const bool ours = std::string(name) == "msgshow";
    XFree(name);
    XWindowAttributes attributes;
    // IsViewable requires the window and its ancestors to be mapped, so a window that is created
    // but not yet shown does not count.
    if (ours && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable) {
      return window;
    }
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // A window can vanish between being listed and being queried; that branch then simply holds no
  // match.
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    found = program_window(display, children[i]);
  }
  // Xlib allocates the list of children, so it is freed whether or not a match was found; it is
  // null for a window without children.
  if (children != nullptr) XFree(children);
  return found;
}

struct Placement {
  int x, y, width, height;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// Where the program's window lies on the screen, if it is shown.
std::optional<Placement> program_placement(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Window window = program_window(display, root);
  XWindowAttributes attributes;
  if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  // The position in the attributes is relative to the parent, which may be a manager's frame.
  // Translating the window's own corner (0, 0) to the root gives its place on the screen.
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return std::nullopt;
  return Placement{x, y, attributes.width, attributes.height};
}

// Whether the window manager has the program's window full screen.
bool marked_fullscreen(Display* display) {
  const Window window = program_window(display, DefaultRootWindow(display));
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  // The window is tested first so that no request is made for window 0. A missing property still
  // returns Success, with a count of 0, and so ends as false below.
  if (window == 0 || XGetWindowProperty(display, window, state, 0, 16, False, XA_ATOM, &type,
                                        &format, &count, &left, &value) != Success) {
    return false;
  }
  bool found = false;
  for (unsigned long i = 0; i < count && value != nullptr; ++i) {
    // Xlib hands over 32-bit property items as an array of long, which has the size of Atom, so
    // the bytes can be read as atoms.
    found = found || reinterpret_cast<Atom*>(value)[i] == fullscreen;
  }
  if (value != nullptr) XFree(value);
  return found;
}

// A window manager that follows the EWMH convention sets this property on the root window. Waiting
// for it keeps the program from starting before the manager is at work.
bool manager_announced(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &left, &value) == Success &&
      count == 1;
  if (value != nullptr) XFree(value);
  return found;
}

// Whether the program's window has the keyboard, so that keys pressed now reach it.
bool program_focused(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window window = program_window(display, DefaultRootWindow(display));
  return window != 0 && focus == window;
}

// Alt goes down first and comes up last, so Enter is pressed while Alt is held. The events go to
// whichever window has the focus, so callers wait for program_focused first.
void press_alt_enter(Display* display) {
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode enter = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, alt, True, 0);
  XTestFakeKeyEvent(display, enter, True, 0);
  XTestFakeKeyEvent(display, enter, False, 0);
  XTestFakeKeyEvent(display, alt, False, 0);
  // Sends the queued requests and waits until the server has handled them.
  XSync(display, False);
}

// A private X server of 800 by 600, with a window manager or without.
class PrivateServer {
 public:
  PrivateServer(bool managed, const std::filesystem::path& folder) {
    // Tests running side by side may try the same number; the server whose
    // process the display's lock file names is this one's.
    for (int number = 133; !display_ && number < 1000; ++number) {
      // An existing socket means the number is taken, so no server is started for it.
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
      name_ = ":" + std::to_string(number);
      const std::string size =
          std::to_string(screen_width_pixels) + "x" + std::to_string(screen_height_pixels) + "x24";
      // On a later round this replaces the Child of the number that failed.
      server_.emplace(
          std::vector<std::string>{xvfb, name_, "-screen", "0", size, "-nolisten", "tcp"},
          std::vector<std::string>{}, folder);
      server_->end_gently();
      // Reads the lock file anew at each call. While the file is missing, pid stays 0 and the
      // answer is false.
      const auto ours = [&] {
        long pid = 0;
        std::ifstream("/tmp/.X" + std::to_string(number) + "-lock") >> pid;
        return pid == server_->pid();
      };
      // The wait ends early when the server exits, as it does when another one holds the number.
      // Only a lock file naming this process lets the loop go on to connect; otherwise the next
      // number is tried.
      if (!within(10s, [&] { return ours() || !server_->running(); }) || !ours()) continue;
      // The lock file can exist before the server accepts connections, so opening is retried. A
      // success sets display_, which also ends the loop.
      within(10s, [&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; });
    }
    if (display_ == nullptr) return;
    if (managed) {
      manager_.emplace(std::vector<std::string>{window_manager},
                       std::vector<std::string>{"DISPLAY=" + name_}, folder);
      manager_->end_gently();
      // Returning here leaves ready_ false, which the tests assert on.
      if (!within(10s, [&] { return manager_announced(display_); })) return;
    }
    ready_ = true;
  }
  // The connection is closed while the server is still held. The members go afterwards in reverse
  // order of declaration, manager_ before server_.
  ~PrivateServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  bool ready() const { return ready_; }
  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::optional<Child> server_;
  std::optional<Child> manager_;
  Display* display_ = nullptr;
  bool ready_ = false;
};

constexpr Placement whole_screen{0, 0, screen_width_pixels, screen_height_pixels};

// The parameter says whether a window manager runs.
class FullScreen : public testing::TestWithParam<bool> {};

TEST_P(FullScreen, CoversTheScreenAndAltEnterSwitchesToAWindowAndBack) {
  const bool managed = GetParam();
  if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
  if (managed && access(window_manager, X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
  TemporaryFolder folder("msgshow-full-screen");
  std::ofstream(folder.path() / "config32.dat", std::ios::binary)
      << config_file(1, 1, 15, 1, 1, "none");
  PrivateServer screen(managed, folder.path());
  ASSERT_TRUE(screen.ready());
  // Xlib's default handler ends the process on a protocol error, which a window vanishing between
  // two queries would raise.
  XSetErrorHandler(ignore_x_error);
  Display* display = screen.display();

  Child program({MSGSHOW_BINARY, "--fullscreen"},
                {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"},
                folder.path());
  ASSERT_TRUE(program.started());
  // An empty placement never equals whole_screen, so a missing window counts as not covering.
  const auto covers = [&] { return program_placement(display) == whole_screen; };
  ASSERT_TRUE(within(10s, covers)) << "no window over the whole screen";
  ASSERT_TRUE(within(10s, [&] { return program_focused(display); }));
  if (managed) {
    EXPECT_TRUE(within(5s, [&] { return marked_fullscreen(display); }));
  }

  // The window of the picture's size (the screen holds it once), in the middle.
  press_alt_enter(display);
  // Centred: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  const Placement windowed{(screen_width_pixels - 640) / 2, (screen_height_pixels - 480) / 2, 640,
                           480};
  // Only the size is awaited, since with a manager the position is the manager's affair; the exact
  // place is checked below without one.
  EXPECT_TRUE(within(5s, [&] {
    const std::optional<Placement> p = program_placement(display);
    return p && p->width == windowed.width && p->height == windowed.height;
  })) << "no window of 640 by 480 after Alt+Enter";
  if (managed) {
    EXPECT_FALSE(marked_fullscreen(display));
  } else {
    EXPECT_EQ(program_placement(display), windowed);
  }

  press_alt_enter(display);
  EXPECT_TRUE(within(5s, covers)) << "not back to the whole screen after Alt+Enter";
  EXPECT_TRUE(program.running());
}

TEST_P(FullScreen, AShowGuardedByAPasswordKeepsIt) {
  const bool managed = GetParam();
  if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
  if (managed && access(window_manager, X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
  TemporaryFolder folder("msgshow-full-screen");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"config32.dat", config_file(1, 1, 15, 1, 1, "SECRET")},
      {"fileco32.dat", kiosk_test::show_of({"SHOWN"})},
      {"SHOWN.M32", kiosk_test::message_in(kiosk_test::green)},
  };
  for (const auto& [file, bytes] : files)
    std::ofstream(folder.path() / file, std::ios::binary) << bytes;
  PrivateServer screen(managed, folder.path());
  ASSERT_TRUE(screen.ready());
  XSetErrorHandler(ignore_x_error);
  Display* display = screen.display();

  Child program({MSGSHOW_BINARY, "--fullscreen", "--quickshow"},
                {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"},
                folder.path());
  ASSERT_TRUE(program.started());
  // Alt+Enter once the show runs: its message shows.
  constexpr unsigned long shown_green = 0x00AA00;
  // The message's colour in the middle of the window proves that the show is running. Pressing
  // Alt+Enter earlier would not test the guarded show.
  ASSERT_TRUE(within(20s, [&] {
    return middle_colour(display, program_window(display, DefaultRootWindow(display))) ==
           shown_green;
  })) << "the show's message never showed";
  ASSERT_TRUE(within(10s, [&] { return program_placement(display) == whole_screen; }));
  ASSERT_TRUE(within(10s, [&] { return program_focused(display); }));
  press_alt_enter(display);
  // Time for the window to change, had it been let.
  std::this_thread::sleep_for(500ms);
  // A window that had vanished would fail here too, as an empty placement is not equal to the
  // whole screen.
  EXPECT_EQ(program_placement(display), whole_screen);
  EXPECT_TRUE(program.running());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, FullScreen, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Becomes the end of each test's name; GoogleTest takes only letters,
                           // digits and underscores there.
                           return info.param ? "WindowManager" : "NoWindowManager";
                         });

}  // namespace
}  // namespace msgshow
