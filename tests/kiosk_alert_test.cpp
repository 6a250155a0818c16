// Alerts on a kiosk show, on the virtual clock: an alert.txt that comes
// interrupts a PAUSE, a long drawing, an interval and the dark within a
// second, shows its message until it ends, and then the schedule's show of
// that moment starts from its first message; alerts for named signs, files
// cut short or ended, a message that is not there yet, the status and the
// picture, the password during an alert, and a rehearsal of another day.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kiosk/alert_file.h"
#include "kiosk/signs_command.h"
#include "services/time/local_time_text.h"
#include "tests/kiosk_test_support.h"
#include "tests/picture_decoding.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using namespace kiosk_test;
using show_test::Line;
using show_test::MessageBuilder;

constexpr double noon = 12 * 3600.0;
constexpr CalendarDate monday{2026, 1, 5};
constexpr int fire = yellow;
// How late an alert's coming and going may be seen: a PAUSE looks every half
// second, alert.txt is looked at every tenth.
constexpr double look_lag = 0.65;

// Whether `seen` lies within look_lag after `at`.
testing::AssertionResult soon_after(double seen, double at) {
  if (seen >= at && seen <= at + look_lag) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "seen at " << seen << ", " << seen - at << " s after " << at;
}

// A message of one line held for a long PAUSE.
std::string paused_message(int colour, int seconds) {
  return MessageBuilder(colour, 15).line({.screen_colour = colour}).pause(seconds).file_bytes();
}

// A message drawn for about 46 seconds: ten lines of 32 characters at 25%.
std::string slowly_drawn_message(int colour) {
  return MessageBuilder(colour, 15)
      .lines(10, Line{.text = std::string(32, 'W'), .screen_colour = colour, .speed = 4})
      .file_bytes();
}

// A show of one message with an interval of a minute of Blank Screen after it.
std::string show_with_interval(const std::string& name) {
  std::string bytes;
  for (int value : {1, 2, 1, 0, 0, 0, 1, 0, 1}) bytes += " " + std::to_string(value) + " \r\n";
  return bytes + "\r\n" + name + "\r\n";
}

// A sign showing RED and GREEN (a second each) from noon on a Monday, whose
// folder also holds the alert's message FIRE.
struct AlertedSign : KioskShow {
  explicit AlertedSign(const std::string& name = "hall", double start = noon)
      : KioskShow({"RED", "GREEN"}, start) {
    rig.headless().set_start_date(monday);
    put("RED.M32", message_in(red));
    put("GREEN.M32", message_in(green));
    put("FIRE.M32", message_in(fire));
    rig.state().kiosk.start.sign_name = name;
    start_time = start;
  }
  // The wall clock, in seconds since 1970, at a virtual time of the run.
  int64_t wall(double virtual_seconds) const {
    return seconds_since_epoch(local_time_after({monday, start_time}, virtual_seconds));
  }
  // `msgshow alert` at a virtual time; `seconds` nothing for one until ended.
  void alert_at(double at, std::optional<int64_t> seconds, std::vector<std::string> signs = {}) {
    this->at(at, [=, this] {
      FileLayer files = rig.program().files;
      give_alert(files, alert_of("FIRE", wall(at), seconds, signs));
    });
  }
  // An alert of `message`, given `started` virtual seconds into the run,
  // comes at a virtual time as a sync engine brings it from another machine:
  // whether or not its message has come too.
  void synced_alert_at(double at, const std::string& message, double started,
                       std::optional<int64_t> seconds) {
    this->at(at, [=, this] {
      put("alert.txt", alert_file_text(alert_of(message, wall(started), seconds, {})));
    });
  }
  // `msgshow alert --end` at a virtual time.
  void end_at(double at) {
    this->at(at, [this] {
      FileLayer files = rig.program().files;
      end_alert(files);
    });
  }
  std::string status() const {
    std::ifstream in(rig.folder() / "signs" / "hall.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stretches of the screen's colour from the first message on.
  double seen_until(int colour) const {
    double until = -1;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].colour == colour && i + 1 < seen.size()) until = seen[i + 1].at;
    return until;
  }
  double start_time = noon;
};

TEST(KioskAlert, InterruptsAPauseADrawingAnIntervalAndTheDarkWithinASecond) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    int before;  // the colour on screen when the alert comes
  };
  const Case cases[] = {
      {"a PAUSE of a minute", {{"RED.M32", paused_message(red, 60)}}, red},
      {"a drawing of 46 seconds", {{"RED.M32", slowly_drawn_message(red)}}, red},
      {"an interval of a minute",
       {{"RED.M32", message_in(red)}, {"fileco32.dat", show_with_interval("RED")}},
       0},
      {"the dark", {{"schedule.txt", "* 00:00-24:00 OFF\n"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AlertedSign k;
    for (const auto& [name, bytes] : c.files) k.put(name, bytes);
    k.alert_at(10.0, std::nullopt);
    EXPECT_TRUE(k.run_for(14));
    EXPECT_EQ(k.colour_at(9.9), c.before);
    const double shown = k.first_seen(fire);
    EXPECT_GT(shown, 10.0);
    EXPECT_LT(shown, 11.0);
    EXPECT_EQ(k.colour_at(13.9), fire) << "the alert is shown again and again";
    EXPECT_FALSE(k.rig.headless().screen_saver_allowed());
  }
}

TEST(KioskAlert, AtItsEndTheScheduledShowOfThatMomentStartsFromItsFirstMessage) {
  AlertedSign k;
  k.put("BLUE.M32", message_in(blue));
  k.put("LUNCH.SHW", show_of({"BLUE", "GREEN"}));
  // The schedule's window begins while the alert is on screen.
  k.put("schedule.txt", "Mon 12:01-13:00 LUNCH\n");
  k.alert_at(2.5, 90);  // until 12:01:32.5
  EXPECT_TRUE(k.run_for(98));
  // Times in alert.txt are whole seconds: given at 12:00:02.5, it lasts until 12:01:32.
  const double end = 92;
  EXPECT_TRUE(soon_after(k.seen_until(fire), end));
  EXPECT_EQ(k.colour_at(end + 0.5), blue) << "LUNCH from its first message";
  EXPECT_EQ(k.colour_at(end + 1.5), green);
  EXPECT_EQ(k.colour_at(end + 2.5), blue);
}

TEST(KioskAlert, EndedEarlyTheSameShowStartsAgainFromItsFirstMessage) {
  AlertedSign k;
  k.alert_at(1.5, std::nullopt);  // during GREEN's turn
  k.end_at(8.3);
  EXPECT_TRUE(k.run_for(12));
  EXPECT_TRUE(soon_after(k.first_seen(fire), 1.5));
  EXPECT_TRUE(soon_after(k.seen_until(fire), 8.3));
  EXPECT_EQ(k.colour_at(8.9), red);
  EXPECT_EQ(k.colour_at(9.9), green);
}

TEST(KioskAlert, AfterTheDarkTheDarkComesBackWhenTheAlertEnds) {
  AlertedSign k;
  k.put("schedule.txt", "* 00:00-24:00 OFF\n");
  k.alert_at(3, 5);
  bool saver_while_alert = true;
  k.at(5, [&] { saver_while_alert = k.rig.headless().screen_saver_allowed(); });
  EXPECT_TRUE(k.run_for(12));
  EXPECT_TRUE(soon_after(k.first_seen(fire), 3));
  EXPECT_TRUE(soon_after(k.seen_until(fire), 8));
  EXPECT_EQ(k.colour_at(11), 0);
  EXPECT_FALSE(saver_while_alert);
  EXPECT_TRUE(k.rig.headless().screen_saver_allowed());
}

TEST(KioskAlert, AnAlertForNamedSignsIsShownOnThemAlone) {
  AlertedSign hall("hall"), cafe("cafe");
  cafe.rig.program().files.working_directory = hall.rig.folder();
  for (AlertedSign* sign : {&hall, &cafe}) {
    sign->alert_at(2.5, 5, {"hall", "lobby"});
    EXPECT_TRUE(sign->run_for(10));
  }
  EXPECT_TRUE(soon_after(hall.first_seen(fire), 2.5));
  EXPECT_TRUE(soon_after(hall.seen_until(fire), 7));  // 5 s from 12:00:02
  EXPECT_EQ(cafe.first_seen(fire), -1);
  // Its show went on, a message a second.
  EXPECT_GE(cafe.colours().size(), 10u);
  for (int colour : cafe.colours()) EXPECT_TRUE(colour == red || colour == green) << colour;
}

TEST(KioskAlert, AnAlertForAnotherSignEndsTheOneOnScreen) {
  AlertedSign k;
  k.alert_at(1.5, std::nullopt);
  k.alert_at(5.5, std::nullopt, {"cafe"});
  EXPECT_TRUE(k.run_for(8));
  EXPECT_TRUE(soon_after(k.seen_until(fire), 5.5));
  EXPECT_EQ(k.colour_at(6.2), red);
}

TEST(KioskAlert, ACutShortFileIsLetBeAndSaidOnceUntilTheWholeOneComes) {
  AlertedSign k;
  const std::string whole = alert_file_text(alert_of("FIRE", k.wall(3), std::nullopt, {}));
  k.at(3, [&] { k.put("alert.txt", whole.substr(0, whole.size() / 2)); });
  k.at(6.5, [&] { k.put("alert.txt", whole); });
  testing::internal::CaptureStderr();
  EXPECT_TRUE(k.run_for(9));
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(k.colour_at(6.4), red) << "the show went on";
  EXPECT_TRUE(soon_after(k.first_seen(fire), 6.5));
  const std::string said =
      "msgshow: alert.txt: the last line has no line end (cut short, or still being written?) "
      "(let be)\n";
  EXPECT_EQ(errors, said);
  EXPECT_NE(k.status().find("\nproblem: alert.txt: the last line has no line end"),
            std::string::npos)
      << k.status();
}

TEST(KioskAlert, AnEndedAlertOrOneWithoutItsMessageIsSaidOnce) {
  struct Case {
    const char* what;
    std::string message;
    int64_t started;  // virtual seconds
    int64_t seconds;
    std::string said;
  };
  const Case cases[] = {
      {"ended", "FIRE", -600, 300,
       "msgshow: alert.txt: the alert of FIRE ended at 2026-01-05T11:55:00"},
      {"its message missing", "GONE", 2, 600,
       "msgshow: alert.txt: cannot open GONE.M32: no such file (the alert waits for its "
       "message)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AlertedSign k;
    k.synced_alert_at(2, c.message, static_cast<double>(c.started), c.seconds);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(k.run_for(8));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(k.first_seen(fire), -1);
    EXPECT_EQ(errors.rfind(c.said, 0), 0u) << errors;
    EXPECT_EQ(errors.find("msgshow:", 1), std::string::npos) << "said more than once:\n" << errors;
  }
}

TEST(KioskAlert, AnAlertWhoseMessageComesLaterIsShownOnceItIsThere) {
  AlertedSign k;
  k.synced_alert_at(1.5, "LATE", 1.5, std::nullopt);
  k.at(4.2, [&] { k.put("LATE.M32", message_in(blue)); });
  testing::internal::CaptureStderr();
  EXPECT_TRUE(k.run_for(7));
  testing::internal::GetCapturedStderr();
  const double shown = k.first_seen(blue);
  EXPECT_GT(shown, 4.2);
  EXPECT_LT(shown, 5.3);
}

TEST(KioskAlert, TheStatusThePictureAndTheSignsListSayTheAlert) {
  AlertedSign k;
  k.alert_at(70, 30);
  std::string during;
  k.at(71, [&] { during = k.status(); });
  int pictured = -1;
  k.at(95, [&] {
    std::ifstream in(k.rig.folder() / "signs" / "hall.png", std::ios::binary);
    pictured = picture_test::decode_png({std::istreambuf_iterator<char>(in), {}})[240 * 640 + 320];
  });
  EXPECT_TRUE(k.run_for(105));
  EXPECT_EQ(pictured, fire) << "the sign's picture shows the alert";
  EXPECT_NE(during.find("\nmessage: FIRE\nalert: FIRE\n"), std::string::npos) << during;
  EXPECT_NE(during.find("\nrehearsal: no\n"), std::string::npos) << during;
  const std::string after = k.status();
  EXPECT_NE(after.find("\nalert: \n"), std::string::npos) << after;

  std::ofstream(k.rig.folder() / "signs" / "hall.txt") << during;
  FileLayer files = k.rig.program().files;
  std::ostringstream out, errors;
  EXPECT_EQ(list_signs({}, files, k.wall(71.5), out, errors), 0);
  EXPECT_EQ(out.str().rfind("hall: ALERT FIRE, seen 1 s ago, show fileco32.dat, message FIRE", 0),
            0u)
      << out.str();
}

TEST(KioskAlert, ThePasswordStillOpensTheGateDuringAnAlert) {
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "the right password" : "a wrong one");
    AlertedSign k;
    k.put("config32.dat", config_file(1, 1, 15, 1, 1, "SECRET"));
    k.alert_at(1.5, std::nullopt);
    k.rig.headless().add_key_at(4, "x");
    for (char c : std::string(right ? "SECRET" : "GUESS"))
      k.rig.headless().add_key_at(4.5, std::string(1, c));
    k.rig.headless().add_key("\r");
    bool gate_seen = false;
    // The box's frame over the alert's yellow.
    k.at(4.2, [&] { gate_seen = k.rig.pixel(252, 225) == 15; });
    EXPECT_EQ(k.run_for(8), !right) << "only the right password ends the show";
    EXPECT_TRUE(gate_seen);
    if (!right) {
      EXPECT_EQ(k.colour_at(7.9), fire);
    }
  }
}

// The rehearsal of Christmas Eve, 20 seconds before its afternoon window.
struct Rehearsal : AlertedSign {
  Rehearsal() {
    put("BLUE.M32", message_in(blue));
    put("XMAS.SHW", show_of({"BLUE"}));
    put("schedule.txt", "2026-12-24 11:00-14:00 XMAS\n");
    rig.state().kiosk.start.rehearsal_at = LocalTime{{2026, 12, 24}, 10 * 3600 + 59 * 60 + 40.0};
  }
};

TEST(KioskRehearsal, StartedTwentySecondsBeforeAWindowShowsItsShowAtItsTime) {
  Rehearsal k;
  std::string status;
  k.at(2, [&] { status = k.status(); });
  EXPECT_TRUE(k.run_for(25));
  EXPECT_NE(k.colour_at(19.9), blue);
  EXPECT_GT(k.first_seen(blue), 20.0);
  EXPECT_LT(k.first_seen(blue), 21.1);
  EXPECT_NE(status.find("\nsince: 2026-12-24T10:59:40"), std::string::npos) << status;
  EXPECT_NE(status.find("\nwindow: fileco32.dat\n"), std::string::npos) << status;
  EXPECT_NE(status.find("\nrehearsal: yes\n"), std::string::npos) << status;
  EXPECT_NE(k.status().find("\nwindow: 11:00-14:00 XMAS\n"), std::string::npos) << k.status();
}

TEST(KioskRehearsal, AnAlertGivenMeanwhileLastsItsTimeAndTheRehearsedShowFollows) {
  Rehearsal k;
  k.alert_at(25, 5);
  EXPECT_TRUE(k.run_for(35));
  EXPECT_TRUE(soon_after(k.first_seen(fire), 25));
  EXPECT_TRUE(soon_after(k.seen_until(fire), 30));
  EXPECT_EQ(k.colour_at(30.5), blue);
}

TEST(KioskRehearsal, EndsWithItsShowAndWritesNoShowFile) {
  Rehearsal k;
  const std::string before = show_of({"RED", "GREEN"});
  k.rig.headless().add_key_at(3, "x");
  std::optional<show_test::Outcome> ended;
  k.rig.headless().set_time_limit(10);
  Entry entry = &start_kiosk_show;
  for (int hand_overs = 0; !ended && hand_overs < 100; ++hand_overs) {
    const show_test::Outcome outcome = k.rig.run(entry);
    if (outcome.next == nullptr) ended = outcome;
    entry = outcome.next;
  }
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exited) << "the program ends instead of going to the summary";
  std::ifstream in(k.rig.folder() / "fileco32.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
}  // namespace msgshow
