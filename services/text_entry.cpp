/*
 * Edits a text inside one buffer allocated at full size; only the length moves, so typing never
 * reallocates and strands a copy.
 */
#include "services/text_entry.h"

#include <sodium.h>

namespace msgshow {

TextEntry::TextEntry(size_t capacity, Allowed allowed, Secrecy secrecy)
    : buffer_(capacity, '\0'), allowed_(allowed), secrecy_(secrecy) {}

TextEntry::~TextEntry() {
  // A plain fill before destruction could be optimised away; sodium_memzero is not.
  if (secrecy_ == Secrecy::secret) sodium_memzero(buffer_.data(), buffer_.size());
}

bool TextEntry::append(char c) {
  if (full() || !allowed_(static_cast<unsigned char>(c))) return false;
  buffer_[length_++] = c;
  return true;
}

bool TextEntry::rub_out() {
  if (empty()) return false;
  // Zeroing here keeps everything past the length blank.
  buffer_[--length_] = '\0';
  return true;
}

void TextEntry::clear() {
  while (rub_out()) {
  }
}

bool is_printable_ascii(unsigned char c) {
  return c >= 32 && c <= 126;
}

bool is_decimal_digit(unsigned char c) {
  return c >= '0' && c <= '9';
}

}  // namespace msgshow
