/*
 * Reads a duration as a run of number and unit pairs, adding up seconds and giving up at the first
 * thing that does not fit.
 */
#include "services/time/duration_text.h"

#include <array>
#include <charconv>

namespace msgshow {
namespace {

struct Unit {
  char letter;
  int64_t seconds;
};
constexpr std::array<Unit, 4> units{{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}}};

}  // namespace

std::optional<int64_t> parse_duration(std::string_view text) {
  int64_t total = 0;
  size_t next_unit = 0;  // units come largest first, each once
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  if (at == end) return std::nullopt;
  while (at != end) {
    int64_t count = 0;
    const auto [stop, error] = std::from_chars(at, end, count);
    // A number at the very end has no unit and is refused, so *stop below can be read. from_chars
    // accepts a minus sign, hence the separate test.
    if (error != std::errc{} || stop == at || stop == end || *at == '-' || *at == '+')
      return std::nullopt;
    // The search starts after the last unit used, which enforces the order: "1h30m" finds h and
    // then m, giving 3600 + 1800 = 5400, while "30m1h" finds no h after m.
    size_t unit = next_unit;
    while (unit < units.size() && units[unit].letter != *stop) ++unit;
    if (unit == units.size()) return std::nullopt;
    // Checked before it is added, so no count can overflow the sum.
    if (count > longest_duration_seconds / units[unit].seconds) return std::nullopt;
    total += count * units[unit].seconds;
    if (total > longest_duration_seconds) return std::nullopt;
    next_unit = unit + 1;
    at = stop + 1;
  }
  // Catches texts that are well formed but add up to nothing, such as "0s" or "0h0m".
  if (total == 0) return std::nullopt;
  return total;
}

}  // namespace msgshow
