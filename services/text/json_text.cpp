/*
 * Builds a JSON string literal in one pass over the text, taking ASCII a byte at a time and longer
 * characters a whole sequence at a time. A helper measures each sequence, and its 0 for malformed
 * bytes makes the loop write an escape instead of copying.
 */
#include "services/text/json_text.h"

#include <cstdio>

namespace msgshow {
namespace {

// The length of the UTF-8 sequence starting at text[at], or 0 when the bytes
// there are not one.
size_t utf8_length(std::string_view text, size_t at) {
  // Without the cast, a signed char above 0x7F would be negative and miss every range below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned min_value = 0;
  unsigned value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, min_value = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, min_value = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, min_value = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + k) & 0x3F);
  }
  // Refuses overlong forms and surrogates: E0 80 80 has the right shape but decodes to 0, under
  // 0x800, and ED A0 80 gives 0xD800.
  if (value < min_value || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string result = "\"";
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const size_t length = utf8_length(text, at);
      if (length == 0) {
        result += "\\ufffd";
        ++at;
      } else {
        result.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      result += '\\';
      result += static_cast<char>(c);
    } else if (c == '\n') {
      result += "\\n";
    } else if (c == '\t') {
      result += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      result += escaped;
    } else {
      result += static_cast<char>(c);
    }
    ++at;
  }
  return result + "\"";
}

}  // namespace msgshow
