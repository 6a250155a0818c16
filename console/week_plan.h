#pragma once

#include <string>
#include <string_view>

#include "services/files/files.h"
#include "services/time/calendar.h"

namespace msgshow {

// The plan of a sign (empty: a sign without a schedule of its own) for seven
// days from `first_day`, as `msgshow schedule` prints a day's: a table of one
// row a day, each stretch of the day with its show; a show that cannot be read
// is marked and its problem said below, as are the schedule's bad lines.
std::string week_plan_html(FileLayer& files, std::string_view sign, CalendarDate first_day);

}  // namespace msgshow
