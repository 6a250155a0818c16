// The message text reader and writer: a text that composes gives a file whose
// text composes to the same bytes again, and a message file the reader takes
// gives a text that composes to the bytes the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/format_vocabulary.h"
#include "fuzz/message_input.h"
#include "messages/message_file.h"
#include "messages/message_text.h"
#include "messages/message_text_form.h"
#include "services/text/cp437.h"
#include "services/text/text_helpers.h"

namespace {

using namespace msgshow;

constexpr std::string_view first_lines = "msgshow message  FONT: HELV\nMASTER: Center\n";

// The bytes the text composes to, or none when it has faults.
std::optional<std::string> composed_bytes(std::string_view text) {
  const ComposedMessage composed = message_from_text(text);
  if (!composed.faults.empty()) return std::nullopt;
  return encode_message_file(composed.document);
}

// The document's text composes to the bytes the writer makes of it.
void check_text_of(const Document& document, const std::string& bytes) {
  if (composed_bytes(message_as_text(document)) != bytes) std::abort();
}

void check_composed(const std::string& text) {
  if (const std::optional<std::string> bytes = composed_bytes(text)) {
    Document document;
    decode_message_file(*bytes, document);
    check_text_of(document, *bytes);
  }
}

template <class Names>
void add_names(const Names& names, std::vector<std::string>& words, std::string_view before = {}) {
  for (std::string_view name : names) {
    if (!trim_blanks(name).empty()) words.push_back(std::string(before) + std::string(name));
  }
}

// Every setting word of a text line.
const std::vector<std::string>& setting_words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all = {std::string(text_form::verbatim_word)};
    for (const auto& row : position_names) add_names(row, all);
    for (const auto& row : size_names) add_names(row, all);
    add_names(colour_names, all);
    add_names(colour_names, all, "on ");
    add_names(speed_names, all);
    add_names(text_form::underline_words, all);
    return all;
  }();
  return words;
}

// A message text the input spells: each byte picks a marker line or a text
// line, whose words, raw values and text characters the next bytes pick, so
// that most inputs make a text that composes.
std::string text_spelt_by(std::string_view input) {
  std::string text(first_lines);
  size_t i = 0;
  const auto next = [&]() -> uint8_t { return i < input.size() ? input[i++] : 0; };
  while (i < input.size()) {
    const uint8_t pick = next();
    if (pick % 8 == 0) {
      text += "PAUSE " + std::to_string(1 + next()) + "\n";
    } else if (pick % 8 == 1) {
      text += "CLEAR SCREEN\n";
    } else {
      for (int w = pick % 6; w > 0; --w) {
        const uint8_t word = next();
        if (word < 200) {
          text += setting_words()[word % setting_words().size()] + " ";
        } else {
          const int field = 1 + word % format_field_bound;
          const FieldRange range = record_field_range(field);
          const int value = range.lowest + next() % (range.highest - range.lowest + 1);
          text += std::string(text_form::field_words[field]) + "=" + std::to_string(value) + " ";
        }
      }
      std::string characters;
      // Up to the 32 characters of a line, none of them the file's line end.
      for (int length = next() % 33; length > 0; --length) {
        const char c = static_cast<char>(next());
        characters += c == '\n' ? ' ' : c;
      }
      text += "| " + utf8_from_cp437(characters) + "\n";
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_composed(std::string(input));
  check_composed(text_spelt_by(input));

  if (const std::optional<Document> document = fuzz::decoded_message(data, size)) {
    const std::string written = encode_message_file(*document);
    // A file larger than the readers take is not a message they can read.
    if (written.size() <= largest_message_file_bytes) check_text_of(*document, written);
  }
  return 0;
}
