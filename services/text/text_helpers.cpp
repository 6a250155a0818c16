/*
 * Small text functions that work on bytes and ASCII only, without regard to the locale. The two
 * number readers differ in strictness: one takes whatever leading digits there are and wraps, the
 * other refuses the whole text if anything is wrong with it. The trimming functions return views
 * into the caller's text, which must outlive them.
 */
#include "services/text/text_helpers.h"

#include <string>

namespace msgshow {
namespace {

// The text with the 26 letters from `from` on replaced by those from `to` on.
std::string with_letters_moved(std::string_view text, char from, char to) {
  std::string moved(text);
  for (char& c : moved)
    if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
  return moved;
}

}  // namespace

int first_char_code(std::string_view text) {
  return char_code_at(text, 1);
}

int char_code_at(std::string_view text, int n) {
  // Testing n < 1 first keeps a negative n from turning into a huge size_t in the cast.
  if (n < 1 || static_cast<size_t>(n) > text.size()) return -1;
  // Codes above 127 come out as 128 to 255 rather than negative, so -1 can only mean that there is
  // no character.
  return static_cast<unsigned char>(text[static_cast<size_t>(n) - 1]);
}

int16_t parse_integer(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  // Unsigned 16-bit arithmetic wraps by definition; the cast back gives the
  // two's-complement value.
  uint16_t value = 0;
  // Wraps at each digit: "32768" ends as -32768 and "65537" as 1.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

std::optional<long long> digits_value(std::string_view text) {
  // The largest 18-digit number is below the long long limit of about 9.2 * 10^18, so the sum
  // cannot overflow.
  constexpr size_t most_digits = 18;
  if (text.empty() || text.size() > most_digits) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    // Signs and blanks are refused too, which lets callers cut out a fixed-width field and trust
    // that it holds digits alone.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string number_text(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string lower_case(std::string_view text) {
  return with_letters_moved(text, 'A', 'a');
}

std::string upper_case(std::string_view text) {
  return with_letters_moved(text, 'a', 'A');
}

std::string_view trim_blanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  // A text of blanks only has no first character to keep; without this return the positions below
  // would be npos.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  return text;
}

}  // namespace msgshow
