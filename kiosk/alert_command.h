#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

inline constexpr std::string_view alert_command = "alert";

// `msgshow alert NAME.M32 [--for DURATION] [--sign NAME]...`, `msgshow alert
// --end` and `msgshow alert --help` in the current folder, against the wall
// clock. The arguments follow the command's word.
int run_alert_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors);

// The same in the folder of `files` at `now` (seconds since 1970-01-01 UTC):
// gives the alert of a message of the folder that can be read, writing
// alert.txt, or ends it, removing alert.txt; says what it did on `out`.
// Returns the exit status: 0 when done (also when there was no alert to end);
// 1 when the message cannot be read or the file cannot be written or
// removed; 2 for a wrong command line.
int give_or_end_alert(std::span<const std::string> arguments, FileLayer& files, int64_t now,
                      std::ostream& out, std::ostream& errors);

}  // namespace msgshow
