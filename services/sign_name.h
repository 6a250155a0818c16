#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace msgshow {

inline constexpr size_t longest_sign_name = 63;

// True for a sign's name: 1 to 63 letters, digits, - or _, as a host name's
// first part is; it names the sign's own files (schedule-NAME.txt).
bool is_sign_name(std::string_view name);

// What an option that takes a sign's name says when its value is missing or
// is not a sign's name.
std::string sign_name_usage(std::string_view option);

// The machine's host name up to its first dot, when that is a sign's name;
// empty otherwise.
std::string host_sign_name();

}  // namespace msgshow
