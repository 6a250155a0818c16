#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace msgshow {

// The fields of a form as the browser sent them, in their order; a name may
// come more than once (a list of check boxes).
struct FormFields {
  std::vector<std::pair<std::string, std::string>> fields;

  // The first value of the field, or nothing when it was not sent.
  std::optional<std::string_view> value(std::string_view name) const;
  // The first value, or `otherwise` when the field was not sent.
  std::string_view value_or(std::string_view name, std::string_view otherwise) const;
  // Every value of the field, in order.
  std::vector<std::string_view> values(std::string_view name) const;
};

// A form holds at most this many fields: far more than the largest page sends.
inline constexpr size_t most_form_fields = 12000;

// Percent-decoding of one piece of a URL or of a form ("%41" is "A"; "+" is a
// blank only where `plus_is_blank`). Nothing for a "%" not followed by two hex
// digits. Decoded bytes are kept as they are, a NUL among them.
std::optional<std::string> percent_decoded(std::string_view text, bool plus_is_blank);

// The fields of an application/x-www-form-urlencoded body ("a=1&b=two+words").
// Nothing when a piece cannot be decoded or there are more than `most_fields`.
std::optional<FormFields> decode_form(std::string_view body, size_t most_fields = most_form_fields);

}  // namespace msgshow
