#pragma once

// Display servers of a test's own: an X server (Xvfb) on a display number of
// a given range, and headless Wayland compositors (weston, cage) on sockets
// named msgshow-wl-*, each in a runtime folder of its own.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/screen_shots.h"
#include "tests/temporary_folder.h"

namespace msgshow {

// The X display numbers the tests start their X servers on.
inline constexpr int first_test_display = 140;
inline constexpr int last_test_display = 149;

// Whether an executable of that name is on the PATH.
inline bool installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::filesystem::path folder(std::string(rest.substr(0, colon)));
    if (access((folder / program).c_str(), X_OK) == 0) return true;
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return false;
}

// The process id written in an X server's lock file, or 0.
inline pid_t x_lock_owner(int number) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = 0;
  return lock >> pid ? static_cast<pid_t>(pid) : 0;
}

// Xvfb on the first free display of `first` to `last` (a lock left by a
// server that is gone counts as free: Xvfb takes it over); name() is empty
// when none would start.
class XServer {
 public:
  XServer(int first, int last, const std::filesystem::path& folder,
          const std::string& screen = "800x600x24") {
    for (int number = first; number <= last && name_.empty(); ++number) {
      const pid_t owner = x_lock_owner(number);
      if (owner != 0 && kill(owner, 0) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      auto server = std::make_unique<Child>(
          std::vector<std::string>{"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"},
          std::vector<std::string>{}, folder, folder / ("xvfb" + std::to_string(number) + ".log"));
      server->end_gently();
      // Ready once its lock names it; it ends at once where another took the display.
      if (within(std::chrono::seconds(10),
                 [&] { return !server->running() || x_lock_owner(number) == server->pid(); }) &&
          server->running()) {
        name_ = name;
        server_ = std::move(server);
      }
    }
  }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

// weston's headless backend with the pixman renderer and a 1280 by 720
// output, which offers no seat; `shell` is one of weston's shells
// (kiosk-shell.so, desktop-shell.so). With `test_seat` (where the tests'
// weston module was built) it gets the module's seat, whose keys the test
// presses, and its screenshots and close requests.
class WestonHeadless {
 public:
  explicit WestonHeadless(bool test_seat = false, const std::string& shell = "kiosk-shell.so")
      : runtime_("msgshow-wl-runtime"),
        socket_("msgshow-wl-" + std::to_string(getpid()) + "-weston") {
    std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all);
    std::vector<std::string> arguments = {"weston",           "--backend=headless-backend.so",
                                          "--use-pixman",     "--socket=" + socket_,
                                          "--shell=" + shell, "--width=1280",
                                          "--height=720",     "--idle-time=0"};
    std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + runtime_.path().string(),
                                            "WAYLAND_DISPLAY=", "DISPLAY="};
#ifdef MSGSHOW_WESTON_TEST_SEAT
    if (test_seat) {
      control_ = runtime_.path() / "control";
      if (mkfifo(control_.c_str(), 0600) != 0) return;
      arguments.push_back(std::string("--modules=") + MSGSHOW_WESTON_TEST_SEAT);
      environment.push_back("MSGSHOW_WESTON_CONTROL=" + control_.string());
      environment.push_back("MSGSHOW_WESTON_STATE=" + (runtime_.path() / "state").string());
    }
#else
    if (test_seat) return;
#endif
    weston_.emplace(arguments, environment, runtime_.path(), runtime_.path() / "weston.log");
    weston_->end_gently();
    ready_ =
        within(std::chrono::seconds(10),
               [&] {
                 return !weston_->running() || std::filesystem::exists(runtime_.path() / socket_);
               }) &&
        weston_->running();
  }
  // Whether the tests' weston module was built (libweston's headers were installed).
  static bool test_seat_built() {
#ifdef MSGSHOW_WESTON_TEST_SEAT
    return true;
#else
    return false;
#endif
  }
  bool ready() const {
    return ready_;
  }
  // The environment a client of it needs.
  std::vector<std::string> client_environment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.path().string(), "WAYLAND_DISPLAY=" + socket_};
  }
  Child& process() {
    return *weston_;
  }

  // A line for the test module (see tests/weston/test_seat.c).
  void command(const std::string& line) const {
    std::ofstream(control_, std::ios::app) << line << '\n' << std::flush;
  }
  // Presses and releases a key by its evdev code, with the modifiers held.
  void type(int code, std::vector<int> held = {}) const {
    for (int modifier : held) command("press " + std::to_string(modifier));
    command("press " + std::to_string(code));
    command("release " + std::to_string(code));
    for (int modifier : held) command("release " + std::to_string(modifier));
  }
  // The output as weston shows it.
  std::optional<ScreenShot> shot() const {
    const std::filesystem::path path = runtime_.path() / "shot.ppm";
    std::filesystem::remove(path);
    command("shot " + path.string());
    std::optional<ScreenShot> taken;
    within(std::chrono::seconds(2), [&] { return (taken = read_ppm_shot(path)).has_value(); });
    return taken;
  }
  // Whether the first toplevel is full screen, as weston has it.
  std::optional<bool> fullscreen() const {
    const std::filesystem::path path = runtime_.path() / "state";
    std::filesystem::remove(path);
    command("state");
    std::optional<bool> state;
    within(std::chrono::seconds(2), [&] {
      std::ifstream in(path);
      std::string word;
      int value = -1;
      if (in >> word >> value && value >= 0) state = value == 1;
      return state.has_value();
    });
    return state;
  }

 private:
  TemporaryFolder runtime_;
  std::string socket_;
  std::filesystem::path control_;
  std::optional<Child> weston_;
  bool ready_ = false;
};

// A headless cage (wlroots' headless backend and pixman renderer, a 1280 by
// 720 output) running one command as its client, through tests/cage_session:
// as nobody when the test runs as root, in a /tmp and network of its own.
// skipped() says why where it cannot run.
class CageHeadless {
 public:
  CageHeadless(const std::vector<std::string>& command, const std::filesystem::path& work_files)
      : folder_("msgshow-wl-cage", "/var/tmp") {
    // As root the session runs as nobody, which must reach the command.
    if (geteuid() == 0 && !command.empty()) {
      Child reach({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sh", "-c",
                   "for f; do test -r \"$f\" || exit 1; done", "reach", MSGSHOW_BINARY,
                   MSGSHOW_TEST_DATA_DIR},
                  {}, folder_.path());
      if (!reach.ended_within(std::chrono::seconds(10)) || reach.status() != 0) {
        skipped_ = "the user nobody cannot reach the build (" + std::string(MSGSHOW_BINARY) +
                   "): a folder on its path is closed to other users";
        return;
      }
    }
    std::vector<std::string> arguments = {std::string(MSGSHOW_SOURCE_DIR) + "/tests/cage_session",
                                          folder_.path().string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::filesystem::create_directories(work());
    for (const auto& entry : std::filesystem::directory_iterator(work_files))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), work() / entry.path().filename());
    session_.emplace(arguments, std::vector<std::string>{}, folder_.path(), log());
    ready_ = within(std::chrono::seconds(10),
                    [&] {
                      return !session_->running() ||
                             std::filesystem::exists(runtime() / "msgshow-wl-cage");
                    }) &&
             session_->running();
    if (!ready_ && !session_->running() && WIFEXITED(session_->status()) &&
        WEXITSTATUS(session_->status()) == 77)
      skipped_ = log_text();
  }
  bool ready() const { return ready_; }
  // Why cage cannot run here, or empty.
  const std::string& skipped() const { return skipped_; }
  // The command's working folder, where the work files were copied.
  std::filesystem::path work() const { return folder_.path() / "work"; }
  std::filesystem::path log() const { return folder_.path() / "session.log"; }
  std::string log_text() const {
    std::ifstream in(log());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  Child& session() { return *session_; }
  // The output as cage shows it, taken by grim.
  std::optional<ScreenShot> shot() const {
    const std::filesystem::path path = folder_.path() / "shot.png";
    std::filesystem::remove(path);
    Child grim({"grim", path.string()},
               {"XDG_RUNTIME_DIR=" + runtime().string(), "WAYLAND_DISPLAY=msgshow-wl-cage"},
               folder_.path());
    if (!grim.ended_within(std::chrono::seconds(5))) return std::nullopt;
    return read_png_shot(path);
  }

 private:
  std::filesystem::path runtime() const { return folder_.path() / "runtime"; }

  TemporaryFolder folder_;
  std::optional<Child> session_;
  bool ready_ = false;
  std::string skipped_;
};

}  // namespace msgshow
