#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// The code (0 to 255) of the first character, or -1 for an empty text.
int first_char_code(std::string_view text);

// The code of the n-th character (n from 1), or -1 past the end of the text.
int char_code_at(std::string_view text, int n);

// The leading integer of a text: leading codes up to 32 skipped, an optional
// minus sign, decimal digits up to the first non-digit, wrapping in 16 bits.
// No digits gives 0. Never fails.
int16_t parse_integer(std::string_view text);

// The number the decimal digits of the text make; nothing when the text is
// empty, holds anything but the digits 0 to 9, or has more than 18 of them.
std::optional<long long> digits_value(std::string_view text);

// A number as the program prints it: a leading blank for values that are not
// negative (" 5"), the minus sign otherwise ("-5").
std::string number_text(long long value);

// The text with A to Z made small letters; nothing else changes.
std::string lower_case(std::string_view text);

// The text with a to z made capitals; nothing else changes.
std::string upper_case(std::string_view text);

// The text without leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);

// The text without the UTF-8 byte order mark (EF BB BF) that some editors
// write at the start of a file; any other text unchanged.
std::string_view without_byte_order_mark(std::string_view text);

}  // namespace msgshow
