// Spans of time as a command line gives them: "90s", "10m", "1h30m".

#include "services/time/duration_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msgshow {
namespace {

TEST(DurationText, ReadsWholeNumbersWithTheirUnitsLargestFirst) {
  struct Case {
    std::string text;
    int64_t seconds;
  };
  const std::vector<Case> cases = {
      {"90s", 90},        {"10m", 600},      {"2h", 7200},     {"1h30m", 5400},
      {"2h15m30s", 8130}, {"1d12h", 129600}, {"45m30s", 2730}, {"366d", 366 * 86400},
      {"0h5m", 300},      {"001m", 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_duration(c.text), c.seconds) << c.text;
  }
}

TEST(DurationText, RefusesAnythingElse) {
  for (const std::string text :
       {"", "90", "m", "10", "1m30", "30m1h", "1h1h", "1.5h", "-5m", "+5m", "5 m", "5M", "0s",
        "0h0m", "367d", "8785h", "99999999999999999999s", "9223372036854775807d", "5m "}) {
    EXPECT_FALSE(parse_duration(text)) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace msgshow
