/*
 * Reads one line from standard input, hiding it while it is typed if that input is a terminal. The
 * prompt goes to standard error, so redirected output does not receive it.
 */
#include "console/terminal_password.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace msgshow {
namespace {

// Turns the terminal's echo off for its lifetime, and back on at the end.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    if (::tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // ECHONL still echoes the line end, so later output starts on a new row.
    quiet.c_lflag |= ECHONL;
    active_ = ::tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace

std::optional<std::string> read_secret_line(std::string_view prompt) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  if (terminal) std::cerr << prompt << std::flush;
  // Lives until the function returns, so both returns below restore the echo.
  std::optional<EchoOff> echo_off;
  if (terminal) echo_off.emplace(STDIN_FILENO);
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // Input with CR LF line ends leaves the CR behind.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace msgshow
