// What a schedule shows when: the more specific rule over the less, the later
// line over the earlier, windows past midnight, and the day's plan.

#include "kiosk/schedule_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/schedule_reader.h"

namespace msgshow {
namespace {

// 2026-12-21 is a Monday; 2026-12-24 a Thursday, 2026-12-26 a Saturday.
constexpr CalendarDate monday{2026, 12, 21};

// Gives the time as seconds from midnight: 10:59:59 becomes 36000 + 3540 + 59 = 39599.
LocalTime at(CalendarDate date, int hours, int minutes, int seconds = 0) {
  return {date, hours * 3600.0 + minutes * 60.0 + seconds};
}

// Parses the schedule text anew for each call and returns the name of the show chosen at that
// time. The file name passed to shown_as is what comes back when no rule chooses a show.
std::string shown(const std::string& text, const LocalTime& time) {
  const Schedule schedule = read_schedule_text(text);
  // The message after << is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(schedule.faults.empty()) << schedule.faults.front().what;
  return shown_as(choose_scheduled_show(schedule, time).show, "fileco32.dat");
}

TEST(ScheduleChoice, TheMoreSpecificRuleThenTheLaterLineWins) {
  // Line order matters in this text. COFFEE stands below BREAKFST and SATURDAY below EVENING, yet
  // both lose in the cases, so being later does not outweigh being more specific.
  const std::string cafe =
      "Mon-Fri 07:00-11:00 BREAKFST\n"
      "Mon-Fri 11:00-14:00 LUNCH\n"
      "Sat,Sun 09:00-15:00 BRUNCH\n"
      "* 22:00-06:00 OFF\n"
      "* 10:00-10:30 COFFEE\n"
      "* 15:00-15:30 TEA\n"
      "Fri 10:00-10:30 FRIDAY\n"
      "2026-12-24 08:00-12:00 XMASEVE\n"
      "2026-12-24..2026-12-26 EVENING\n"
      "Sat SATURDAY\n"
      "default EVENING2\n";
  struct Case {
    const char* what;
    LocalTime time;
    const char* shows;
  };
  // The cases expect a matching window to beat a rule for the whole day, even one with a date: on
  // Saturday the 26th BRUNCH holds at 9:00 and EVENING at 16:00. Among windows a date beats
  // weekdays, and weekdays beat "*". A window includes its start and excludes its end, so 11:00 is
  // already LUNCH.
  const Case cases[] = {
      {"a weekday window", at(monday, 7, 0), "BREAKFST"},
      {"the last minute of it", at(monday, 10, 59, 59), "BREAKFST"},
      {"the next window at its start", at(monday, 11, 0), "LUNCH"},
      {"days over every day", at(monday, 10, 15), "BREAKFST"},
      {"every day where no days rule holds", at(monday, 15, 10), "TEA"},
      {"the later of two days rules", at(days_after(monday, 4), 10, 15), "FRIDAY"},
      {"no window: the default", at(monday, 16, 0), "EVENING2"},
      {"a holiday date over a weekday rule", at(days_after(monday, 3), 9, 0), "XMASEVE"},
      {"a weekday window still holds on the holiday", at(days_after(monday, 3), 13, 0), "LUNCH"},
      {"no window on the holiday: its day rule", at(days_after(monday, 3), 16, 0), "EVENING"},
      {"a date range over a weekday", at(days_after(monday, 5), 16, 0), "EVENING"},
      {"a window over a date range's day rule", at(days_after(monday, 5), 9, 0), "BRUNCH"},
      {"the night", at(monday, 23, 0), "OFF"},
      {"the night's end, the next day", at(days_after(monday, 1), 5, 59), "OFF"},
      {"after the night", at(days_after(monday, 1), 6, 0), "EVENING2"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(cafe, c.time), c.shows) << c.what;
}

TEST(ScheduleChoice, WithoutARuleTheSignsOwnShowRuns) {
  EXPECT_EQ(shown("Mon-Fri 07:00-11:00 BREAKFST\n", at(monday, 12, 0)), "fileco32.dat");
  EXPECT_EQ(shown("", at(monday, 12, 0)), "fileco32.dat");
  EXPECT_EQ(shown("Sat WEEKEND\n", at(monday, 12, 0)), "fileco32.dat");
  const Schedule schedule = read_schedule_text("Mon-Fri 07:00-11:00 BREAKFST\n");
  // Beyond the name shown, the choice itself must equal a default-constructed one when no rule
  // applies.
  EXPECT_EQ(choose_scheduled_show(schedule, at(monday, 12, 0)), ScheduleChoice{});
}

// A window past midnight belongs to the day it starts on: Friday's and
// Saturday's late windows run into Saturday and Sunday morning, Sunday's none.
TEST(ScheduleChoice, AWindowPastMidnightRunsIntoTheNextDayAcrossTheWeekend) {
  const std::string late = "Fri,Sat 22:00-03:00 LATE\ndefault DAY\n";
  const CalendarDate friday = days_after(monday, 4);
  struct Case {
    LocalTime time;
    const char* shows;
  };
  // Saturday 02:59 is still Friday's window and Sunday 01:00 is Saturday's. Sunday 22:30 and
  // Monday 01:00 give DAY, because Sunday is not listed and starts no window.
  const Case cases[] = {
      {at(friday, 21, 59), "DAY"},
      {at(friday, 22, 0), "LATE"},
      {at(days_after(friday, 1), 2, 59), "LATE"},
      {at(days_after(friday, 1), 3, 0), "DAY"},
      {at(days_after(friday, 1), 23, 30), "LATE"},
      {at(days_after(friday, 2), 1, 0), "LATE"},
      {at(days_after(friday, 2), 22, 30), "DAY"},
      {at(days_after(friday, 3), 1, 0), "DAY"},
      {at(days_after(friday, -1), 23, 0), "DAY"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(late, c.time), c.shows) << date_text(c.time.date) << " " << c.time.seconds;
}

TEST(ScheduleChoice, TheDaysPlanJoinsStretchesThatShowTheSame) {
  // The Monday lunch rule is more specific inside 12:00-13:00 but names the same show, so
  // 11:00-14:00 must stay one piece. The dated PARTY window covers the start of the night window
  // at 22:00.
  const Schedule schedule = read_schedule_text(
      "* 22:00-06:00 OFF\n"
      "Mon-Fri 07:00-11:00 BREAKFST\n"
      "Mon-Fri 11:00-14:00 LUNCH\n"
      "Mon 12:00-13:00 LUNCH\n"
      "2026-12-21 16:00-24:00 PARTY\n");
  std::vector<std::string> lines;
  for (const PlanPiece& piece : day_plan(schedule, monday))
    lines.push_back(window_text({piece.start, piece.end}) + " " +
                    shown_as(piece.choice.show, "fileco32.dat"));
  // The plan covers the day from 00:00 to 24:00 without gaps: stretches without a rule appear with
  // the fallback name. The first piece is the tail of the window that began on Sunday evening.
  EXPECT_EQ(lines, (std::vector<std::string>{"00:00-06:00 OFF", "06:00-07:00 fileco32.dat",
                                             "07:00-11:00 BREAKFST", "11:00-14:00 LUNCH",
                                             "14:00-16:00 fileco32.dat", "16:00-24:00 PARTY"}));
}

}  // namespace
}  // namespace msgshow
