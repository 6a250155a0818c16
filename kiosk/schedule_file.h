#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

// A schedule file holds at most this many bytes: some thousands of rules.
inline constexpr size_t largest_schedule_file_bytes = size_t{256} * 1024;

// schedule-NAME.txt, the schedule of the sign named NAME.
std::string sign_schedule_name(std::string_view sign_name);

// The schedule a sign follows: its own schedule-NAME.txt when the working
// folder has one, which then replaces schedule.txt for that sign; otherwise
// schedule.txt; nothing when neither is there. Names are found in any case;
// the name is the one the folder has. Something of the name that is no file
// to read (a FIFO, a folder, a link that leads nowhere) counts as there.
std::optional<std::string> schedule_file_for(const FileLayer& files, std::string_view sign_name);

// The bytes of a schedule file. Throws DiskError, saying why, when it cannot
// be read, is larger than a schedule can be, or its last line has no line
// end: a file still being written.
std::string read_schedule_file(FileLayer& files, std::string_view name);

}  // namespace msgshow
