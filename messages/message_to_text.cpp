// Writes a message document as text (see message_text.h).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/format_vocabulary.h"
#include "messages/marker_lines.h"
#include "messages/message_text.h"
#include "messages/message_text_form.h"
#include "services/text/cp437.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

using namespace text_form;

// Both ends count as inside. Values pass this test before they index a name table, so one out of
// range is written as a number.
bool within(int value, int lowest, int highest) {
  return value >= lowest && value <= highest;
}

std::string raw_word(int f, int value) {
  return std::string(field_words[f]) + "=" + std::to_string(value);
}

// The words of a format's settings, in the fixed-width names the editor shows,
// so that the settings of successive lines stand in columns. A setting whose
// value has no name is given by the raw values of its fields; marker,
// clear_marker and pause_seconds only where they differ from `base`.
std::vector<std::string> setting_words(const FormatRecord& f, const FormatRecord& base) {
  std::vector<std::string> words;
  const int justify = f[field::justify], top = f[field::top], bottom = f[field::bottom];
  const auto placement = [](int value) {
    return within(value, placement::normal, placement::placed);
  };
  // One name covers justify, top and bottom together, so a single value out of range sends all
  // three out raw. Top and bottom both placed has no name either.
  if (within(justify, first_justify, last_justify) && placement(top) && placement(bottom) &&
      !(top == placement::placed && bottom == placement::placed)) {
    words.emplace_back(position_name(justify, top, bottom));
  } else {
    for (int k : {field::justify, field::top, field::bottom}) words.push_back(raw_word(k, f[k]));
  }

  const int text_colour = f[field::text_colour], screen_colour = f[field::screen_colour];
  words.push_back(within(text_colour, first_colour, last_colour)
                      ? std::string(colour_names[text_colour])
                      : raw_word(field::text_colour, text_colour));
  words.push_back(within(screen_colour, first_colour, last_colour)
                      ? std::string(screen_colour_mark) + " " +
                            std::string(colour_names[screen_colour])
                      : raw_word(field::screen_colour, screen_colour));

  const int speed = f[field::speed];
  words.push_back(within(speed, first_speed, last_speed) ? std::string(speed_names[speed])
                                                         : raw_word(field::speed, speed));

  const int size = f[field::size], blink = f[field::blink];
  // Size and blink share one name, so a blink that is neither off nor on makes a normal size raw
  // too.
  if (within(size, line_size::normal, line_size::double_height) &&
      within(blink, flag::off, flag::on)) {
    words.emplace_back(size_names[size][blink]);
  } else {
    words.push_back(raw_word(field::size, size));
    words.push_back(raw_word(field::blink, blink));
  }

  const int underline = f[field::underline];
  words.push_back(within(underline, flag::off, flag::on) ? std::string(underline_words[underline])
                                                         : raw_word(field::underline, underline));

  // The base is the master format for a message line and master_base() for the master line itself;
  // a value equal to it needs no word, because a setting left out takes it.
  for (int k : {field::marker, field::clear_marker, field::pause_seconds}) {
    if (f[k] != base[k]) words.push_back(raw_word(k, f[k]));
  }
  return words;
}

// The derived fields of `f` that differ from what composing would give.
void add_derived_words(const FormatRecord& f, const FormatRecord& composed,
                       std::vector<std::string>& words) {
  for (int k = 1; k <= format_field_bound; ++k) {
    if (is_derived(k) && f[k] != composed[k]) words.push_back(raw_word(k, f[k]));
  }
}

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

bool same_fields(const FormatRecord& a, const FormatRecord& b) {
  // Fields are numbered from 1, so element 0 is skipped and cannot make two equal formats differ.
  return std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

bool is_marker(std::string_view text, const FormatRecord& format, const MarkerLine& marker) {
  return text == marker.text && same_fields(format, marker.format);
}

// "PAUSE 5 SECONDS" or "CLEAR SCREEN" for a line that is exactly such a marker.
std::optional<std::string> marker_words(std::string_view text, const FormatRecord& format) {
  if (is_marker(text, format, clear_screen_line())) return std::string(clear_screen_words);
  const int seconds = format[field::pause_seconds];
  // The range is tested before the marker is built, so 0 seconds never reaches pause_line. A
  // marker's text with one differing field is no marker and is written with its settings.
  if (within(seconds, 1, longest_pause_seconds) && is_marker(text, format, pause_line(seconds))) {
    return std::string(pause_word) + " " + std::to_string(seconds) + " " +
           std::string(seconds == 1 ? second_word : seconds_word);
  }
  return std::nullopt;
}

std::string_view without_leading_pads(std::string_view text) {
  const size_t first = text.find_first_not_of(pad_character);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string line_as_text(std::string_view text, const FormatRecord& format,
                         const FormatRecord& master) {
  if (auto marker = marker_words(text, format)) return *marker;
  std::vector<std::string> words = setting_words(format, master);
  // The text without the pads its justification puts in front, unless the
  // pads are not those; then the text as it stands.
  const std::string_view bare = without_leading_pads(text);
  // A trial: the bare text is laid out with the line's own justify and must give back the stored
  // text exactly. A centred text with one pad more than its justification puts in front fails and
  // is written Verbatim. The length is tested first, so an overlong text goes straight to
  // Verbatim.
  FormatRecord composed = format;
  const bool verbatim = bare.size() > static_cast<size_t>(line_positions) ||
                        laid_out_line(bare, false, master, composed) != text;
  const std::string_view shown = verbatim ? text : bare;
  if (verbatim) {
    // The trial may have overwritten the derived fields, so they are worked out afresh for the
    // text as it stands; the returned text equals `shown` and is not needed.
    composed = format;
    laid_out_line(shown, true, master, composed);
    words.emplace_back(verbatim_word);
  }
  // Comes after the choice above, since `composed` must hold what composing gives for the form
  // actually written.
  add_derived_words(format, composed, words);
  std::string line = joined(words);
  line += ' ';
  line += text_separator;
  if (!shown.empty()) line += ' ' + utf8_from_cp437(shown);
  return line;
}

std::string font_word(int font) {
  if (within(font, first_font, last_font)) return std::string(trim_blanks(font_names[font]));
  return std::to_string(font);
}

std::string trimmed_end(std::string line) {
  // The last word can end in a blank, as "Underline-On " does. For a line of blanks alone
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string message_as_text(const Document& document) {
  const FormatRecord& master = document.line_format[master_slot];
  std::string out = std::string(form_name) + "  " + std::string(font_label) + " " +
                    font_word(document.master_font) + "\n";
  // The master line has no other line to inherit from, so it is compared with master_base(), and a
  // derived field that differs from it gets a raw word.
  std::vector<std::string> master_words = setting_words(master, master_base());
  add_derived_words(master, master_base(), master_words);
  out += trimmed_end(std::string(master_label) + " " + joined(master_words)) + "\n";
  // A last index below first_line_slot gives the two heading lines alone; one above last_line_slot
  // is cut off there.
  const int last = std::min<int>(document.message_last_index, last_line_slot);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    out += line_as_text(document.line_text[slot], document.line_format[slot], master) + "\n";
  }
  return out;
}

}  // namespace msgshow
