#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace msgshow {

// Whether a text entry holds a secret, wiped from memory when the entry ends.
enum class Secrecy { plain, secret };

// A text typed key by key: at most `capacity` characters, each one that the
// `allowed` rule accepts; Backspace takes the last one back. The characters
// live in one buffer of the full capacity, so a secret leaves no copies
// behind, and a secret entry wipes it when destroyed.
class TextEntry {
 public:
  using Allowed = bool (*)(unsigned char c);

  TextEntry(size_t capacity, Allowed allowed, Secrecy secrecy = Secrecy::plain);
  TextEntry(const TextEntry&) = delete;
  TextEntry& operator=(const TextEntry&) = delete;
  ~TextEntry();

  // Adds the character; false when it is not allowed or the entry is full.
  bool append(char c);
  // Drops the last character; false when there is none.
  bool rub_out();
  void clear();

  std::string_view text() const { return {buffer_.data(), length_}; }
  size_t length() const { return length_; }
  size_t capacity() const { return buffer_.size(); }
  bool empty() const { return length_ == 0; }
  bool full() const { return length_ == buffer_.size(); }

 private:
  std::string buffer_;
  size_t length_ = 0;
  Allowed allowed_;
  Secrecy secrecy_;
};

// Character rules for entries.
bool is_printable_ascii(unsigned char c);  // codes 32 to 126
bool is_decimal_digit(unsigned char c);    // 0 to 9

}  // namespace msgshow
