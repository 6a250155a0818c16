#pragma once

#include <string>
#include <string_view>

#include "kiosk/schedule.h"

namespace msgshow {

// Reads a schedule's text, one rule a line; a word starting with # begins a
// comment to the end of the line. A rule is
//   [DAYS] [WINDOW] SHOW     or     default SHOW
// DAYS: * (the default), days of the week (Mon to Sun or Monday to Sunday,
// any case) and ranges of them (Mon-Fri, Fri-Mon), or dates (2026-12-24) and
// ranges of them (2026-12-24..2026-12-26), in a list joined by commas.
// WINDOW: HH:MM-HH:MM; an end before the start runs past midnight, 24:00 is
// midnight at the end of the day. SHOW: a show name (upper-cased) or OFF.
// A line that cannot be read is a fault with its number and what is wrong,
// and is left out; the other lines still count. A UTF-8 byte order mark
// before the first line is skipped.
Schedule read_schedule_text(std::string_view text);

// A bad line said for people: "schedule.txt line 4: 'Mun' is not a day ...
// (the line is left out)".
std::string fault_text(std::string_view file_name, const ScheduleFault& fault);

}  // namespace msgshow
