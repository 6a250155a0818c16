// A kiosk show that follows the schedule of its folder: the scheduled show
// starts after the message on screen once its window has begun, decided from
// the local clock at every message step (midnight, summer time and a clock
// set forward or back included), an OFF window keeps the screen black and lets
// the display sleep, and changed, missing or bad files keep what runs.

#include "kiosk/kiosk_schedule.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kiosk_test_support.h"

namespace msgshow {
namespace {

using namespace kiosk_test;

constexpr double hour = 3600;
// Two seconds before a whole hour: two one-second messages come first.
constexpr double just_before = -1.5;
// 2026-12-21 is a Monday.
constexpr CalendarDate monday{2026, 12, 21};

// The sign's own show is RED; BREAKFST is GREEN, LUNCH is BLUE.
struct ScheduledKiosk : KioskShow {
  ScheduledKiosk(double start_time_of_day, CalendarDate date, const std::string& schedule)
      : KioskShow({"RED"}, start_time_of_day) {
    rig.headless().set_start_date(date);
    put("RED.M32", message_in(red));
    put("GREEN.M32", message_in(green));
    put("BLUE.M32", message_in(blue));
    put("BREAKFST.SHW", show_of({"GREEN"}));
    put("LUNCH.SHW", show_of({"BLUE"}));
    if (!schedule.empty()) put("schedule.txt", schedule);
  }
};

TEST(KioskSchedule, AtAWindowsStartItsShowFollowsTheMessageOnScreen) {
  ScheduledKiosk k(7 * hour + just_before, monday,
                   "Mon-Fri 07:00-11:00 BREAKFST\nMon-Fri 11:00-14:00 LUNCH\n");
  EXPECT_TRUE(k.run_for(5));
  EXPECT_EQ(k.colours(), (std::vector<int>{red, green}));
  // RED from 06:59:58.5 and again at 06:59:59.5; GREEN at the step after 07:00.
  EXPECT_NEAR(k.first_seen(green), 2.0, 0.1);
  EXPECT_EQ(current_window_text(k.rig.program()), "07:00-11:00 BREAKFST");
}

// The show at a moment is decided from the local clock at each message step.
TEST(KioskSchedule, TheLocalClockDecidesWithinOneMessage) {
  struct Case {
    const char* what;
    CalendarDate date;
    double start;
    std::string schedule;
    double shift_at = 0;  // virtual seconds; 0 for none
    double shift = 0;
    std::vector<int> colours;
  };
  const CalendarDate summer_time_begins{2026, 3, 29}, summer_time_ends{2026, 10, 25};
  const CalendarDate saturday = days_after(monday, 5), sunday = days_after(monday, 6);
  const Case cases[] = {
      {"midnight: a new day",
       sunday,
       24 * hour + just_before,
       "Mon 00:00-06:00 BREAKFST\n",
       0,
       0,
       {red, green}},
      {"a clock set forward",
       monday,
       6 * hour,
       "Mon 07:00-08:00 BREAKFST\n",
       1.5,
       hour,
       {red, green}},
      {"a clock set back",
       monday,
       7 * hour,
       "Mon 07:00-08:00 BREAKFST\n",
       1.5,
       -hour,
       {green, red}},
      {"summer time begins: 02:00 is 03:00",
       summer_time_begins,
       2 * hour + just_before,
       "Sun 03:00-04:00 BREAKFST\n",
       1.5,
       hour,
       {red, green}},
      {"summer time ends: 03:00 is 02:00 again",
       summer_time_ends,
       3 * hour + just_before,
       "Sun 03:00-04:00 BREAKFST\n",
       1.0,
       -hour,
       {red}},
      {"a window past midnight runs into Sunday",
       saturday,
       24 * hour + just_before,
       "Fri,Sat 22:00-03:00 BREAKFST\n",
       0,
       0,
       {green}},
      {"Friday's night window ends on Saturday morning",
       saturday,
       6 * hour + just_before,
       "Fri 22:00-06:00 BREAKFST\n",
       0,
       0,
       {green, red}},
      {"a holiday's date over the weekday rule",
       {2026, 12, 24},
       7 * hour + just_before,
       "Mon-Fri 07:00-11:00 BREAKFST\n2026-12-24 07:00-12:00 LUNCH\n",
       0,
       0,
       {red, blue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduledKiosk k(c.start, c.date, c.schedule);
    if (c.shift_at > 0) k.rig.headless().shift_local_clock_at(c.shift_at, c.shift);
    EXPECT_TRUE(k.run_for(5));
    EXPECT_EQ(k.colours(), c.colours);
    if (c.colours.size() > 1) {
      EXPECT_GT(k.first_seen(c.colours[1]), 1.0);
      EXPECT_LT(k.first_seen(c.colours[1]), 2.2);
    }
  }
}

TEST(KioskSchedule, AnOffWindowIsBlackLetsTheDisplaySleepAndEndsIntoTheShow) {
  ScheduledKiosk k(7 * hour + just_before, monday, "Mon 07:00-08:00 OFF\n");
  bool black_in_the_dark = false, asleep_in_the_dark = false, awake_in_the_show = false;
  k.at(4.0, [&] {
    black_in_the_dark = k.rig.all_pixels(0, 0, 639, 479, 0);
    asleep_in_the_dark = k.rig.headless().screen_saver_allowed();
    std::filesystem::remove(k.rig.folder() / "schedule.txt");
  });
  k.at(6.5, [&] { awake_in_the_show = !k.rig.headless().screen_saver_allowed(); });
  EXPECT_TRUE(k.run_for(7));

  // Without its schedule the sign shows its own show again.
  EXPECT_EQ(k.colours(), (std::vector<int>{red, 0, red}));
  EXPECT_NEAR(k.first_seen(0), 2.0, 0.1);
  EXPECT_TRUE(black_in_the_dark);
  EXPECT_TRUE(asleep_in_the_dark);
  // In the dark the schedule is looked at every second.
  EXPECT_GT(k.seen.back().at, 4.0);
  EXPECT_LT(k.seen.back().at, 5.1);
  EXPECT_TRUE(awake_in_the_show);
}

// In the dark a key still opens the password gate, on the black screen; the
// display stays on while the box is open. Without a password the key ends the show.
TEST(KioskSchedule, AKeyInTheDarkOpensThePasswordGate) {
  for (const bool password : {true, false}) {
    SCOPED_TRACE(password ? "a password" : "no password");
    ScheduledKiosk k(7 * hour, monday, "Mon 07:00-08:00 OFF\n");
    if (password) k.put("config32.dat", config_file(1, 1, 15, 1, 1, "OPEN"));
    k.rig.headless().add_key_at(2.0, " ");
    bool box_shown = false, awake_with_the_box = false, asleep_after = false;
    k.at(3.0, [&] {
      box_shown = k.rig.pixel(252, 202) == 15 && k.rig.pixel(100, 100) == 0;
      awake_with_the_box = !k.rig.headless().screen_saver_allowed();
    });
    k.at(8.0, [&] { asleep_after = k.rig.headless().screen_saver_allowed(); });
    EXPECT_EQ(k.run_for(9), password);
    if (password) {
      EXPECT_TRUE(box_shown);
      EXPECT_TRUE(awake_with_the_box);
      EXPECT_TRUE(asleep_after);
      EXPECT_TRUE(k.rig.all_pixels(0, 0, 639, 479, 0)) << "the box was taken away";
    }
  }
}

// A sign stopped in the dark it started in: the summary holds the sign's own
// show, so F10 there saves that show back rather than an empty one over it;
// with no show that can be read there is nothing to sum up, and the stop
// leads to the main menu.
TEST(KioskSchedule, ASignStoppedInTheDarkItStartedInLeavesItsOwnShowOrTheMenu) {
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable ? "its own show can be read" : "its own show cannot be read");
    ScheduledKiosk k(7 * hour, monday, "Mon 07:00-08:00 OFF\n");
    if (!readable) std::filesystem::remove(k.rig.folder() / "fileco32.dat");
    k.rig.headless().add_key_at(2.0, " ");
    k.rig.headless().set_time_limit(9);
    show_test::Outcome outcome = k.rig.run(&start_kiosk_show);
    while (outcome.next != nullptr && outcome.next != &enter_show_summary &&
           outcome.next != &enter_main_menu && !outcome.script_finished)
      outcome = k.rig.run(outcome.next);
    if (readable) {
      EXPECT_EQ(outcome.next, &enter_show_summary);
      const ShowSettings& show = k.rig.state().show;
      ASSERT_EQ(show.show_names.size(), 1u);
      EXPECT_EQ(show.show_names[0], "RED");
    } else {
      EXPECT_EQ(outcome.next, &enter_main_menu);
    }
  }
}

// A show or schedule file that cannot be read keeps what runs and is tried
// again at every message step; the problem is said once on stderr.
TEST(KioskSchedule, AnUnreadableFileKeepsWhatRunsAndIsSaidOnce) {
  struct Case {
    const char* what;
    std::string schedule;
    const char* file;
    std::string whole;  // in place from virtual second 4 on; cut at 20 bytes before
    const char* says;
  };
  const Case cases[] = {
      {"a half-written named show", "Mon 07:00-11:00 BREAKFST\n", "BREAKFST.SHW",
       show_of({"GREEN"}), "BREAKFST.SHW"},
      {"a half-written schedule", "Mon 12:00-13:00 LUNCH\n", "schedule.txt",
       "# changed\nMon 07:00-11:00 BREAKFST\n", "schedule.txt: the last line has no line end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduledKiosk k(7 * hour + just_before, monday, c.schedule);
    k.at(0.5, [&] { k.put(c.file, c.whole.substr(0, 20)); });
    k.at(4.0, [&] { k.put(c.file, c.whole); });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(k.run_for(6));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(k.colours(), (std::vector<int>{red, green}));
    EXPECT_GT(k.first_seen(green), 4.0);
    EXPECT_LT(k.first_seen(green), 5.1);
    const size_t first = said.find(c.says);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(c.says, first + 1), std::string::npos) << "said more than once: " << said;
  }
}

TEST(KioskSchedule, BadLinesAreSaidOnceAndTheOthersCount) {
  ScheduledKiosk k(7 * hour + just_before, monday,
                   "Mun 07:00-11:00 LUNCH\nMon 07:00-11:00 BREAKFST\n");
  k.at(2.5,
       [&] { k.put("schedule.txt", "Mon 07:00-11:00 BREAKFST\nMon 07:00-11:00 LUNCHTIME!\n"); });
  testing::internal::CaptureStderr();
  EXPECT_TRUE(k.run_for(5));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(k.colours(), (std::vector<int>{red, green}));
  EXPECT_EQ(said,
            "msgshow: schedule.txt line 1: 'Mun' is not a day (Mon to Sun), a date (2026-12-24) "
            "or * (the line is left out)\n"
            "msgshow: schedule.txt line 2: 'LUNCHTIME!' is not a show name (1 to 8 letters, "
            "digits or - _ ! @ # &) or OFF (the line is left out)\n");
}

// A sign's own schedule-NAME.txt, found in any case, replaces schedule.txt
// for that sign; --quickshow NAME makes NAME.SHW the sign's own show.
TEST(KioskSchedule, TheSignsOwnScheduleAndShowTakeTheSharedOnesPlace) {
  struct Case {
    const char* what;
    KioskStart start;
    std::vector<int> colours;
  };
  const Case cases[] = {
      {"no sign name", {"", "", {}}, {red, green, red}},
      {"another sign", {"BACK", "", {}}, {red, green, red}},
      {"the sign's own schedule", {"Front", "", {}}, {red, blue, red}},
      {"a named show as its own", {"", "lunch", {}}, {blue, green, blue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduledKiosk k(7 * hour + just_before, monday, "Mon 07:00-07:01 BREAKFST\n");
    k.put("schedule-front.txt", "Mon 07:00-07:01 LUNCH\n");
    k.rig.state().kiosk.start = c.start;
    EXPECT_TRUE(k.run_for(64));
    EXPECT_EQ(k.colours(), c.colours);
  }
}

// The folder's files are looked through again once they may have changed: in
// a folder left alone for long, when its time of change moves; in one changed
// moments ago, at every step, as a file system may keep that time in whole
// seconds (here: set back to what it was after the file came).
TEST(KioskSchedule, AnOwnScheduleAddedOrRemovedLaterIsFollowed) {
  for (const bool left_alone : {true, false}) {
    SCOPED_TRACE(left_alone ? "a folder left alone" : "a folder changed just now");
    ScheduledKiosk k(7 * hour + just_before, monday, "Mon 07:00-08:00 BREAKFST\n");
    const char* folder = k.rig.folder().c_str();
    struct stat before {};
    if (left_alone) {
      const timespec an_hour_ago[2] = {{std::time(nullptr) - 3600, 0},
                                       {std::time(nullptr) - 3600, 0}};
      ::utimensat(AT_FDCWD, folder, an_hour_ago, 0);
    }
    ::stat(folder, &before);
    k.rig.state().kiosk.start.sign_name = "FRONT";
    k.at(3.5, [&] {
      k.put("SCHEDULE-FRONT.TXT", "Mon 07:00-08:00 LUNCH\n");
      if (!left_alone) {
        const timespec as_before[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, folder, as_before, 0);
      }
    });
    k.at(5.5, [&] { std::filesystem::remove(k.rig.folder() / "SCHEDULE-FRONT.TXT"); });
    EXPECT_TRUE(k.run_for(8));
    EXPECT_EQ(k.colours(), (std::vector<int>{red, green, blue, green}));
    EXPECT_GT(k.first_seen(blue), 3.5);
    EXPECT_LT(k.first_seen(blue), 4.6);
  }
}

TEST(KioskSchedule, AShowStartedInAnOffWindowIsDarkAtOnceAndNeedsNoShowFile) {
  ScheduledKiosk k(7 * hour, monday, "Mon 07:00-08:00 OFF\n");
  std::filesystem::remove(k.rig.folder() / "fileco32.dat");
  EXPECT_TRUE(k.run_for(3));
  EXPECT_TRUE(k.colours().empty());
  EXPECT_TRUE(k.rig.all_pixels(0, 0, 639, 479, 0));
  EXPECT_TRUE(k.rig.headless().screen_saver_allowed());
  EXPECT_EQ(current_window_text(k.rig.program()), "07:00-08:00 OFF");
}

}  // namespace
}  // namespace msgshow
