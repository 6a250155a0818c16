// The status file a sign writes and `msgshow signs` reads: its lines, damaged
// files, local times with their offset, and strings made safe for JSON.

#include "kiosk/sign_status.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "services/text/json_text.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

// Round trip through status_file_text and read_status_text. The problem text holds a line break on
// purpose, since the format gives each key one line.
TEST(SignStatus, WhatIsWrittenReadsBackWithValuesKeptOnOneLine) {
  SignStatus status{"lobby",
                    "msgshow 1.2.3",
                    "BREAKFST.SHW",
                    "GREEN",
                    "2026-12-21T07:00:01+01:00",
                    "07:00-11:00 BREAKFST",
                    "RED.M32: cannot open\nsecond: line",
                    "2026-12-21T07:00:02+01:00",
                    "2026-12-21T07:01:01+01:00",
                    "FIRE",
                    true};
  const std::string text = status_file_text(status);
  // The break becomes a single space. Left in, "second: line" would stand as a line of its own and
  // pass as an unknown key, so the problem would read back cut short.
  EXPECT_NE(text.find("problem: RED.M32: cannot open second: line\n"), std::string::npos);
  EXPECT_NE(text.find("\nalert: FIRE\n"), std::string::npos);
  // The leading newline pins each key to the start of a line, and this search also fixes that
  // rehearsal comes directly before written.
  EXPECT_NE(text.find("\nrehearsal: yes\nwritten: 2026-12-21T07:01:01+01:00\n"), std::string::npos);
  const auto read = read_status_text(text);
  ASSERT_TRUE(read);
  // The flattening is not undone on reading, so the expected value takes the one-line form before
  // the members are compared.
  status.problem = "RED.M32: cannot open second: line";
  // These members share one type and can go through one list of member pointers; rehearsal is a
  // bool and is checked separately.
  for (auto member :
       {&SignStatus::sign, &SignStatus::version, &SignStatus::show, &SignStatus::message,
        &SignStatus::since, &SignStatus::window, &SignStatus::problem, &SignStatus::problem_at,
        &SignStatus::written, &SignStatus::alert})
    EXPECT_EQ((*read).*member, status.*member);
  EXPECT_TRUE(read->rehearsal);
  status.rehearsal = false;
  EXPECT_NE(status_file_text(status).find("\nrehearsal: no\n"), std::string::npos);
  EXPECT_FALSE(read_status_text(status_file_text(status))->rehearsal);
}

TEST(SignStatus, DamagedFilesAreToldApart) {
  const std::string written = "written: 2026-12-21T07:01:01+01:00\n";
  struct Case {
    const char* what;
    std::string text;
    bool readable;
  };
  // Most damaged texts end in a valid written line, so only the named damage can make them
  // unreadable. The binary case passes its length, because a string built from the bare literal
  // would stop at the leading zero byte and leave a readable file.
  const Case cases[] = {
      {"plain", "show: RED.SHW\n" + written, true},
      {"CR LF, blank lines, unknown keys and empty values", "\r\nshow:\r\nnew: x\r\n" + written,
       true},
      {"empty", "", false},
      {"no time of writing", "show: RED.SHW\n", false},
      {"a time of writing that is none", "written: yesterday\n", false},
      {"a line that is not key: value", "just words\n" + written, false},
      {"a key twice", written + written, false},
      {"rehearsal twice", "rehearsal: yes\nrehearsal: yes\n" + written, false},
      {"binary", std::string("\0\xff\x01", 3) + written, false},
  };
  for (const Case& c : cases) EXPECT_EQ(read_status_text(c.text).has_value(), c.readable) << c.what;
}

TEST(LocalTimeText, TimesWithOffsetsReadAsMomentsOfUtc) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  };
  // The first three name one moment: 07:00:05 less 1 h and 01:30:05 plus 4 h 30 min are both
  // 06:00:05 UTC.
  const Case cases[] = {
      {"2026-12-21T07:00:05+01:00", 1797832805},   {"2026-12-21T06:00:05Z", 1797832805},
      {"2026-12-21T01:30:05-04:30", 1797832805},   {"2026-12-21T07:00:05", std::nullopt},
      {"2026-12-21 07:00:05+01:00", std::nullopt}, {"2026-02-30T07:00:05+01:00", std::nullopt},
      {"2026-12-21T24:00:05+01:00", std::nullopt}, {"2026-12-21T07:-1:05+01:00", std::nullopt},
      {"2026-12-21T07:00:05+0100", std::nullopt},  {"2026-12-21T07:00:05+01:00 ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_iso_time(c.text), c.seconds) << c.text;
}

TEST(LocalTimeText, AWrittenTimeIsTheMachinesLocalTimeAtThatMoment) {
  const int64_t now = wall_clock_seconds();
  const std::time_t whole = static_cast<std::time_t>(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // The extra 0.75 s must be dropped: rounded up, the text would read back as now + 1.
  const LocalTime time{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                       local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + 0.75};
  const std::string text = iso_time_text(time);
  // 19 characters of date and time plus 6 of numeric offset, such as +01:00.
  EXPECT_EQ(text.size(), 25u) << text;
  EXPECT_EQ(parse_iso_time(text), now) << text;
}

TEST(JsonText, StringsAreEscaped) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a \"quote\" and \\", R"("a \"quote\" and \\")"},
      {"line\nend\ttab\x01", R"("line\nend\ttab\u0001")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
      {"bad \xff byte, cut \xc3", R"("bad \ufffd byte, cut \ufffd")"},
      {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
  };
  for (const Case& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace msgshow
