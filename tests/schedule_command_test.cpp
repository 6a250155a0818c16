// msgshow schedule: the day's plan of the schedule a sign follows, its bad
// lines and the shows it names that cannot be read, and the exit status.

#include "kiosk/schedule_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

struct Checked {
  int status;
  std::string out;
  std::string errors;
};

class ScheduleCheck {
 public:
  // The body runs after both members are built, so the temporary folder's path already exists and
  // the command looks in the same folder that put() writes to.
  ScheduleCheck() { files_.working_directory = folder_.path(); }
  void put(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps "\r\n" and a missing last line end byte for byte. The unnamed stream
    // closes at the end of the statement, so the file is complete before check() reads it.
    std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
  }
  // Today is fixed to Monday 2026-12-21, so a plan asked for without --date comes out the same
  // whenever the test runs. host_sign is the sign's name as taken from the host; empty means none.
  Checked check(std::vector<std::string> arguments, std::string_view host_sign = "") {
    std::ostringstream out, errors;
    const int status = check_schedule(arguments, files_, {2026, 12, 21}, host_sign, out, errors);
    return {status, out.str(), errors.str()};
  }

 private:
  TemporaryFolder folder_{"msgshow-schedule"};
  FileLayer files_;
};

// The last rule but two crosses midnight, so an ordinary day shows it twice, as 00:00-06:00 and as
// 22:00-24:00. The dated rules win over the weekday ones where they overlap: the 25th is a Friday,
// yet its OFF replaces both BREAKFST and LUNCH.
constexpr std::string_view cafe =
    "# the cafe\n"
    "Mon-Fri 07:00-11:00 BREAKFST\n"
    "Mon-Fri 11:00-14:00 LUNCH\n"
    "Sat,Sun 09:00-15:00 BRUNCH\n"
    "* 22:00-06:00 OFF\n"
    "2026-12-24 14:00-22:00 XMAS\n"
    "2026-12-25 00:00-24:00 OFF\n";

TEST(ScheduleCommand, PrintsTheDaysPlanOfTodayOrTheDateAsked) {
  ScheduleCheck s;
  s.put("schedule.txt", std::string(cafe));
  // Each show the schedule names gets a readable file, because the cases expect status 0 and no
  // errors.
  for (const char* name : {"BREAKFST", "LUNCH", "BRUNCH", "XMAS"})
    s.put(std::string(name) + ".SHW", kiosk_test::show_of({"RED"}));
  struct Case {
    std::vector<std::string> arguments;
    std::string plan;
  };
  // Time that no rule covers goes to fileco32.dat. On the Saturday the night rule ends at 06:00
  // and BRUNCH starts at 09:00, which leaves 06:00-09:00 and, after BRUNCH, 15:00-22:00. The cases
  // also take the date in both spellings, as a separate word and after an equals sign.
  const Case cases[] = {
      {{},
       "# schedule.txt, Monday 2026-12-21\n00:00-06:00 OFF\n06:00-07:00 fileco32.dat\n"
       "07:00-11:00 BREAKFST\n11:00-14:00 LUNCH\n14:00-22:00 fileco32.dat\n22:00-24:00 OFF\n"},
      {{"--date", "2026-12-24"},
       "# schedule.txt, Thursday 2026-12-24\n00:00-06:00 OFF\n06:00-07:00 fileco32.dat\n"
       "07:00-11:00 BREAKFST\n11:00-14:00 LUNCH\n14:00-22:00 XMAS\n22:00-24:00 OFF\n"},
      {{"--date=2026-12-25"}, "# schedule.txt, Friday 2026-12-25\n00:00-24:00 OFF\n"},
      {{"--date", "2026-12-26"},
       "# schedule.txt, Saturday 2026-12-26\n00:00-06:00 OFF\n06:00-09:00 fileco32.dat\n"
       "09:00-15:00 BRUNCH\n15:00-22:00 fileco32.dat\n22:00-24:00 OFF\n"},
  };
  for (const Case& c : cases) {
    const Checked checked = s.check(c.arguments);
    EXPECT_EQ(checked.status, 0) << checked.errors;
    EXPECT_EQ(checked.out, c.plan);
    EXPECT_EQ(checked.errors, "");
  }
}

TEST(ScheduleCommand, SaysTheBadLinesAndTheShowsThatCannotBeRead) {
  ScheduleCheck s;
  s.put("schedule.txt",
        "Mon 07:00-11:00 BREAKFST\nMun 11:00-14:00 LUNCH\nMon 12:00-13:00 LUNCH\n"
        "Tue LUNCH\nMon 09:00-10:00 BREAKFST\n");
  s.put("BREAKFST.SHW", kiosk_test::show_of({"RED"}));
  // This show stops after its first line, which makes it unreadable while its file does exist.
  s.put("LUNCH.SHW", " 1 \r\n");
  const Checked checked = s.check({});
  EXPECT_EQ(checked.status, 1);
  // Faults do not hold back the plan. LUNCH keeps its hour from 12:00 to 13:00 even though its
  // file cannot be read.
  EXPECT_EQ(checked.out,
            "# schedule.txt, Monday 2026-12-21\n00:00-07:00 fileco32.dat\n07:00-11:00 BREAKFST\n"
            "11:00-12:00 fileco32.dat\n12:00-13:00 LUNCH\n13:00-24:00 fileco32.dat\n");
  EXPECT_EQ(checked.errors,
            "msgshow: schedule.txt line 2: 'Mun' is not a day (Mon to Sun), a date (2026-12-24) "
            "or * (the line is left out)\n"
            "msgshow: schedule.txt line 3: LUNCH.SHW: the file ended before all its lines were "
            "read\n");
}

// The sign's own schedule replaces the shared one: by --sign, or by the host's name.
TEST(ScheduleCommand, FollowsTheSignsOwnSchedule) {
  ScheduleCheck s;
  s.put("schedule.txt", "* OFF\n");
  // The odd capitals are deliberate: both "front" and "FRONT" must find this file, and the plan's
  // heading gives the name as it is spelled on disk.
  s.put("Schedule-Front.TXT", "* 00:00-12:00 OFF\n");
  EXPECT_EQ(s.check({}).out, "# schedule.txt, Monday 2026-12-21\n00:00-24:00 OFF\n");
  EXPECT_EQ(s.check({"--sign", "front"}).out,
            "# Schedule-Front.TXT, Monday 2026-12-21\n00:00-12:00 OFF\n12:00-24:00 fileco32.dat\n");
  // The first 21 characters are the heading up to the comma after the file name, enough to tell
  // which schedule was followed.
  EXPECT_EQ(s.check({}, "FRONT").out.substr(0, 21), "# Schedule-Front.TXT,");
  // --sign wins over the host's name. The sign "back" has no schedule of its own, so it falls back
  // to the shared one and not to FRONT's.
  EXPECT_EQ(s.check({"--sign", "back"}, "FRONT").out.substr(0, 15), "# schedule.txt,");
}

// A folder without a schedule is no fault: its sign runs the QuickShow all day.
TEST(ScheduleCommand, WithoutAScheduleTheQuickShowRunsAllDay) {
  ScheduleCheck s;
  struct Case {
    std::vector<std::string> arguments;
    std::string host_sign;
    std::string plan;
  };
  // With a sign name the heading lists both files that were looked for, the sign's own first. The
  // second case also shows that a closing "--" with nothing after it is accepted.
  const Case cases[] = {
      {{},
       "",
       "# no schedule.txt here, Monday 2026-12-21: the QuickShow runs all day\n"
       "00:00-24:00 fileco32.dat\n"},
      {{"--date", "2026-12-24", "--"},
       "hall",
       "# no schedule-hall.txt or schedule.txt here, Thursday 2026-12-24: the QuickShow runs "
       "all day\n00:00-24:00 fileco32.dat\n"},
  };
  for (const Case& c : cases) {
    const Checked checked = s.check(c.arguments, c.host_sign);
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, c.plan);
    EXPECT_EQ(checked.errors, "");
  }
}

TEST(ScheduleCommand, AWrongCommandLineAndAHalfWrittenFile) {
  struct Case {
    const char* what;
    std::string schedule;  // none when empty
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  // Status 1 stands for a fault in the schedule, 2 for a wrong command line. The latter cases have
  // a good schedule, so the argument alone causes the failure. 2026-02-30 has the form of a date
  // but is not in the calendar.
  const Case cases[] = {
      {"a half-written schedule",
       "* OFF",
       {},
       1,
       "msgshow: schedule.txt: the last line has no line end (still being written?)\n"},
      {"not a date", "* OFF\n", {"--date", "2026-02-30"}, 2, "--date needs a date"},
      {"not a sign", "* OFF\n", {"--sign", "a/b"}, 2, "--sign needs a name"},
      {"an unknown argument", "* OFF\n", {"today"}, 2, "unknown argument 'today'"},
      {"a word after --", "* OFF\n", {"--", "today"}, 2, "unexpected argument 'today' after --"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduleCheck s;
    if (!c.schedule.empty()) s.put("schedule.txt", c.schedule);
    const Checked checked = s.check(c.arguments);
    EXPECT_EQ(checked.status, c.status);
    // Unlike a bad line, a missing last line end stops the plan altogether: "* OFF" could be read
    // as a rule, but it might be the start of a longer line.
    EXPECT_EQ(checked.out, "");
    EXPECT_NE(checked.errors.find(c.says), std::string::npos) << checked.errors;
  }
}

}  // namespace
}  // namespace msgshow
