#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/sign_status.h"
#include "services/files.h"

namespace msgshow {

inline constexpr std::string_view signs_command = "signs";

// A sign whose status was written longer ago than this is silent.
inline constexpr int64_t silent_after_seconds = 3 * 60;

// A sign of signs/ and its state: what its status file says (nothing for a
// damaged one), how long ago it was written, and whether it is silent.
struct SignEntry {
  std::string name;
  std::optional<SignStatus> status;
  int64_t seconds_ago = 0;
  bool silent = false;
};

// Every sign of signs/ in the folder of `files` at `now` (seconds since
// 1970-01-01 UTC), by name. Throws DiskError when there is no signs/ to read.
std::vector<SignEntry> read_signs(FileLayer& files, int64_t now);

// "12 s ago", "7 min ago", "3 h ago", "2 d ago".
std::string ago_text(int64_t seconds);

// `msgshow signs [--json]` in the current folder, against the wall clock.
// The arguments follow the command's word.
int run_signs_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors);

// The same in the folder of `files` at `now` (seconds since 1970-01-01 UTC):
// one line a sign of signs/, by name, or with --json an array of one object a
// sign. A status file that cannot be read or is damaged is listed as damaged.
// Returns the exit status: 0 when the signs were listed (none too); 1 when the
// folder has no signs/ to read; 2 for a wrong command line.
int list_signs(std::span<const std::string> arguments, FileLayer& files, int64_t now,
               std::ostream& out, std::ostream& errors);

}  // namespace msgshow
