#pragma once

#include <chrono>
#include <mutex>

#include "console/login_limits.h"
#include "console/message_pictures.h"
#include "console/sessions.h"
#include "services/files/files.h"

namespace msgshow {

// Everything the console keeps while it serves: the folder it works on, the
// sessions, the login limits and the pictures made. The server's threads
// share it; each part has its lock.
struct ConsoleState {
  FileLayer files;  // the working folder, and the data folder for fonts
  bool tls = false;

  std::mutex sessions_lock;  // guards sessions and login_limits
  SessionStore sessions;
  LoginLimits login_limits;

  // One password check at a time: each takes tens of MiB for a moment.
  std::mutex password_check;
  // One change of the folder at a time, so a check and its write belong together.
  std::mutex folder_lock;

  MessagePictures pictures;

  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Seconds on the monotonic clock since the console started.
inline double console_seconds(const ConsoleState& state) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state.started).count();
}

// A copy of the console's file layer for one request's work.
inline FileLayer request_files(const ConsoleState& state) {
  return state.files;
}

}  // namespace msgshow
