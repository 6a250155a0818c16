#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace msgshow {

// The argument after which every argument is an operand, even one that
// starts with "-".
inline constexpr std::string_view end_of_options = "--";

// What every command takes to print its help on standard output.
inline constexpr std::string_view help_option = "--help";

// Whether `argument` is the option, alone (its value is the next argument) or
// as --option=value.
bool is_option(std::string_view argument, std::string_view option);

// The value of the option at arguments[i]: what follows its '=', or else the
// next argument (and i moves on to it); nothing when there is no next one.
std::optional<std::string_view> option_value(std::span<const std::string> arguments, size_t& i,
                                             std::string_view option);

// The whole number `text` holds when it is one from `lowest` to `highest`.
std::optional<int> whole_number_in(std::string_view text, int lowest, int highest);

}  // namespace msgshow
