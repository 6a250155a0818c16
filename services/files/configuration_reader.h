#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "services/files/files.h"

namespace msgshow {

// The configuration the set-up form writes: the defaults for new messages and
// the show password.
inline constexpr std::string_view configuration_file = "config32.dat";
// The longest text a field holds; longer texts are cut.
inline constexpr size_t longest_configuration_text = 255;
// Five numbers and a text of at most 255 characters, with their separators,
// fit in this many bytes many times over; a larger file is not read.
inline constexpr size_t largest_configuration_bytes = 4096;

// The password field's word for a configuration without a show password.
inline constexpr std::string_view no_password_text = "none";

// The configuration file's bytes from the working directory; throws DiskError
// when it cannot be read or is larger than any configuration.
std::string read_configuration_file(FileLayer& files);

// Throws DiskError naming the configuration file, then `what`.
[[noreturn]] void bad_configuration(std::string_view what);

// Takes the fields of a configuration file one after another. Before each field
// blanks, CR and LF are skipped; the comma or line end that ends a field is
// consumed with it. A missing field or a number that is not one throws
// DiskError.
class ConfigurationReader {
 public:
  explicit ConfigurationReader(std::string content) : content_(std::move(content)) {}
  // A decimal number up to the next blank, comma, CR or LF, rounded to a whole number.
  int next_number();
  // A text in double quotes, or up to the next comma, CR or LF (at most 255 characters).
  std::string next_text();

 private:
  void skip_field_start();
  void consume_field_end();
  std::string out_of_range() const;

  std::string content_;
  size_t position_ = 0;
  int fields_read_ = 0;  // counted from 1 in messages
};

}  // namespace msgshow
