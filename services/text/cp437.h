#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// The Unicode character a code page 437 code shows.
char32_t unicode_from_cp437(uint8_t code);

// The code page 437 code of a Unicode character, or nothing when it has none.
std::optional<uint8_t> cp437_from_unicode(char32_t character);

// The characters of UTF-8 text; a byte that is not UTF-8 gives U+FFFD.
std::u32string unicode_from_utf8(std::string_view utf8);

// Decodes one UTF-8 sequence at `i`, moving `i` past it; malformed bytes give U+FFFD.
char32_t next_utf8(std::string_view text, size_t& i);

// Typed UTF-8 text in code page 437; characters without a code are dropped.
std::string cp437_from_utf8(std::string_view utf8);

// Code page 437 text as UTF-8 (for messages and tests).
std::string utf8_from_cp437(std::string_view text);

}  // namespace msgshow
