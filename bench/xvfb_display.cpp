#include "bench/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace msgshow::bench {
namespace {

constexpr int ready_timeout_ms = 10000;

// An Xvfb started by this process, stopped when it is destroyed.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0; }

  void start() {
    int ready[2];
    if (pipe(ready) != 0) return;
    const char* chosen = std::getenv("MSGSHOW_BENCH_XVFB_DISPLAY");
    const std::string display = chosen != nullptr ? std::string(":") + chosen : "";
    const std::string ready_fd = std::to_string(ready[1]);
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes when the benchmark does, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(ready[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const char* args[] = {"Xvfb",  "-screen",   "0",   "1920x1080x24", "+extension",
                            "GLX",   "-nolisten", "tcp", "-displayfd",   ready_fd.c_str(),
                            nullptr, nullptr};
      if (!display.empty()) args[10] = display.c_str();
      execvp("Xvfb", const_cast<char* const*>(args));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number to the pipe once it takes connections.
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&waiting, 1, ready_timeout_ms) == 1 && read(ready[0], &c, 1) == 1 &&
           c != '\n') {
      number += c;
    }
    close(ready[0]);
    if (number.empty()) {
      if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  }

 private:
  pid_t pid_ = -1;
};

bool is_set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Whether the local X server of DISPLAY is an Xvfb: the process named in the
// display's lock file.
bool display_is_xvfb() {
  if (!is_set("DISPLAY")) return false;
  const std::string_view display = std::getenv("DISPLAY");
  const size_t colon = display.find(':');
  if (colon != 0) return false;  // a remote display, or none
  const std::string number(display.substr(1, display.find('.') - 1));
  std::ifstream lock("/tmp/.X" + number + "-lock");
  long pid = 0;
  if (!(lock >> pid)) return false;
  std::ifstream name("/proc/" + std::to_string(pid) + "/comm");
  std::string comm;
  return std::getline(name, comm) && comm == "Xvfb";
}

// Where windows are shown, with the Xvfb started for them if there was no display.
struct BenchDisplay {
  BenchDisplay() {
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER")) {
      server.start();
    }
    label = describe(server.running() || display_is_xvfb());
  }
  XvfbServer server;
  std::string label;

  static std::string describe(bool xvfb) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((driver != nullptr && std::string_view(driver) == "offscreen") || !is_set("DISPLAY")) {
      return "offscreen";
    }
    if (!xvfb) return "X";
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return software != nullptr && std::string_view(software) == "1" ? "X (Xvfb, software OpenGL)"
                                                                    : "X (Xvfb)";
  }
};

}  // namespace

const std::string& ensure_display() {
  static const BenchDisplay display;
  return display.label;
}

double x_server_cpu_seconds() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] != ':') return -1;
  const std::string_view name = display + 1;
  const std::string number(name.substr(0, name.find('.')));
  std::ifstream lock("/tmp/.X" + number + "-lock");
  long pid = 0;
  if (!(lock >> pid) || pid <= 0) return -1;
  // Each thread's time on a core, in nanoseconds, is the first number of its schedstat.
  std::error_code error;
  double seconds = 0;
  bool any = false;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (stat >> nanoseconds) {
      seconds += nanoseconds * 1e-9;
      any = true;
    }
  }
  return any ? seconds : -1;
}

}  // namespace msgshow::bench
