#pragma once

// Programs a test starts beside itself: the program under test, an X server,
// a Wayland compositor. Each is killed when its Child goes away.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace msgshow {

// Polls `ready` every 20 ms for up to `limit`; whether it became true.
inline bool within(std::chrono::milliseconds limit, const std::function<bool()>& ready) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ready();
}

// A child process started in `folder` with the given environment added to
// this one's (an entry "NAME=" with nothing after it removes NAME); its
// standard error goes to `error_file` when one is given. It runs in a process
// group of its own, and the whole group is killed at the end, so a program
// that a wrapper such as faketime started goes too.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        const std::filesystem::path& folder, const std::filesystem::path& error_file = {}) {
    std::vector<std::string> env;
    for (const std::string& e : environment)
      if (!e.ends_with('=')) env.push_back(e);
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view entry(*e);
      const std::string_view name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& given : environment) replaced = replaced || given.starts_with(name);
      if (!replaced) env.emplace_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!error_file.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
      pid_ = -1;
    std::filesystem::current_path(here);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ <= 0) return;
    // A server asked to end removes its lock and socket; one that does not
    // end soon is killed.
    if (gentle_end_ && !ended_) {
      kill(pid_, SIGTERM);
      ended_within(std::chrono::seconds(3));
    }
    kill(-pid_, SIGKILL);
    if (!ended_) waitpid(pid_, nullptr, 0);
  }
  // Ends it with SIGTERM first rather than SIGKILL, so it can clean up.
  void end_gently() { gentle_end_ = true; }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Whether it is still running; how it ended goes to `status` otherwise.
  bool running() {
    if (ended_) return false;
    if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
    ended_ = true;
    return false;
  }
  // Waits up to `limit` for it to end; whether it did.
  bool ended_within(std::chrono::milliseconds limit) {
    return within(limit, [&] { return !running(); });
  }
  // The raw wait status once it has ended.
  int status() const { return status_; }
  // Sends a signal, as a compositor's killer or a logout would.
  void signal(int number) const {
    if (pid_ > 0 && !ended_) kill(pid_, number);
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  bool gentle_end_ = false;
  int status_ = 0;
};

}  // namespace msgshow
