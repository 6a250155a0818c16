// Reads a message text into a message document (see message_text.h).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/format_vocabulary.h"
#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "messages/message_text.h"
#include "messages/message_text_form.h"
#include "services/text/cp437.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

using namespace text_form;

// The bytes of U+FFFD itself. cp437_text compares against them to tell a replacement character
// that stands in the text from one next_utf8 gives for broken bytes.
constexpr std::string_view utf8_replacement = "\xEF\xBF\xBD";
constexpr uint8_t line_feed = '\n';  // its glyph ends a line of the file instead
constexpr int most_lines = last_line_slot - first_line_slot + 1;

// Both sides are trimmed because the names in the tables may be padded with blanks.
bool same_word(std::string_view a, std::string_view b) {
  return lower_case(trim_blanks(a)) == lower_case(trim_blanks(b));
}

// The words are views into `text`, so they last only as long as it does. Only blanks and tabs part
// words, and a run of them counts as one gap.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (true) {
    i = text.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) return words;
    const size_t end = std::min(text.find_first_of(" \t", i), text.size());
    words.push_back(text.substr(i, end - i));
    i = end;
  }
}

// A whole number written as it stands: an optional "-" and digits only.
std::optional<int> whole_number(std::string_view word) {
  const std::string_view digits = word.substr(!word.empty() && word[0] == '-' ? 1 : 0);
  // The length is checked before std::stoi, which throws on a number that does not fit an int.
  // "-", "+5" and "5x" all give nullopt.
  if (digits.empty() || digits.size() > longest_number_digits ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(digits));
  // `word` is not empty here, since it held at least one digit.
  return word[0] == '-' ? -value : value;
}

// The index of the name the word is (trimmed, case ignored) in a name table.
template <size_t N>
std::optional<int> name_index(const std::array<std::string_view, N>& names, std::string_view word) {
  for (size_t i = 0; i < N; ++i) {
    // Blank table entries are skipped, so a blank word matches nothing. The first match wins, and
    // its index is the value the callers store.
    if (!trim_blanks(names[i]).empty() && same_word(names[i], word)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string in_quotes(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

// Collects the faults of the text, each with the number of its line.
class Faults {
 public:
  explicit Faults(std::vector<TextFault>& all) : all_(all) {}
  // The line number stays in force for each fault added until the next call, so it has to be set
  // before a line is read.
  void at(int line) { line_ = line; }
  void add(std::string what) { all_.push_back({line_, std::move(what)}); }

 private:
  std::vector<TextFault>& all_;
  int line_ = 1;
};

// The settings of a master or text line as its words give them.
struct Settings {
  FormatRecord format;
  // Kept apart from `format` because the layout step works on the format after the words are read;
  // text_line puts these values in last, so a given value wins.
  std::array<std::optional<int16_t>, format_field_bound + 1> derived;  // given as NAME=VALUE
  bool verbatim = false;
};

// Tries the tables in a fixed order, so a word that stood in two of them would go to the earlier
// one. False leaves the word to set_raw.
bool set_named(std::string_view word, FormatRecord& f) {
  if (auto colour = name_index(colour_names, word)) {
    f[field::text_colour] = static_cast<int16_t>(*colour);
    return true;
  }
  for (int justify = first_justify; justify <= last_justify; ++justify) {
    if (auto placed = name_index(position_names[justify], word)) {
      f[field::justify] = static_cast<int16_t>(justify);
      // The index in the row picks the placement: 0 leaves both fields normal, 1 places the top, 2
      // the bottom. Both are written each time, so a later position word fully replaces an earlier
      // one.
      f[field::top] = *placed == 1 ? placement::placed : placement::normal;
      f[field::bottom] = *placed == 2 ? placement::placed : placement::normal;
      return true;
    }
  }
  for (int size = line_size::normal; size <= line_size::double_height; ++size) {
    // One word sets two fields: the row it is found in is the size, its index in that row the
    // blink.
    if (auto blink = name_index(size_names[size], word)) {
      f[field::size] = static_cast<int16_t>(size);
      f[field::blink] = static_cast<int16_t>(*blink);
      return true;
    }
  }
  if (auto speed = name_index(speed_names, word)) {
    f[field::speed] = static_cast<int16_t>(*speed);
    return true;
  }
  if (auto underline = name_index(underline_words, word)) {
    f[field::underline] = static_cast<int16_t>(*underline);
    return true;
  }
  return false;
}

// NAME=VALUE: a field's value as the file holds it.
bool set_raw(std::string_view word, Settings& settings, Faults& faults) {
  const size_t equals = word.find('=');
  // False means the word is not of this form and the caller reports it as unknown. True means it
  // was dealt with, even when its value was refused, so one bad word gives one fault.
  if (equals == std::string_view::npos) return false;
  const std::optional<int> field = name_index(field_words, word.substr(0, equals));
  if (!field) return false;
  const std::optional<int> value = whole_number(word.substr(equals + 1));
  const FieldRange range = record_field_range(*field);
  // The range is what the field's width in the record can hold: 12 is refused for a field of one
  // character but fits one of two.
  if (!value || *value < range.lowest || *value > range.highest) {
    faults.add(in_quotes(word) + ": " + std::string(field_words[*field]) +
               " is a whole number from " + std::to_string(range.lowest) + " to " +
               std::to_string(range.highest));
    return true;
  }
  if (is_derived(*field)) {
    settings.derived[*field] = static_cast<int16_t>(*value);
  } else {
    settings.format[*field] = static_cast<int16_t>(*value);
  }
  return true;
}

// Words are applied from left to right over what `settings` already holds, so the later of two
// words for the same field wins.
void apply_words(const std::vector<std::string_view>& words, bool text_line, Settings& settings,
                 Faults& faults) {
  FormatRecord& f = settings.format;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (same_word(word, screen_colour_mark)) {
      const std::optional<int> colour =
          i + 1 < words.size() ? name_index(colour_names, words[i + 1]) : std::nullopt;
      if (!colour) {
        faults.add(in_quotes(screen_colour_mark) + " needs a colour after it");
        // The next word is not consumed here, so it is judged on its own in the next round and may
        // still be a valid setting.
        continue;
      }
      f[field::screen_colour] = static_cast<int16_t>(*colour);
      ++i;
    } else if (text_line && same_word(word, verbatim_word)) {
      // Only a text line gets here; on a master line the word goes on to the tables like any
      // other.
      settings.verbatim = true;
    } else if (!set_named(word, f) && !set_raw(word, settings, faults)) {
      faults.add("unknown word " + in_quotes(word));
    }
  }
}

// The text after the separator in code page 437; every character without a
// glyph there, or whose code ends a line of the file, is a fault (each once).
std::string cp437_text(std::string_view utf8, Faults& faults) {
  std::string text;
  std::vector<std::string_view> refused;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    // next_utf8 moves `i` past the character; the loop has no other step forward.
    const char32_t character = next_utf8(utf8, i);
    const std::optional<uint8_t> code = cp437_from_unicode(character);
    if (code && *code != line_feed) {
      text += static_cast<char>(*code);
      continue;
    }
    const std::string_view bytes = utf8.substr(start, i - start);
    // Compared by bytes, so a character used ten times gives one fault, while two different broken
    // sequences give one each.
    if (std::find(refused.begin(), refused.end(), bytes) != refused.end()) continue;
    refused.push_back(bytes);
    if (code) {
      // A code was found, so this can only be the line feed code, refused above because it would
      // split the line in the file.
      faults.add(in_quotes(bytes) + " is the code that ends a line in a message file");
    } else if (character == U'\uFFFD' && bytes != utf8_replacement) {
      faults.add("the text holds bytes that are not UTF-8");
    } else {
      faults.add(in_quotes(bytes) + " has no glyph in code page 437");
    }
  }
  return text;
}

// Gives nullopt for a line that is no marker, which the caller then reads as a text line.
std::optional<MarkerLine> marker_line(const std::vector<std::string_view>& words, Faults& faults) {
  const std::vector<std::string_view> clear_screen = words_of(clear_screen_words);
  if (std::equal(words.begin(), words.end(), clear_screen.begin(), clear_screen.end(), same_word)) {
    return clear_screen_line();
  }
  // The first word alone decides: a line that starts with the pause word is never read as text,
  // even when it has a separator.
  if (words.empty() || !same_word(words[0], pause_word)) return std::nullopt;
  const std::optional<int> seconds = words.size() > 1 ? whole_number(words[1]) : std::nullopt;
  const bool unit = words.size() == 2 || (words.size() == 3 && (same_word(words[2], second_word) ||
                                                                same_word(words[2], seconds_word)));
  if (!seconds || !unit || *seconds < 1 || *seconds > longest_pause_seconds) {
    faults.add("a PAUSE line is \"PAUSE\" and 1 to " + std::to_string(longest_pause_seconds) +
               " seconds");
    return pause_line(1);
  }
  return pause_line(*seconds);
}

// A text line: its settings over the master format, its text placed and laid out.
MarkerLine text_line(std::string_view line, const FormatRecord& master, Faults& faults) {
  // The first separator splits the line; any further ones belong to the text.
  const size_t separator = line.find(text_separator);
  if (separator == std::string_view::npos) {
    faults.add(std::string("a line's text follows \"") + text_separator + "\"");
    return {};
  }
  // Starts from a copy of the master format, so a line needs to name only what differs from it.
  Settings settings{master, {}, false};
  apply_words(words_of(line.substr(0, separator)), true, settings, faults);
  std::string_view written = line.substr(separator + 1);
  // Just one blank after the separator is dropped; with three blanks there, the text starts with
  // two.
  if (!written.empty() && written.front() == ' ') written.remove_prefix(1);
  const std::string text = cp437_text(written, faults);
  // Code page 437 takes one byte per character, so the size is the number of characters, not of
  // UTF-8 bytes.
  if (!settings.verbatim && text.size() > static_cast<size_t>(line_positions)) {
    faults.add("the text is " + std::to_string(text.size()) + " characters; a line holds " +
               std::to_string(line_positions));
  }
  FormatRecord& f = settings.format;
  std::string stored = laid_out_line(text, settings.verbatim, master, f);
  for (int k = 1; k <= format_field_bound; ++k) {
    // Has to come after laid_out_line and before the range check: a given value replaces the one
    // the layout left, and so also clears a fault that one would have caused.
    if (settings.derived[k]) f[k] = *settings.derived[k];
    const FieldRange range = record_field_range(k);
    if (f[k] < range.lowest || f[k] > range.highest) {
      faults.add("its " + std::string(field_words[k]) + " would be " + std::to_string(f[k]) +
                 ", which a message file cannot hold; give it as " + std::string(field_words[k]) +
                 "=VALUE");
    }
  }
  return {std::move(stored), f};
}

std::optional<int16_t> font_of(std::string_view word) {
  if (auto font = name_index(font_names, word)) return static_cast<int16_t>(*font);
  const std::optional<int> number = whole_number(word);
  // The number must fit the 16-bit font field: 40000 is no font.
  if (number && *number >= INT16_MIN && *number <= INT16_MAX) return static_cast<int16_t>(*number);
  return std::nullopt;
}

void read_header(const std::vector<std::string_view>& words, Document& document, Faults& faults) {
  const std::vector<std::string_view> expected = words_of(form_name);
  // The count is compared first; it keeps std::equal and the index of the label within `words`.
  const bool named = words.size() == expected.size() + 2 &&
                     std::equal(expected.begin(), expected.end(), words.begin(), same_word) &&
                     same_word(words[expected.size()], font_label);
  if (!named) {
    faults.add("the first line is " +
               in_quotes(std::string(form_name) + "  " + std::string(font_label) + " NAME"));
    // The font stays as clear_document left it, and the caller goes on to the master line.
    return;
  }
  if (auto font = font_of(words.back())) {
    document.master_font = *font;
  } else {
    faults.add("unknown font " + in_quotes(words.back()));
  }
}

void read_master(const std::vector<std::string_view>& words, Document& document, Faults& faults) {
  if (words.empty() || !same_word(words[0], master_label)) {
    faults.add("the second line is " + in_quotes(master_label) + " and the master format");
    return;
  }
  // Settings the line does not name come from master_base, which also stays in place when the
  // label is wrong.
  Settings settings{master_base(), {}, false};
  apply_words({words.begin() + 1, words.end()}, false, settings, faults);
  for (int k = 1; k <= format_field_bound; ++k) {
    // The master line goes through no layout, so the given values are simply copied in.
    if (settings.derived[k]) settings.format[k] = *settings.derived[k];
  }
  document.line_format[master_slot] = settings.format;
}

// Blank lines and comments, which start with "#".
bool is_skipped(std::string_view line) {
  // Only a "#" that comes first on the line makes a comment; one in the text after a separator is
  // kept. An empty message line therefore still needs its separator.
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// Faults a message whose file would be larger than the readers take, at the
// line that takes it past.
void check_size(const Document& document, const std::vector<int>& line_of, Faults& faults) {
  size_t bytes = encode_message_file(document).size();
  if (bytes <= largest_message_file_bytes) return;
  // What a line takes besides its text: the 26-character record and a CR LF after each of the two.
  constexpr size_t record_and_line_ends = 26 + 2 + 2;
  int slot = document.message_last_index;
  // Drops lines from the end while the file would still be too large without them. If it is 100
  // bytes over and the last lines take 62 each, dropping the last leaves 38 over, so the line
  // before it is the one named.
  while (slot > first_line_slot && bytes - document.line_text[slot].size() - record_and_line_ends >
                                       largest_message_file_bytes) {
    bytes -= document.line_text[slot].size() + record_and_line_ends;
    --slot;
  }
  faults.at(line_of[slot]);
  faults.add("the message is larger than a message file can be");
}

}  // namespace

// Reads the header, the master line and the message lines in that order. A fault does not stop the
// reading, so one pass collects those of the whole text, and the document comes back filled as far
// as it could be read.
ComposedMessage message_from_text(std::string_view text) {
  // An editor that writes a byte order mark puts it before the first line.
  text = without_byte_order_mark(text);
  ComposedMessage composed;
  Document& document = composed.document;
  clear_document(document);
  // Must follow clear_document, which empties the master slot too.
  document.line_text[master_slot] = " ";
  document.line_format[master_slot] = master_base();
  Faults faults(composed.faults);
  // The text line each slot was read from, kept for check_size, which runs when the loop is over.
  std::vector<int> line_of(document_slots, 0);

  enum class Expecting { header, master, lines } expecting = Expecting::header;
  int slot = first_line_slot;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before lines are skipped, so faults carry the number an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_skipped(line)) continue;
    faults.at(number);
    const std::vector<std::string_view> words = words_of(line);
    if (expecting == Expecting::header) {
      read_header(words, document, faults);
      // Moves on even after a faulty header; otherwise the master line would be taken for a header
      // as well.
      expecting = Expecting::master;
    } else if (expecting == Expecting::master) {
      read_master(words, document, faults);
      expecting = Expecting::lines;
    } else if (slot > last_line_slot) {
      // The slot is stepped once past the limit, so only the first line too many adds the fault.
      if (slot++ == last_line_slot + 1) {
        faults.add("more than " + std::to_string(most_lines) + " lines");
      }
    } else {
      std::optional<MarkerLine> made = marker_line(words, faults);
      if (!made) made = text_line(line, document.line_format[master_slot], faults);
      document.line_text[slot] = std::move(made->text);
      document.line_format[slot] = made->format;
      line_of[slot++] = number;
    }
  }
  faults.at(number + 1);
  if (expecting == Expecting::header) faults.add("the text is empty");
  if (expecting == Expecting::master) faults.add("the text ends before its master format");
  // Counted from the stored texts, not from `slot`: lines at the end whose stored text is empty
  // fall away, those between others stay.
  document.message_last_index = static_cast<int16_t>(last_used_slot(document));
  if (composed.faults.empty()) check_size(document, line_of, faults);
  return composed;
}

}  // namespace msgshow
