#pragma once

// The real program in a window of a private X server: child processes, the
// program's top-level windows and the colour they show, for the tests that
// run the binary itself.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would change what the headers above say.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/x_windows.h"

extern char** environ;

namespace msgshow::program_in_x {

using namespace std::chrono_literals;

// Polls `ready` every 20 ms for up to `limit`; whether it became true.
inline bool within(std::chrono::milliseconds limit, const std::function<bool()>& ready) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return ready();
}

// A child process started with the given environment added, in a process
// group of its own; the whole group is killed at the end, so a program that a
// wrapper such as faketime started goes too.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        const std::filesystem::path& folder) {
    std::vector<std::string> env(environment);
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, argv[0], nullptr, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    std::filesystem::current_path(here);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // Whether it is still running; how it ended goes to `status` otherwise.
  bool running() {
    if (ended_) return false;
    if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
    ended_ = true;
    return false;
  }
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// The name of a display whose number, from `first` on, no X server has taken.
inline std::string free_display(int first) {
  int number = first;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  return ":" + std::to_string(number);
}

// Puts the windows side by side from the screen's left edge, `spacing`
// pixels apart, so none hides another's picture (Xvfb has no window manager
// to place them).
inline void place_side_by_side(Display* display, const std::vector<Window>& windows, int spacing) {
  for (size_t i = 0; i < windows.size(); ++i)
    XMoveWindow(display, windows[i], static_cast<int>(i) * spacing, 0);
  XSync(display, False);
}

// How the window's middle pixel shows the program's colours 1 (blue) and 2 (green).
inline constexpr unsigned long shown_blue = 0x0000AA;
inline constexpr unsigned long shown_green = 0x00AA00;

}  // namespace msgshow::program_in_x
