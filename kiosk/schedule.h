#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/time/calendar.h"

namespace msgshow {

// The schedule of the working folder, and the name of a sign's own one:
// schedule-NAME.txt.
inline constexpr std::string_view schedule_file_name = "schedule.txt";
inline constexpr std::string_view sign_schedule_prefix = "schedule-";
inline constexpr std::string_view sign_schedule_extension = ".txt";

inline constexpr int minutes_per_day = 24 * 60;

// The days a rule holds on: every day, some days of the week, or dates.
struct ScheduleDays {
  enum class Kind { every_day, weekdays, dates };
  struct DateRange {
    CalendarDate first;
    CalendarDate last;  // the same as first for a single date
  };
  Kind kind = Kind::every_day;
  std::array<bool, days_per_week> weekdays{};  // Monday first
  std::vector<DateRange> dates;
};

// A window of the day in minutes since midnight, from `start` up to `end`.
// An end before the start runs past midnight into the next day, and the
// window still belongs to the day it starts on.
struct TimeWindow {
  int start = 0;  // 0 to 1439
  int end = 0;    // 0 to 1440, never the start
  friend bool operator==(const TimeWindow&, const TimeWindow&) = default;
};

// What a rule shows: a named show (NAME.SHW) or, when off, nothing at all.
// Neither a name nor off: the sign's own show (fileco32.dat, or the show
// --quickshow NAME gave).
struct ScheduledShow {
  bool off = false;
  std::string name;
  friend bool operator==(const ScheduledShow&, const ScheduledShow&) = default;
};

// One line of the schedule.
struct ScheduleRule {
  int line = 0;
  ScheduleDays days;
  std::optional<TimeWindow> window;  // none: what runs on its days when no window does
  ScheduledShow show;
};

// A line that says nothing the schedule can use, and why; it is left out.
struct ScheduleFault {
  int line = 0;
  std::string what;
};

struct Schedule {
  std::vector<ScheduleRule> rules;  // in the order of their lines
  std::vector<ScheduleFault> faults;
};

// What the schedule shows at a moment, and the rule that says so.
struct ScheduleChoice {
  std::optional<int> line;  // the rule's; none when no rule holds: the sign's own show runs
  ScheduledShow show;
  std::optional<TimeWindow> window;  // the rule's window; none for a rule without one
  friend bool operator==(const ScheduleChoice&, const ScheduleChoice&) = default;
};

}  // namespace msgshow
