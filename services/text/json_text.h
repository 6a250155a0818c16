#pragma once

#include <string>
#include <string_view>

namespace msgshow {

// The text as a JSON string, quotes included: quote, backslash and control
// characters escaped, bytes that are not UTF-8 replaced by U+FFFD.
std::string json_string(std::string_view text);

}  // namespace msgshow
