#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// Asks for a password on the terminal with `prompt`, without echoing what is
// typed, and reads it up to the line end. Without a terminal (a script), reads
// one line of standard input instead. Nothing when the input ended.
std::optional<std::string> read_secret_line(std::string_view prompt);

}  // namespace msgshow
