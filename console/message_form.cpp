#include "console/message_form.h"

#include <algorithm>
#include <charconv>

#include "editor/format_vocabulary.h"
#include "messages/message_text.h"
#include "messages/message_text_form.h"
#include "services/text/cp437.h"
#include "services/text/text_helpers.h"
#include "show/renderer.h"

namespace msgshow {
namespace {

using namespace text_form;

// The text lines before the message's lines: the font, then the master format.
constexpr int lines_before_message = 2;

std::string word(std::string_view name) {
  return std::string(trim_blanks(name));
}

int number_or(std::string_view text, int otherwise) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : otherwise;
}

int field_number(const FormFields& form, const std::string& name, int lowest, int highest,
                 int otherwise) {
  const std::optional<std::string_view> value = form.value(name);
  if (!value) return otherwise;
  return std::clamp(number_or(*value, otherwise), lowest, highest);
}

// A colour field of the form; one outside 0 to 15 becomes the nearest colour.
Colour colour_field(const FormFields& form, const std::string& name, Colour otherwise) {
  return colour_in_range(field_number(form, name, colours::black, colours::white, otherwise));
}

LinePlacement placement_of(int top, int bottom) {
  if (top == placement::placed) return LinePlacement::top;
  if (bottom == placement::placed) return LinePlacement::bottom;
  return LinePlacement::normal;
}

constexpr int placements = 3;    // to a justification in the position numbers
constexpr int blink_states = 2;  // to a size in the size numbers

int placement_number(LinePlacement placement) {
  switch (placement) {
    case LinePlacement::top:
      return 1;
    case LinePlacement::bottom:
      return 2;
    case LinePlacement::normal:
      break;
  }
  return 0;
}

// A line's position and size from the form's numbers (position_number and
// size_number give them).
void take_position_number(EditedLine& line, int number) {
  line.justify = justification_of(justification::left + number / placements);
  const int placement = number % placements;
  line.placement = placement == 1   ? LinePlacement::top
                   : placement == 2 ? LinePlacement::bottom
                                    : LinePlacement::normal;
}

void take_size_number(EditedLine& line, int number) {
  line.size = line_size_of(line_size::normal + number / blink_states);
  line.blink = number % blink_states == 1;
}

std::string_view without_leading_pads(std::string_view text) {
  const size_t first = text.find_first_not_of(pad_character);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string settings_words(const EditedLine& line) {
  return word(position_names[justify_value(line.justify)][placement_number(line.placement)]) + " " +
         word(colour_names[line.text_colour]) + " " + std::string(screen_colour_mark) + " " +
         word(colour_names[line.screen_colour]) + " " + word(speed_names[line.speed]) + " " +
         word(size_names[size_value(line.size)][line.blink ? 1 : 0]) + " " +
         word(underline_words[line.underline ? 1 : 0]);
}

std::string line_text_of(const EditedLine& line) {
  switch (line.kind) {
    case LineKind::pause:
      return std::string(pause_word) + " " + std::to_string(line.pause_seconds) + " " +
             std::string(line.pause_seconds == 1 ? second_word : seconds_word);
    case LineKind::clear_screen:
      return std::string(clear_screen_words);
    case LineKind::text:
      break;
  }
  return settings_words(line) + " " + text_separator + " " + line.text;
}

// A control character cannot stand in a line of the text form, nor be typed.
bool has_control_character(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

}  // namespace

EditedMessage edited_message_of(const Document& document, std::string_view name) {
  EditedMessage message;
  message.name = std::string(name);
  message.loaded_name = std::string(name);
  message.font = font_in_use(document.master_font);
  const FormatRecord& master = document.line_format[master_slot];
  message.master_justify = justification_of(master[field::justify]);
  message.master_text_colour = colour_in_range(master[field::text_colour]);
  message.master_screen_colour = colour_in_range(master[field::screen_colour]);
  message.master_speed = std::clamp<int>(master[field::speed], 1, 4);
  const int last = std::min<int>(document.message_last_index, last_line_slot);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    const FormatRecord& f = document.line_format[static_cast<size_t>(slot)];
    EditedLine line;
    switch (slot_kind(f)) {
      case SlotKind::clear_marker:
        line.kind = LineKind::clear_screen;
        break;
      case SlotKind::pause_marker:
        line.kind = LineKind::pause;
        line.pause_seconds = f[field::pause_seconds];
        break;
      default:
        line.text = utf8_from_cp437(without_leading_pads(document.line_text[slot]));
        break;
    }
    line.justify = justification_of(f[field::justify]);
    line.placement = placement_of(f[field::top], f[field::bottom]);
    line.text_colour = colour_in_range(f[field::text_colour]);
    line.screen_colour = colour_in_range(f[field::screen_colour]);
    line.speed = std::clamp<int>(f[field::speed], 1, 4);
    line.size = line_size_of(f[field::size]);
    line.blink = f[field::blink] == flag::on;
    line.underline = f[field::underline] == 1;
    message.lines.push_back(std::move(line));
  }
  return message;
}

EditedMessage new_edited_message(Justification justify, int screen_colour, int text_colour,
                                 int speed, int font) {
  EditedMessage message;
  message.font = font_in_use(font);
  message.master_justify = justify;
  message.master_screen_colour = colour_in_range(screen_colour);
  message.master_text_colour = colour_in_range(text_colour);
  message.master_speed = std::clamp(speed, 1, 4);
  return message;
}

EditedLine master_line(const EditedMessage& message, LineKind kind) {
  EditedLine line;
  line.kind = kind;
  line.justify = message.master_justify;
  line.text_colour = message.master_text_colour;
  line.screen_colour = message.master_screen_colour;
  line.speed = message.master_speed;
  return line;
}

EditedMessage edited_message_from_form(const FormFields& form) {
  EditedMessage message;
  message.name = std::string(form.value_or("name", ""));
  message.loaded_name = std::string(form.value_or("loaded", ""));
  message.font = field_number(form, "font", first_font, last_font, 1);
  message.master_justify = justification_of(
      field_number(form, "mj", justification::left, justification::right, justification::centred));
  message.master_text_colour = colour_field(form, "mf", colours::white);
  message.master_screen_colour = colour_field(form, "mb", colours::blue);
  message.master_speed = field_number(form, "ms", 1, 4, 1);
  const int count = field_number(form, "lines", 0, most_edited_lines, 0);
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    const std::string_view kind = form.value_or("k" + n, "t");
    EditedLine line = master_line(message, kind == "p"   ? LineKind::pause
                                           : kind == "c" ? LineKind::clear_screen
                                                         : LineKind::text);
    line.text = std::string(form.value_or("t" + n, ""));
    take_position_number(line, field_number(form, "j" + n, 0, 8, position_number(line)));
    line.text_colour = colour_field(form, "f" + n, line.text_colour);
    line.screen_colour = colour_field(form, "b" + n, line.screen_colour);
    line.speed = field_number(form, "s" + n, 1, 4, line.speed);
    take_size_number(line, field_number(form, "z" + n, 0, 3, 0));
    line.underline = form.value("u" + n).has_value();
    // Kept as typed, so that compose names a value out of range.
    line.pause_seconds = number_or(form.value_or("n" + n, "1"), 0);
    message.lines.push_back(std::move(line));
  }
  return message;
}

int position_number(const EditedLine& line) {
  return (justify_value(line.justify) - justification::left) * placements +
         placement_number(line.placement);
}

int size_number(const EditedLine& line) {
  return (size_value(line.size) - line_size::normal) * blink_states + (line.blink ? 1 : 0);
}

bool apply_line_action(EditedMessage& message, std::string_view action) {
  std::vector<EditedLine>& lines = message.lines;
  const bool room = lines.size() < static_cast<size_t>(most_edited_lines);
  if (action == "add" || action == "add-pause" || action == "add-clear") {
    if (!room) return false;
    lines.push_back(master_line(message, action == "add"         ? LineKind::text
                                         : action == "add-pause" ? LineKind::pause
                                                                 : LineKind::clear_screen));
    return true;
  }
  const size_t colon = action.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view verb = action.substr(0, colon);
  const int k = number_or(action.substr(colon + 1), 0);
  if (k < 1 || static_cast<size_t>(k) > lines.size()) return false;
  const auto at = lines.begin() + (k - 1);
  if (verb == "insert" && room) {
    lines.insert(at, master_line(message, LineKind::text));
  } else if (verb == "delete") {
    lines.erase(at);
  } else if (verb == "up" && k > 1) {
    std::iter_swap(at, at - 1);
  } else if (verb == "down" && static_cast<size_t>(k) < lines.size()) {
    std::iter_swap(at, at + 1);
  } else {
    return false;
  }
  return true;
}

std::string edited_message_text(const EditedMessage& message) {
  std::string text = std::string(form_name) + "  " + std::string(font_label) + " " +
                     word(font_names[message.font]) + "\n";
  text += std::string(master_label) + " " +
          word(justify_names[justify_value(message.master_justify)]) + " " +
          word(colour_names[message.master_text_colour]) + " " + std::string(screen_colour_mark) +
          " " + word(colour_names[message.master_screen_colour]) + " " +
          word(speed_names[message.master_speed]) + "\n";
  for (const EditedLine& line : message.lines) text += line_text_of(line) + "\n";
  return text;
}

ComposedEdit compose_edited_message(const EditedMessage& message) {
  ComposedEdit result;
  for (size_t k = 0; k < message.lines.size(); ++k) {
    const EditedLine& line = message.lines[k];
    if (line.kind == LineKind::text && has_control_character(line.text))
      result.faults.push_back({static_cast<int>(k + 1), "the text holds a control character"});
  }
  if (!result.faults.empty()) return result;
  ComposedMessage composed = message_from_text(edited_message_text(message));
  for (const TextFault& fault : composed.faults)
    result.faults.push_back({std::max(0, fault.line - lines_before_message), fault.what});
  result.document = std::move(composed.document);
  return result;
}

}  // namespace msgshow
