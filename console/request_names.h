#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// Every name a request carries goes through one of these before any file is
// touched; nothing from a request becomes a path any other way. Each takes
// the decoded text as it came (no blanks trimmed, a NUL kept) and gives the
// name in the form the program uses, or nothing when the rules refuse it.

// A message name: 1 to 8 letters, digits or - _ ! @ # &, upper-cased.
std::optional<std::string> request_message_name(std::string_view text);

// A show file: fileco32.dat (the QuickShow) or NAME.SHW, NAME a message name;
// given back as fileco32.dat or the upper-cased NAME.SHW.
std::optional<std::string> request_show_file(std::string_view text);

// A sign's name: 1 to 63 letters, digits, - or _.
std::optional<std::string> request_sign_name(std::string_view text);

// A schedule file: schedule.txt or schedule-NAME.txt, NAME a sign's name.
std::optional<std::string> request_schedule_file(std::string_view text);

}  // namespace msgshow
