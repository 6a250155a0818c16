#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "services/files/file_stamp.h"

namespace msgshow {

// An urgent message for the signs of a folder, as alert.txt gives it: shown
// over whatever runs until it ends by itself or is ended.
struct Alert {
  std::string message;             // the message's name, without .M32
  int64_t started = 0;             // seconds since 1970-01-01 UTC
  std::optional<int64_t> until;    // when it ends by itself; nothing: when it is ended
  std::vector<std::string> signs;  // the signs it is for; empty: every sign
  friend bool operator==(const Alert&, const Alert&) = default;
};

// The folder's alert.txt as a sign last looked at it: a stat tells whether it
// has changed since, so the look costs no read while it stays the same.
struct AlertWatch {
  std::filesystem::path path;  // made at the first look
  FileStamp stamp;             // one that does not exist: none was there
};

// What a kiosk show knows of the folder's alert.
struct KioskAlert {
  AlertWatch watch;
  double next_look = 0;  // on the monotonic clock
  // The alert in force for this sign, and when it ends on the monotonic clock.
  std::optional<Alert> in_force;
  double ends_at = std::numeric_limits<double>::infinity();
  // An alert for this sign whose message cannot be read yet (a sync may bring
  // it after alert.txt): tried again every second.
  std::optional<Alert> waiting;
  double next_try = 0;
  bool on_screen = false;  // while the alert's message is shown
  std::string problem;     // the last problem said, said once until it changes
};

}  // namespace msgshow
