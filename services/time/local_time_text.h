#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/time/calendar.h"

namespace msgshow {

// The local time written in ISO 8601 to the second with the machine's offset
// from UTC at that time: "2026-12-21T07:00:05+01:00".
std::string iso_time_text(const LocalTime& time);

// The seconds since 1970-01-01 UTC of a time written as iso_time_text writes
// it (the offset "Z" too), or nothing for any other text.
std::optional<int64_t> parse_iso_time(std::string_view text);

// Seconds since 1970-01-01 UTC by the wall clock now.
int64_t wall_clock_seconds();

// The seconds since 1970-01-01 UTC of a local time (to the whole second), as
// the machine's time zone has it (in the hour that a change from summer time
// repeats, either of the two), and the local time of such a moment.
int64_t seconds_since_epoch(const LocalTime& time);
LocalTime local_time_at(int64_t seconds_since_epoch);

// A moment (seconds since 1970-01-01 UTC) as iso_time_text writes it, with
// the offset the machine's time zone had at that moment: exact also in the
// hour a change from summer time repeats.
std::string iso_time_text_at(int64_t seconds_since_epoch);

}  // namespace msgshow
