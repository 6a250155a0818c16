// Reading a schedule: the forms of days, windows and shows a rule takes, and
// the bad lines, each said with its number and left out while the others count.

#include "kiosk/schedule_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msgshow {
namespace {

// The days of a rule written back in one word, to compare with.
std::string days_word(const ScheduleDays& days) {
  switch (days.kind) {
    case ScheduleDays::Kind::every_day:
      return "*";
    case ScheduleDays::Kind::weekdays: {
      std::string word;
      // Days are written in week order from Monday, not in the order of the rule, so "Fri-Mon"
      // comes back as "MonFriSatSun".
      for (int day = 0; day < days_per_week; ++day)
        if (days.weekdays[static_cast<size_t>(day)]) word += std::string(short_weekday_name(day));
      return word;
    }
    case ScheduleDays::Kind::dates: {
      std::string word;
      // A single date is held as a range whose first and last are equal, hence
      // "2026-12-24..2026-12-24;".
      for (const auto& range : days.dates)
        word += date_text(range.first) + ".." + date_text(range.last) + ";";
      return word;
    }
  }
  // Reached only when the kind is none of the three above; it gives the function a value on that
  // path too.
  return "?";
}

TEST(ScheduleReader, TakesTheFormsOfDaysWindowsAndShows) {
  struct Case {
    const char* line;
    std::string days;
    std::optional<TimeWindow> window;
    ScheduledShow show;
  };
  // Windows are minutes from midnight: 07:00-11:00 is 7 * 60 = 420 to 660. An end below the start,
  // as in {1320, 360}, runs past midnight, while an end of 00:00 is stored as 1440. Days and shows
  // are read in any case and show names come back in capitals. OFF sets the flag and leaves the
  // name empty. A # starts a comment only after a space, so the one inside A-1_!@#& stays in the
  // name.
  const Case cases[] = {
      {"Mon-Fri 07:00-11:00 BREAKFST",
       "MonTueWedThuFri",
       TimeWindow{420, 660},
       {false, "BREAKFST"}},
      {"sat,SUNDAY 9:30-15:00 brunch", "SatSun", TimeWindow{570, 900}, {false, "BRUNCH"}},
      {"Fri-Mon 22:00-06:00 off", "MonFriSatSun", TimeWindow{1320, 360}, {true, ""}},
      {"* 22:00-00:00 LATE", "*", TimeWindow{1320, 1440}, {false, "LATE"}},
      {"00:00-24:00 ALLDAY", "*", TimeWindow{0, 1440}, {false, "ALLDAY"}},
      {"Wed EVENING   # midweek", "Wed", std::nullopt, {false, "EVENING"}},
      {"default\tCLOSED", "*", std::nullopt, {false, "CLOSED"}},
      {"DEFAULT OFF", "*", std::nullopt, {true, ""}},
      {"2026-12-24 12:00-18:00 XMAS",
       "2026-12-24..2026-12-24;",
       TimeWindow{720, 1080},
       {false, "XMAS"}},
      {"2026-12-24..2026-12-26,2027-01-01 OFF",
       "2026-12-24..2026-12-26;2027-01-01..2027-01-01;",
       std::nullopt,
       {true, ""}},
      {"Mon,Wed-Thu A-1_!@#& #no space before", "MonWedThu", std::nullopt, {false, "A-1_!@#&"}},
      {"Sat 2FOR1", "Sat", std::nullopt, {false, "2FOR1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Schedule schedule = read_schedule_text(std::string(c.line) + "\n");
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(schedule.faults.empty()) << schedule.faults.front().what;
    // Asserted, not expected, because front() below needs a rule to exist.
    ASSERT_EQ(schedule.rules.size(), 1u);
    const ScheduleRule& rule = schedule.rules.front();
    EXPECT_EQ(days_word(rule.days), c.days);
    EXPECT_EQ(rule.window, c.window);
    EXPECT_EQ(rule.show, c.show);
    EXPECT_EQ(rule.line, 1);
  }
}

TEST(ScheduleReader, ABadLineIsSaidWithItsNumberAndLeftOut) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Some near misses are worth knowing. 24:00 may end a window but not start one, equal times make
  // an empty window and not a whole day, and a show is named without its extension. A default line
  // takes exactly one show and no more.
  const Case cases[] = {
      {"Mun 07:00-11:00 BREAKFST", "'Mun' is not a day"},
      {"Mon-Fry 07:00-11:00 BREAKFST", "'Mon-Fry' is not a day"},
      {"Mon,,Tue LUNCH", "an empty item"},
      {"2026-02-30 OFF", "'2026-02-30' is not a date of the calendar"},
      {"2026-12-26..2026-12-24 OFF", "run backwards"},
      {"Mon,2026-12-24 OFF", "mixes dates with days"},
      {"Mon 7:00-25:00 LUNCH", "is not a time window"},
      {"Mon 07:60-08:00 LUNCH", "is not a time window"},
      {"Mon 24:00-08:00 LUNCH", "is not a time window"},
      {"Mon 0700-0800 LUNCH", "'0700-0800' is not a time window"},
      {"Mon 07:00-07:00 LUNCH", "is empty"},
      {"Mon 07:00-08:00", "no show after the window"},
      {"Mon 07:00-08:00 TOOLONGNAME", "'TOOLONGNAME' is not a show name"},
      {"Mon 07:00-08:00 LUNCH.SHW", "is not a show name"},
      {"07:00-08:00 09:00-10:00 LUNCH", "two windows"},
      {"07:00-08:00 Mon LUNCH", "before the window"},
      {"Mon Tue LUNCH", "the days come once"},
      {"Mon 07:00-08:00 LUNCH EXTRA", "too many words"},
      {"default", "a default line"},
      {"default LUNCH LATE", "a default line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Schedule schedule =
        read_schedule_text("# a comment\n* LUNCH\n" + std::string(c.line) + "\r\nSat OFF\n");
    ASSERT_EQ(schedule.faults.size(), 1u);
    EXPECT_EQ(schedule.faults[0].line, 3);
    EXPECT_NE(schedule.faults[0].what.find(c.says), std::string::npos) << schedule.faults[0].what;
    ASSERT_EQ(schedule.rules.size(), 2u) << "the other lines still count";
    EXPECT_EQ(schedule.rules[0].line, 2);
    EXPECT_EQ(schedule.rules[1].line, 4);
    // The reader's own text holds neither the file name nor the line number; fault_text adds both,
    // and the note that the line is left out.
    EXPECT_EQ(fault_text("schedule.txt", schedule.faults[0]),
              "schedule.txt line 3: " + schedule.faults[0].what + " (the line is left out)");
  }
}

// Notepad and other editors start a file with a byte order mark; the first line
// reads as if it were not there, and only there.
TEST(ScheduleReader, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // These three bytes are the UTF-8 form of the byte order mark.
  const std::string mark = "\xef\xbb\xbf";
  const Schedule first = read_schedule_text(mark + "Mon-Fri 07:00-11:00 BREAKFST\r\nSat OFF\r\n");
  EXPECT_TRUE(first.faults.empty()) << first.faults.front().what;
  ASSERT_EQ(first.rules.size(), 2u);
  EXPECT_EQ(days_word(first.rules[0].days), "MonTueWedThuFri");
  EXPECT_EQ(first.rules[0].show, (ScheduledShow{false, "BREAKFST"}));

  EXPECT_TRUE(read_schedule_text(mark + "# opening hours\n* LUNCH\n").faults.empty());
  // A file that holds nothing but the mark counts as an empty schedule, not as a bad first line.
  EXPECT_TRUE(read_schedule_text(mark).faults.empty());

  // On the second line the mark is not skipped. It sticks to "Sat", which is then no day, so that
  // line becomes the fault.
  const Schedule later = read_schedule_text("* LUNCH\n" + mark + "Sat OFF\n");
  ASSERT_EQ(later.faults.size(), 1u);
  EXPECT_EQ(later.faults[0].line, 2);
}

}  // namespace
}  // namespace msgshow
