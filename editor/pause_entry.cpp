#include <string>
#include <string_view>
#include <utility>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "messages/marker_lines.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/key_table.h"
#include "services/text/text_helpers.h"
#include "services/text_entry.h"

namespace msgshow {
namespace {

constexpr std::string_view entry_start_text = "PAUSE";
constexpr Cell entry_cell{current_line_row, 9};
constexpr Cell entry_cursor_cell{current_line_row, 16};
constexpr std::string_view entry_word = " PAUSE ";
constexpr std::string_view first_unit_text = " SECOND(S)   ";
// After a digit the unit follows the digits; after Backspace one blank more
// wipes the character the cursor block left.
constexpr std::string_view unit_after_digit = " SECOND(S)";
constexpr std::string_view unit_after_erase = " SECOND(S) ";
constexpr Colour entry_colour = colours::white;
constexpr int most_digits = 3;

struct HelpLine {
  Cell cell;
  Colour colour;
  std::string_view text;
};
constexpr HelpLine help_lines[] = {
    {{26, 4},
     colours::yellow,
     " Type a number in the range 1 to 999.  Press Enter when you are finished."},
    {{28, 4},
     colours::light_cyan,
     "During display, the message will pause this many seconds before proceding."},
};

enum class EntryKey { finish, finish_up, finish_down, erase, cancel };

constexpr KeyBinding<EntryKey> entry_keys[] = {
    {enter_key, EntryKey::finish},     {up_key, EntryKey::finish_up},
    {down_key, EntryKey::finish_down}, {backspace_key, EntryKey::erase},
    {escape_key, EntryKey::cancel},
};

// How the entry ended: with a number, leaving down or up, or cancelled.
enum class EntryEnd { down, up, cancelled };

const std::string cursor_text(1, cursor_block);
// The line's 32 columns and the cell after them.
const std::string blank_row(line_positions + 1, ' ');

void draw_entry(Program& program, std::string_view digits, std::string_view unit) {
  draw_text_at(program.screen, entry_cell.row, entry_cell.column, entry_colour, colours::black,
               std::string(entry_word) + std::string(digits) + cursor_text + std::string(unit));
}

// The entry takes the whole row of the line: the line's own cursor block,
// wherever its text ended, does not stay beside it.
void open_entry(Program& program) {
  draw_text_at(program.screen, entry_cell.row, window_column, entry_colour, colours::black,
               blank_row);
  fill_preview_area(program, colours::black);
  draw_entry(program, "", first_unit_text);
  draw_text_at(program.screen, entry_cursor_cell.row, entry_cursor_cell.column, entry_colour,
               colours::black, cursor_text);
  for (const HelpLine& line : help_lines) {
    draw_text_at(program.screen, line.cell.row, line.cell.column, line.colour, colours::black,
                 line.text);
  }
}

// The seconds the digits give; a PAUSE line of 0 seconds would pause nothing.
bool usable_seconds(std::string_view digits) {
  const int seconds = parse_integer(digits);
  return seconds >= 1 && seconds <= longest_pause_seconds;
}

// Takes keys until the entry ends with a usable number or is cancelled.
EntryEnd read_seconds(Program& program, TextEntry& digits) {
  EditorState& editor = program.state.editor;
  for (;;) {
    const std::string key = program.platform.wait_key();
    if (const auto* binding = find_binding(entry_keys, key)) {
      if (binding->action == EntryKey::cancel) return EntryEnd::cancelled;
      if (binding->action == EntryKey::erase) {
        if (digits.rub_out()) draw_entry(program, digits.text(), unit_after_erase);
      } else if (!usable_seconds(digits.text())) {
        program.platform.beep();
      } else {
        return binding->action == EntryKey::finish_up ? EntryEnd::up : EntryEnd::down;
      }
    } else if (key.size() == 1 && digits.append(key[0])) {
      draw_entry(program, digits.text(), unit_after_digit);
    }
    editor.pause_digits = std::string(digits.text());
    editor.entry_count = static_cast<int>(digits.length());
  }
}

}  // namespace

EditorStep enter_pause_line(Program& program, MarkerLineOrigin origin) {
  EditorState& editor = program.state.editor;
  std::string text_before = std::exchange(current_text(program), std::string(entry_start_text));
  const FormatRecord format_before = std::exchange(current_format(program), pause_line(0).format);
  open_entry(program);

  TextEntry digits(most_digits, is_decimal_digit);
  editor.pause_digits.clear();
  editor.entry_count = 0;
  const EntryEnd end = read_seconds(program, digits);
  if (end == EntryEnd::cancelled) {
    editor.pause_digits.clear();
    editor.entry_count = 0;
    if (origin == MarkerLineOrigin::inserted) return delete_line(program);
    current_text(program) = std::move(text_before);
    current_format(program) = format_before;
    return EditorStep::go_to_line;
  }
  editor.pause_leave_up = end == EntryEnd::up;

  MarkerLine line = pause_line(parse_integer(digits.text()));
  current_text(program) = std::move(line.text);
  current_format(program) = line.format;
  set_marker_working_copies(program);
  return editor.pause_leave_up ? go_up(program) : go_down(program);
}

}  // namespace msgshow
