/*
 * Separates options from their values and parses bounded numbers; option_value relies on is_option
 * having accepted arguments[i] first.
 */
#include "services/command_line_options.h"

#include <charconv>

namespace msgshow {

bool is_option(std::string_view argument, std::string_view option) {
  return argument == option ||
         (argument.starts_with(option) && argument.substr(option.size()).starts_with('='));
}

std::optional<std::string_view> option_value(std::span<const std::string> arguments, size_t& i,
                                             std::string_view option) {
  const std::string_view argument = arguments[i];
  // The + 1 skips the '=': --size=5 gives 5, and --size= gives an empty value, not nothing.
  if (argument != option) return argument.substr(option.size() + 1);
  if (i + 1 == arguments.size()) return std::nullopt;
  return arguments[++i];
}

std::optional<int> whole_number_in(std::string_view text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Leftover text refuses the whole: 12x fails, as do +5 and a number too large for int.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

}  // namespace msgshow
