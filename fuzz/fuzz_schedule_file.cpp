// The schedule reader: any bytes give rules the choice can use and faults with
// their line numbers; every rule holds what its form allows, and the day's
// plan covers the day from 00:00 to 24:00 without a gap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kiosk/schedule_choice.h"
#include "kiosk/schedule_reader.h"
#include "services/text/name_rules.h"

namespace {

using namespace msgshow;

void check(bool ok) {
  if (!ok) std::abort();
}

void check_rule(const ScheduleRule& rule, int lines) {
  check(rule.line >= 1 && rule.line <= lines);
  if (rule.window) {
    // Start is a minute from 0 up to but not including minutes_per_day, while end may equal it,
    // which is how a window reaches 24:00. An end below the start is allowed, so 22:00 to 06:00
    // (1320 and 360) passes; equal values do not.
    check(rule.window->start >= 0 && rule.window->start < minutes_per_day);
    check(rule.window->end > 0 && rule.window->end <= minutes_per_day);
    check(rule.window->start != rule.window->end);
  }
  switch (rule.days.kind) {
    case ScheduleDays::Kind::every_day:
      break;
    case ScheduleDays::Kind::weekdays: {
      bool any = false;
      for (bool day : rule.days.weekdays) any = any || day;
      check(any);
      break;
    }
    case ScheduleDays::Kind::dates:
      check(!rule.days.dates.empty());
      for (const auto& range : rule.days.dates)
        check(is_calendar_date(range.first) && is_calendar_date(range.last) &&
              !(range.last < range.first));
      break;
  }
  check(rule.show.off ? rule.show.name.empty() : is_valid_message_name(rule.show.name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Schedule schedule = read_schedule_text(text);
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  for (const ScheduleRule& rule : schedule.rules) check_rule(rule, lines);
  // Starting from 0 with a strict comparison demands line numbers from 1 on, rising, and at most
  // one fault for a line.
  int last_fault = 0;
  for (const ScheduleFault& fault : schedule.faults) {
    check(fault.line > last_fault && fault.line <= lines && !fault.what.empty());
    last_fault = fault.line;
  }

  // The input's size picks one of 800 days from 2026-01-01 on, a span that includes a leap day: a
  // size of 789 gives 2028-02-29.
  const CalendarDate date = days_after({2026, 1, 1}, static_cast<int64_t>(size % 800));
  int covered = 0;
  for (const PlanPiece& piece : day_plan(schedule, date)) {
    // Each piece must begin where the one before ended and must not be empty.
    check(piece.start == covered && piece.end > piece.start);
    covered = piece.end;
    // Pieces count in minutes and the choice takes seconds, so a start of 90 is asked about as
    // 5400.0.
    const ScheduleChoice at_start = choose_scheduled_show(schedule, {date, piece.start * 60.0});
    check(at_start.show == piece.choice.show);
  }
  check(covered == minutes_per_day);
  return 0;
}
