/*
 * Decodes URL pieces and form bodies and looks up fields by name. decode_form cuts the body at
 * each "&" and each piece at its first "=", and only then decodes, so an escaped "&" or "=" stays
 * inside its value. One piece that cannot be decoded refuses the whole form.
 */
#include "console/form_fields.h"

#include <algorithm>

namespace msgshow {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The view points into this object's strings, so it holds only while the fields live unchanged.
std::optional<std::string_view> FormFields::value(std::string_view name) const {
  for (const auto& [field, content] : fields)
    if (field == name) return content;
  return std::nullopt;
}

std::string_view FormFields::value_or(std::string_view name, std::string_view otherwise) const {
  return value(name).value_or(otherwise);
}

std::vector<std::string_view> FormFields::values(std::string_view name) const {
  std::vector<std::string_view> found;
  for (const auto& [field, content] : fields)
    if (field == name) found.push_back(content);
  return found;
}

std::optional<std::string> percent_decoded(std::string_view text, bool plus_is_blank) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // an "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += plus_is_blank && c == '+' ? ' ' : c;
    }
  }
  return decoded;
}

std::optional<FormFields> decode_form(std::string_view body, size_t most_fields) {
  FormFields form;
  size_t start = 0;
  // The last piece ends at body.size(), which sets start one past it and stops the loop. Empty
  // pieces, as in "a=1&&b=2", are skipped and do not count towards the limit.
  while (start <= body.size()) {
    const size_t end = std::min(body.find('&', start), body.size());
    const std::string_view piece = body.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) {
      if (end == body.size()) break;
      continue;
    }
    if (form.fields.size() == most_fields) return std::nullopt;
    const size_t equals = piece.find('=');
    // Without a "=" the whole piece is the name and the value is empty.
    const std::string_view name = piece.substr(0, equals);
    const std::string_view content =
        equals == std::string_view::npos ? std::string_view{} : piece.substr(equals + 1);
    std::optional<std::string> decoded_name = percent_decoded(name, true);
    std::optional<std::string> decoded_content = percent_decoded(content, true);
    if (!decoded_name || !decoded_content) return std::nullopt;
    form.fields.emplace_back(std::move(*decoded_name), std::move(*decoded_content));
  }
  return form;
}

}  // namespace msgshow
