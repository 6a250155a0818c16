#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/sign_status.h"
#include "services/files/files.h"

namespace msgshow {

inline constexpr std::string_view signs_command = "signs";

// A sign whose status was written longer ago than this is silent.
inline constexpr int64_t silent_after_seconds = 3 * 60;

// A status written more than this much later than this machine saw its file
// change comes from a sign whose clock runs ahead.
inline constexpr int64_t clock_ahead_after_seconds = 10;

// Far more than a status file holds.
inline constexpr size_t status_byte_limit = 16 * 1024;

// How a sign of the folder stands, as its status file tells it.
struct SignReading {
  std::string name;
  std::optional<SignStatus> status;  // nothing for a damaged status file
  // Since the sign last wrote, by this machine's clock: from the time of
  // writing the status gives, or, when the sign's clock runs ahead, from
  // when this machine saw the file change.
  int64_t seconds_ago = 0;
  int64_t clock_ahead_seconds = 0;  // how far the sign's clock runs ahead; 0 when it does not
  bool silent = false;              // not heard from for more than silent_after_seconds
};

// True for a sign that is heard from and whose status can be read.
bool is_fresh(const SignReading& sign);

// Every sign of the folder of `files`, by name, from the status files
// signs/NAME.txt of its real signs/ folder (never through a link), at `now`
// (seconds since 1970-01-01 UTC). A status file that cannot be read, or is
// damaged, gives a damaged sign. Throws DiskError, saying why, when there is
// no signs/ folder to read.
std::vector<SignReading> read_signs(FileLayer& files, int64_t now);

// "12 s", "7 min", "3 h", "2 d"; and the same with " ago".
std::string span_text(int64_t seconds);
std::string ago_text(int64_t seconds);

// `msgshow signs [--json]` in the current folder, against the wall clock.
// The arguments follow the command's word.
int run_signs_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors);

// The same in the folder of `files` at `now`: one line a sign, or with --json
// an array of one object a sign, every key in each (null where a damaged
// status leaves it unknown); --help says how. Returns the exit status: 0 when
// every sign listed is fresh and whole (none too); 1 when one is SILENT or
// damaged, or there is no signs/ to read; 2 for a wrong command line.
int list_signs(std::span<const std::string> arguments, FileLayer& files, int64_t now,
               std::ostream& out, std::ostream& errors);

}  // namespace msgshow
