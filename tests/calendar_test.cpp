// Dates of the calendar: day numbers, weekdays, the written form, and a local
// time moved across midnights.

#include "services/time/calendar.h"

#include <gtest/gtest.h>

namespace msgshow {
namespace {

// Each row is checked in both directions, so the two conversions must undo each other. Day 0 is a
// Thursday, weekday 3, and earlier days are negative: day -1 gives 2. For 1600-01-01, -135140 + 3
// leaves a remainder of -2 by 7 in C++, which has to come out as 5.
TEST(Calendar, DatesHaveTheirDayNumbersAndWeekdays) {
  struct Case {
    CalendarDate date;
    int64_t number;
    int weekday;  // 0 Monday
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 3},     {{1969, 12, 31}, -1, 2},    {{2000, 2, 29}, 11016, 1},
      {{2000, 3, 1}, 11017, 2}, {{2026, 12, 24}, 20811, 3}, {{2027, 1, 2}, 20820, 5},
      {{2100, 3, 1}, 47541, 0}, {{1600, 1, 1}, -135140, 5}, {{2026, 3, 29}, 20541, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(date_text(c.date));
    EXPECT_EQ(day_number(c.date), c.number);
    EXPECT_EQ(date_of_day_number(c.number), c.date);
    EXPECT_EQ(weekday_of(c.date), c.weekday);
  }
}

TEST(Calendar, ReadsOnlyWrittenDatesTheCalendarHas) {
  // "+026-04-03" has the right length, and a general number reader would take its sign, so only
  // digits may count. 2000 has a 29 February and 2100 has none.
  const std::pair<const char*, std::optional<CalendarDate>> cases[] = {
      {"2026-12-24", CalendarDate{2026, 12, 24}},
      {"2024-02-29", CalendarDate{2024, 2, 29}},
      {"2026-02-29", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2000-02-29", CalendarDate{2000, 2, 29}},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-4-03", std::nullopt},
      {"2026/04/03", std::nullopt},
      {"2026-04-0x", std::nullopt},
      {"+026-04-03", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(parse_date(text), date) << text;
  EXPECT_EQ(date_text({2026, 1, 5}), "2026-01-05");
}

TEST(Calendar, ALocalTimeMovesAcrossMidnightsBothWays) {
  const LocalTime evening{{2026, 12, 31}, 23 * 3600.0};
  // 23 h + 2 h is 90000 s; less one day of 86400 that leaves 3600 s on the next date, here in the
  // next year.
  const LocalTime later = local_time_after(evening, 2 * 3600.0);
  EXPECT_EQ(later.date, (CalendarDate{2027, 1, 1}));
  EXPECT_DOUBLE_EQ(later.seconds, 3600.0);
  // 600 - 1200 is -600 s, so a day is borrowed: 85800 s on 28 February.
  const LocalTime back = local_time_after({{2026, 3, 1}, 600.0}, -1200.0);
  EXPECT_EQ(back.date, (CalendarDate{2026, 2, 28}));
  EXPECT_DOUBLE_EQ(back.seconds, 86400.0 - 600.0);
  EXPECT_EQ(local_time_after(evening, 3 * 86400.0).date, (CalendarDate{2027, 1, 3}));
}

}  // namespace
}  // namespace msgshow
