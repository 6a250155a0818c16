#pragma once

#include <string>
#include <vector>

#include "kiosk/schedule.h"
#include "services/time/calendar.h"

namespace msgshow {

// What the schedule shows at the local time. Of the rules whose window holds
// (on its own day, or past midnight from the day before) the most specific
// wins: a rule for dates over one for days of the week over one for every
// day; among equals the later line. When no window holds, the rules without
// a window for that day choose in the same way; when none does either, no
// rule holds and the sign's own show runs.
ScheduleChoice choose_scheduled_show(const Schedule& schedule, const LocalTime& now);

// A stretch of a day's plan: from `start` to `end` minutes, the choice.
struct PlanPiece {
  int start = 0;
  int end = 0;
  ScheduleChoice choice;
};

// The day's plan from 00:00 to 24:00, stretches that show the same joined.
std::vector<PlanPiece> day_plan(const Schedule& schedule, CalendarDate date);

// "07:00", and "07:00-11:00".
std::string time_text(int minutes);
std::string window_text(TimeWindow window);

// What a choice shows, for people: the show's name, OFF, or `own_show` (the
// file of the sign's own show) when no rule holds.
std::string shown_as(const ScheduledShow& show, std::string_view own_show);

}  // namespace msgshow
