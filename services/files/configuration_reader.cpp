#include "services/files/configuration_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "services/files/files.h"
#include "services/rounding.h"

namespace msgshow {
namespace {

// Numbers beyond this are refused before they are rounded to a whole number.
constexpr double largest_number = 1e9;

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string read_configuration_file(FileLayer& files) {
  return read_file(files, configuration_file, Lookup::working_only, largest_configuration_bytes);
}

void bad_configuration(std::string_view what) {
  throw DiskError{std::string(configuration_file) + ": " + std::string(what)};
}

void ConfigurationReader::skip_field_start() {
  while (position_ < content_.size() &&
         (content_[position_] == ' ' || is_line_end(content_[position_]))) {
    ++position_;
  }
  if (position_ >= content_.size()) bad_configuration("a field is missing");
}

void ConfigurationReader::consume_field_end() {
  while (position_ < content_.size() && content_[position_] == ' ') ++position_;
  if (position_ >= content_.size()) return;
  if (content_[position_] == ',') {
    ++position_;
  } else if (content_[position_] == '\r') {
    ++position_;
    if (position_ < content_.size() && content_[position_] == '\n') ++position_;
  } else if (content_[position_] == '\n') {
    ++position_;
  }
}

int ConfigurationReader::next_number() {
  skip_field_start();
  const size_t start = position_;
  while (position_ < content_.size() && content_[position_] != ' ' && content_[position_] != ',' &&
         !is_line_end(content_[position_])) {
    ++position_;
  }
  const std::string_view token = std::string_view(content_).substr(start, position_ - start);
  ++fields_read_;
  // from_chars takes no leading plus sign; a number may have one.
  const std::string_view digits = token.starts_with('+') ? token.substr(1) : token;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
  // The messages name the field, never its content: a password typed into the
  // wrong field must not reach the terminal.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      !std::isfinite(value)) {
    bad_configuration("field " + std::to_string(fields_read_) + " is not a number");
  }
  // Checked before rounding: a huge value does not fit the whole number it
  // would be rounded to.
  if (std::fabs(value) > largest_number) bad_configuration(out_of_range());
  const long long rounded = round_half_even(value);
  if (rounded < std::numeric_limits<int16_t>::min() ||
      rounded > std::numeric_limits<int16_t>::max()) {
    bad_configuration(out_of_range());
  }
  consume_field_end();
  return static_cast<int>(rounded);
}

std::string ConfigurationReader::out_of_range() const {
  return "field " + std::to_string(fields_read_) + " is out of range";
}

std::string ConfigurationReader::next_text() {
  skip_field_start();
  ++fields_read_;
  std::string text;
  if (content_[position_] == '"') {
    // A quoted text without its closing quote ends with its line, so the line
    // end never becomes part of a password.
    const size_t line_end = content_.find_first_of("\r\n", position_ + 1);
    const size_t close = content_.find('"', position_ + 1);
    const bool closed = close != std::string::npos && close < line_end;
    const size_t end = closed ? close : std::min(line_end, content_.size());
    text = content_.substr(position_ + 1, end - position_ - 1);
    // Without its closing quote, blanks before the line end are not part of
    // it: nothing shows they are there.
    if (!closed) text.erase(text.find_last_not_of(" \t") + 1);
    position_ = closed ? close + 1 : end;
    // Anything between the closing quote and the end of the field is dropped.
    while (position_ < content_.size() && content_[position_] != ',' &&
           !is_line_end(content_[position_])) {
      ++position_;
    }
  } else {
    while (position_ < content_.size() && content_[position_] != ',' &&
           !is_line_end(content_[position_]) && text.size() < longest_configuration_text) {
      text += content_[position_++];
    }
  }
  if (text.size() > longest_configuration_text) text.resize(longest_configuration_text);
  consume_field_end();
  return text;
}

}  // namespace msgshow
