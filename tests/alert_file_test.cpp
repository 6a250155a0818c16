// The alert file alert.txt: its text read back, the faults that keep a sign
// from taking it (a file cut short among them), whom it is for and when it
// ends, and its writing and removal through the program's writer.

#include "kiosk/alert_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services/time/local_time_text.h"
#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A complete file with a ten-minute alert. 07:00:05 at +01:00 is 06:00:05 UTC, the value the tests
// compare with.
constexpr std::string_view whole_alert =
    "message: FIRE\n"
    "started: 2026-12-21T07:00:05+01:00\n"
    "until: 2026-12-21T07:10:05+01:00\n"
    "signs: hall cafe\n";

TEST(AlertFile, ReadsTheAlertTheWriterWritesAndWritesItBackTheSame) {
  const AlertReading reading = read_alert_text(whole_alert);
  // The alert is dereferenced below, so a failed reading has to end the test here and print its
  // fault.
  ASSERT_TRUE(reading.alert) << reading.fault;
  const Alert& alert = *reading.alert;
  EXPECT_EQ(alert.message, "FIRE");
  EXPECT_EQ(alert.started, *parse_iso_time("2026-12-21T06:00:05Z"));
  EXPECT_EQ(alert.until, *parse_iso_time("2026-12-21T06:10:05Z"));
  EXPECT_EQ(alert.signs, (std::vector<std::string>{"hall", "cafe"}));

  // Whatever the machine's time zone, the text reads back as the same alert.
  EXPECT_EQ(read_alert_text(alert_file_text(alert)).alert, alert);
  // An alert without an end and without signs is written with the words "ended" and "*", not by
  // leaving the lines out, and both read back as empty values.
  Alert open_ended = alert;
  open_ended.until.reset();
  open_ended.signs.clear();
  const std::string text = alert_file_text(open_ended);
  EXPECT_NE(text.find("until: ended\n"), std::string::npos) << text;
  EXPECT_NE(text.find("signs: *\n"), std::string::npos) << text;
  EXPECT_EQ(read_alert_text(text).alert, open_ended);
}

// Sets the machine's time zone for the life of this value.
class TimeZone {
 public:
  // Remembers the old TZ before replacing it. The string from getenv is copied, because setenv may
  // invalidate it, and tzset makes the C library take up the new rule.
  explicit TimeZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) before_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  // Puts the old zone back, also when an assertion leaves the test early. A TZ that was not set
  // before is removed again, which is why the old value is an optional.
  ~TimeZone() {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> before_;
};

TEST(AlertFile, TimesAreExactInTheHourThatTheEndOfSummerTimeRepeats) {
  // Central Europe, written as a rule, so no time zone files are needed.
  const TimeZone central_europe("CET-1CEST,M3.5.0,M10.5.0/3");
  // 2026-10-25 02:30 local comes twice: at 00:30 and at 01:30 UTC.
  const int64_t first = *parse_iso_time("2026-10-25T00:30:00Z");
  // One hour later the clocks show 02:30 again; the offset in the text is what tells the two times
  // apart.
  const int64_t second = first + 3600;
  EXPECT_EQ(iso_time_text_at(first), "2026-10-25T02:30:00+02:00");
  EXPECT_EQ(iso_time_text_at(second), "2026-10-25T02:30:00+01:00");
  // The alert starts at the first 02:30 and ends at the second, so both lines hold the same local
  // time. Read without the offset, it would last 0 seconds and not 3600.
  const Alert alert = alert_of("FIRE", first, 3600, {});
  EXPECT_EQ(read_alert_text(alert_file_text(alert)).alert, alert);
}

TEST(AlertFile, AHandWrittenFileMayLeaveOutTheEndAndTheSigns) {
  // Takes in a comment line, a blank line, carriage returns, a colon without a space, blanks
  // around a value and a key the reader does not know; none of them is a fault.
  const AlertReading reading = read_alert_text(
      "# the drill\r\n\r\nmessage:DRILL\r\nstarted:   2026-12-21T07:00:05Z  \r\nnote: kept\r\n");
  ASSERT_TRUE(reading.alert) << reading.fault;
  EXPECT_EQ(reading.alert->message, "DRILL");
  EXPECT_FALSE(reading.alert->until);
  EXPECT_TRUE(reading.alert->signs.empty());
  // A star among the names means every sign, so the list comes back empty although hall is named
  // too.
  EXPECT_EQ(
      read_alert_text("message: A\nstarted: 2026-12-21T07:00:05Z\nsigns: hall, *\n").alert->signs,
      std::vector<std::string>{});
}

TEST(AlertFile, AFileWithAFaultIsNoAlertAndSaysWhy) {
  const std::string start = "message: FIRE\nstarted: 2026-12-21T07:00:05+01:00\n";
  struct Case {
    std::string text;
    std::string fault;
  };
  // The first 50 bytes hold both opening lines, 14 + 35 = 49 bytes, and the "u" of "until". The
  // message and start are therefore complete, and the missing line end alone shows that the file
  // was cut short. The third text is valid but for its size: line ends up to the limit, then two
  // more lines.
  const std::vector<Case> cases = {
      {std::string(whole_alert.substr(0, 50)), "the last line has no line end"},
      {"", "the last line has no line end"},
      {std::string(largest_alert_file_bytes, '\n') + start, "larger than an alert file"},
      {start + "until\n", "line 3: not \"key: value\""},
      {start + ": x\n", "line 3: not \"key: value\""},
      {start + "message: FIRE\n", "line 3: message is given twice"},
      {"started: 2026-12-21T07:00:05+01:00\n", "no message"},
      {"message: FIRE\n", "no start"},
      {"message: FIRE.M32\nstarted: 2026-12-21T07:00:05Z\n", "line 1: message: not a message"},
      {"message: TOOLONGNAME\nstarted: 2026-12-21T07:00:05Z\n", "line 1: message: not a message"},
      {"message: FIRE\nstarted: yesterday\n", "line 2: started: not a time"},
      {"message: FIRE\nstarted: 1999-12-31T23:59:59Z\n", "line 2: started: not a time from 2000"},
      {start + "until: soon\n", "line 3: until: not a time"},
      {start + "signs: hall ca/fe\n", "line 3: signs: 'ca/fe' is not a sign's name"},
  };
  for (const Case& c : cases) {
    // Each text has to yield no alert and a fault containing the expected words; the full text of
    // the fault is not fixed.
    const AlertReading reading = read_alert_text(c.text);
    EXPECT_FALSE(reading.alert) << c.text;
    EXPECT_NE(reading.fault.find(c.fault), std::string::npos)
        << c.text << "\nsaid: " << reading.fault;
  }
}

TEST(AlertFile, AnAlertIsForItsSignsAndEndsAtItsEnd) {
  const Alert everywhere = alert_of("FIRE", 1000, std::nullopt, {});
  // The third argument is a duration: started at 1000 and lasting 600, this alert ends at 1600.
  // The repeated hall is dropped and the order of first mention is kept.
  const Alert two = alert_of("FIRE", 1000, 600, {"hall", "cafe", "hall"});
  EXPECT_EQ(two.signs, (std::vector<std::string>{"hall", "cafe"}));
  EXPECT_TRUE(is_alert_for(everywhere, "hall"));
  // A sign without a name takes an alert meant for every sign but not one that names its signs.
  EXPECT_TRUE(is_alert_for(everywhere, ""));
  EXPECT_TRUE(is_alert_for(two, "cafe"));
  EXPECT_FALSE(is_alert_for(two, "lobby"));
  EXPECT_FALSE(is_alert_for(two, ""));

  // Without an end an alert still holds after 366 days.
  EXPECT_FALSE(has_ended(everywhere, 1000 + 366 * 86400));
  // The end itself no longer belongs to the alert: it holds at 1599 and has ended at 1600.
  EXPECT_FALSE(has_ended(two, 1599));
  EXPECT_TRUE(has_ended(two, 1600));
}

TEST(AlertFile, IsGivenThroughTheWriterAndEndedByRemovingIt) {
  TemporaryFolder folder("msgshow-alert");
  FileLayer files;
  files.working_directory = folder.path();
  // A folder without alert.txt is the ordinary state: reading gives no alert, and ending reports
  // false instead of throwing.
  EXPECT_FALSE(read_alert_file(files).alert);
  EXPECT_FALSE(end_alert(files));

  const Alert alert = alert_of("FIRE", *parse_iso_time("2026-12-21T06:00:05Z"), 90, {"hall"});
  EXPECT_THROW(give_alert(files, alert), DiskError) << "a message the folder does not have";
  // The refused alert left no file behind, so the message is looked for before anything is
  // written.
  EXPECT_FALSE(read_alert_file(files).alert);
  std::ofstream(folder.path() / "FIRE.M32", std::ios::binary)
      << kiosk_test::message_in(kiosk_test::red);
  give_alert(files, alert);
  EXPECT_EQ(read_alert_file(files).alert, alert);
  // Nothing is left beside it: the bytes went to a temporary file renamed into place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

  // Names that would change what the file says are refused before it is touched.
  Alert injected = alert;
  injected.message = "FIRE\nsigns: *";
  EXPECT_THROW(give_alert(files, injected), DiskError);
  injected = alert;
  injected.signs = {"hall\nuntil: ended"};
  EXPECT_THROW(give_alert(files, injected), DiskError);
  // The two refusals left the earlier alert as it was.
  EXPECT_EQ(read_alert_file(files).alert, alert);

  // True tells that there was a file to remove.
  EXPECT_TRUE(end_alert(files));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "alert.txt"));
  // Written directly, past the program's writer, to leave a file that stops in the middle of its
  // second line.
  std::ofstream(folder.path() / "alert.txt") << "message: FIRE\nstart";
  const AlertReading cut = read_alert_file(files);
  EXPECT_FALSE(cut.alert);
  // Searching backwards from position 0 can match just at the start, so this checks that the fault
  // begins with the file's name.
  EXPECT_EQ(cut.fault.rfind("alert.txt: the last line has no line end", 0), 0u) << cut.fault;
}

}  // namespace
}  // namespace msgshow
