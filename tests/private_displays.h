#pragma once

// Display servers of a test's own: an X server (Xvfb) on a display number of
// a given range, and headless Wayland compositors (weston, cage) on sockets
// named msgshow-wl-*, each in a runtime folder of its own.

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/child_process.h"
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

// weston's headless backend, which offers no seat; `shell` is one of weston's
// shells (kiosk-shell.so, desktop-shell.so).
class WestonHeadless {
 public:
  explicit WestonHeadless(const std::string& shell = "kiosk-shell.so")
      : runtime_("msgshow-wl-runtime"),
        socket_("msgshow-wl-" + std::to_string(getpid()) + "-weston") {
    std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all);
    weston_.emplace(std::vector<std::string>{"weston", "--backend=headless-backend.so",
                                             "--socket=" + socket_, "--shell=" + shell,
                                             "--width=1024", "--height=768", "--idle-time=0"},
                    std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_.path().string(),
                                             "WAYLAND_DISPLAY=", "DISPLAY="},
                    runtime_.path(), runtime_.path() / "weston.log");
    weston_->end_gently();
    ready_ =
        within(std::chrono::seconds(10),
               [&] {
                 return !weston_->running() || std::filesystem::exists(runtime_.path() / socket_);
               }) &&
        weston_->running();
  }
  bool ready() const { return ready_; }
  // The environment a client of it needs.
  std::vector<std::string> client_environment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.path().string(), "WAYLAND_DISPLAY=" + socket_};
  }
  Child& process() { return *weston_; }

 private:
  TemporaryFolder runtime_;
  std::string socket_;
  std::optional<Child> weston_;
  bool ready_ = false;
};

}  // namespace msgshow
