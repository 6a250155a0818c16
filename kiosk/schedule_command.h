#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "services/files/files.h"
#include "services/time/calendar.h"

namespace msgshow {

inline constexpr std::string_view schedule_command = "schedule";

// `msgshow schedule [--date YYYY-MM-DD] [--sign NAME]` in the current folder,
// today by the local clock, the sign named as by the host without --sign.
// The arguments follow the command's word.
int run_schedule_command(std::span<const std::string> arguments, std::ostream& out,
                         std::ostream& errors);

// The same in the folder of `files`, `today` without --date, `host_sign` for
// the sign without --sign: prints the day's plan of the schedule the sign
// follows on `out`, a heading line first ("# schedule.txt, Thursday
// 2026-12-24") and then one line a stretch ("07:00-11:00 BREAKFST"); without a
// schedule, that the QuickShow runs all day. Each bad line of the schedule, and
// each show it names that cannot be read, is one line on `errors`; `--help`
// prints the help on `out`. Returns the exit status: 0 when all is well; 1 for
// bad lines or unreadable shows; 2 for a wrong command line.
int check_schedule(std::span<const std::string> arguments, FileLayer& files, CalendarDate today,
                   std::string_view host_sign, std::ostream& out, std::ostream& errors);

}  // namespace msgshow
