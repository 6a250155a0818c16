/*
 * Draws the text editor's screen from the document and the editor state: the window of lines, the
 * current line with its cursor block, the status lines and the preview's background. Going to a
 * line draws the window and loads that line's settings into the cur_ working copies; realigning,
 * redrawing and the status lines follow in the order editor_key_after sets. The current line's row
 * is drawn from the working copies, the other rows and the status values from the stored records,
 * so a changed setting has to reach both.
 */
#include "editor/editor_screen.h"

#include <algorithm>
#include <string_view>

#include "editor/format_vocabulary.h"
#include "editor/line_settings_shown.h"
#include "editor/shown_name.h"
#include "messages/line_layout.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/notice_row.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr Colour label_colour = colours::yellow;
constexpr Colour value_colour = colours::white;
constexpr Colour line_number_colour = colours::yellow;

constexpr Cell line_label_cell{7, 3};
// The label covers columns 3 to 21, with the word in 9 to 12. The number goes into its trailing
// blanks at column 14, so the label has to be drawn first.
constexpr std::string_view line_label = "      Line         ";
constexpr Cell line_number_cell{7, 14};
// Wipes what a longer number left behind, as when 10 becomes 9.
constexpr std::string_view after_line_number = "  ";

struct Label {
  Cell cell;
  std::string_view text;
};
// The values are drawn separately into the gaps, so label texts and value cells must move
// together: JUST: ends at column 17 and position_cell starts at 18.
constexpr Label status_labels[] = {
    {{1, 1}, "NAME:           UNDERLINE:"},
    {{2, 1}, "SPEED:      JUST:"},
    {{3, 1}, "SIZE:             FONT:"},
};

constexpr Cell position_cell{2, 18};
constexpr Cell underline_cell{1, 28};
constexpr Cell size_cell{3, 6};
constexpr Cell font_cell{3, 24};
constexpr Cell speed_cell{2, 7};
// Indexed by the flag, 0 or 1. The blank after On covers the last letter of Off.
constexpr std::string_view underline_names[] = {"Off", "On "};

// Left of the art, in the status lines' column, on a row no text of the
// editor uses: the notice comes and goes without moving anything.
constexpr Cell recovery_notice_cell{5, 1};
constexpr std::string_view recovery_notice_text = "Recovery copy cannot be written!";
constexpr Colour recovery_notice_colour = colours::light_red;

// The window: fourteen rows from row 9, the current line in row 15.
constexpr int window_rows = 14;
constexpr int first_window_row = 9;
// 15 - 9 = 6 rows stand above the current line.
constexpr int rows_above_current = current_line_row - first_window_row;

const std::string blank_line(line_positions, ' ');

// A stored text as the window shows it: at most the 32 positions of a line.
std::string_view shown_part(std::string_view text) {
  // The view points into the caller's string and is good only while that string is unchanged.
  return text.substr(0, std::min(text.size(), static_cast<size_t>(line_positions)));
}

// Takes the colours from the slot's own record, not from the working copies, which belong to the
// current line only.
void draw_window_row(Program& program, int row, int slot) {
  Document& document = program.state.document;
  const FormatRecord& format = document.line_format[static_cast<size_t>(slot)];
  const std::string_view text = shown_part(document.line_text[static_cast<size_t>(slot)]);
  Screen& screen = program.screen;
  set_text_colours(screen, shown_colour(format, field::text_colour),
                   shown_colour(format, field::screen_colour));
  place_cursor(screen, row, window_column);
  draw_glyphs(screen, text);
  // Fills the row to 32 positions, 22 blanks after a text of 10, so nothing of the line shown
  // there before remains. The cut in shown_part keeps the offset in range; substr would throw on a
  // larger one.
  draw_text(screen, std::string_view(blank_line).substr(text.size()));
}

// The working copies of the current line's settings. A text longer than a
// line (only a damaged file holds one) is cut to its 32 positions here, so
// that typing and drawing go on from a line the editor can show.
void load_working_copies(Program& program) {
  EditorState& editor = program.state.editor;
  const FormatRecord& format = current_format(program);
  std::string& text = current_text(program);
  // This shortens the document's own text, not a copy. It comes before text_length is taken, so
  // the two agree.
  if (text.size() > static_cast<size_t>(line_positions)) text.resize(line_positions);
  editor.cur_text_colour = shown_colour(format, field::text_colour);
  editor.cur_screen_colour = shown_colour(format, field::screen_colour);
  editor.cur_justify = shown_justification(format);
  editor.cur_underline = shown_flag(format, field::underline);
  editor.cur_size = shown_size(format);
  editor.text_length = static_cast<int>(text.size());
}

void draw_line_number(Program& program) {
  // Slots are turned into line numbers from 1: first_line_slot itself shows as 1.
  const std::string number = number_text(program.state.editor.current_line - (first_line_slot - 1));
  draw_text_at(program.screen, line_number_cell.row, line_number_cell.column, line_number_colour,
               colours::black, number + std::string(after_line_number));
}

void draw_value(Screen& screen, Cell cell, std::string_view name) {
  draw_text_at(screen, cell.row, cell.column, value_colour, colours::black, name);
}

}  // namespace

// The reference is to the slot current at the time of the call. After current_line changes it
// still means the old line, so fetch it again.
std::string& current_text(Program& program) {
  return program.state.document.line_text[static_cast<size_t>(program.state.editor.current_line)];
}

FormatRecord& current_format(Program& program) {
  return program.state.document.line_format[static_cast<size_t>(program.state.editor.current_line)];
}

bool on_marker_line(Program& program) {
  return current_format(program)[field::marker] == flag::on;
}

// Marker lines are left out, so their record is not overwritten with a layout computed from text.
void lay_out_current_line(Program& program) {
  if (!on_marker_line(program)) compute_line_layout(current_text(program), current_format(program));
}

void draw_editor_frame(Program& program) {
  Screen& screen = program.screen;
  draw_text_at(screen, line_label_cell.row, line_label_cell.column, value_colour, colours::black,
               line_label);
  for (const Label& label : status_labels) {
    draw_text_at(screen, label.cell.row, label.cell.column, label_colour, colours::black,
                 label.text);
  }
  draw_shown_name(program);
  if (program.state.editor.recovery_copy_failing) draw_recovery_copy_notice(program);
}

void draw_window_around_current_line(Program& program) {
  // With current_line 20, rows 9 to 22 show slots 14 to 27. The document therefore needs six slots
  // before the first line and seven after the last; a negative slot would become a huge index in
  // draw_window_row.
  const int first_slot = program.state.editor.current_line - rows_above_current;
  for (int k = 0; k < window_rows; ++k)
    draw_window_row(program, first_window_row + k, first_slot + k);
  // Comes before the fill below, which uses the screen colour loaded here.
  load_working_copies(program);
  draw_line_number(program);
  fill_preview_area(program, program.state.editor.cur_screen_colour);
}

void realign_current_line(Program& program) {
  EditorState& editor = program.state.editor;
  FormatRecord& format = current_format(program);
  std::string& text = current_text(program);
  const Justification justify = shown_justification(format);
  // Writes the justification back as shown, so that the record, the working copy and the two mode
  // flags agree. Both flags are false when the line is neither centred nor right-aligned.
  format[field::justify] = justify_value(justify);
  editor.cur_justify = justify;
  editor.centre_mode = justify == Justification::centred;
  editor.right_mode = justify == Justification::right;
  // Alignment can change the length of the text, so text_length is taken again right after it.
  text = aligned_line_text(text, justify_value(justify));
  editor.text_length = static_cast<int>(text.size());

  // Only blanks the row; the text itself comes with the redraw_line step that follows in the
  // editor loop.
  draw_text_at(program.screen, current_line_row, window_column, editor.cur_text_colour,
               editor.cur_screen_colour, blank_line);
  // After a full line of 32 characters the cursor block stands one cell past the row, where the
  // blanks do not reach.
  wipe_cell(program, current_line_row, after_line_column);
}

void draw_current_line_row(Program& program) {
  const EditorState& editor = program.state.editor;
  const std::string& text = current_text(program);
  Screen& screen = program.screen;
  draw_text_at(screen, current_line_row, window_column, editor.cur_text_colour,
               editor.cur_screen_colour, blank_line);
  // A negative length would turn into a huge size_t and show the whole text. A length past the
  // text, such as marker_text_length (33), does no harm: substr stops at the end of the text and
  // shown_part at 32.
  const size_t shown = static_cast<size_t>(std::max(editor.text_length, 0));
  place_cursor(screen, current_line_row, window_column);
  draw_glyphs(screen, shown_part(std::string_view(text).substr(0, shown)));
  // Drawn where the glyphs ended, so the block marks the place of the next character.
  draw_glyphs(screen, std::string_view(&cursor_block, 1));
}

void redraw_current_line(Program& program) {
  draw_current_line_row(program);
  // The preview is not drawn here: after_status_lines finds the flag, clears it and goes on to
  // refresh_preview.
  program.state.editor.pending_preview = true;
}

// Each setting is used as an index into a name table, so shown_setting has to give a value within
// that table.
void draw_status_lines(Program& program) {
  const FormatRecord& format = current_format(program);
  Screen& screen = program.screen;
  draw_value(screen, position_cell,
             position_name(shown_setting(format, field::justify), shown_setting(format, field::top),
                           shown_setting(format, field::bottom)));
  draw_value(screen, underline_cell,
             underline_names[static_cast<size_t>(shown_setting(format, field::underline))]);
  // Blink has no label of its own; it picks the second index of the size's name.
  draw_value(screen, size_cell,
             size_names[static_cast<size_t>(shown_setting(format, field::size))]
                       [static_cast<size_t>(shown_setting(format, field::blink))]);
  // The font belongs to the whole message, so it comes from the document and not from the line's
  // record.
  draw_value(screen, font_cell,
             font_names[static_cast<size_t>(font_in_use(program.state.document.master_font))]);
  draw_value(screen, speed_cell,
             speed_names[static_cast<size_t>(shown_setting(format, field::speed))]);
}

void wipe_cell(Program& program, int row, int column) {
  draw_text_at(program.screen, row, column, colours::black, colours::black, " ");
}

void fill_preview_area(Program& program, Colour colour) {
  fill_box(program.screen, preview_area, colour);
}

void draw_recovery_copy_notice(Program& program) {
  // The flag is passed on as it stands, so recovery_copy_failing has to be set before this call.
  draw_notice_row(program.screen, recovery_notice_cell, recovery_notice_colour,
                  recovery_notice_text, program.state.editor.recovery_copy_failing);
}

}  // namespace msgshow
