#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace msgshow {

// The longest span a duration may give: a year.
inline constexpr int64_t longest_duration_seconds = int64_t{366} * 24 * 3600;

// What a duration is, in the words a refusal of one says.
inline constexpr std::string_view duration_rule =
    "a duration such as 90s, 10m, 2h or 1h30m (at most a year)";

// The seconds of a span written as whole numbers with their units, largest
// first, each unit once: "90s", "10m", "2h", "1h30m", "1d12h", "2h15m30s"
// (d days, h hours, m minutes, s seconds). Nothing for any other text, for no
// time at all, and for more than a year.
std::optional<int64_t> parse_duration(std::string_view text);

}  // namespace msgshow
