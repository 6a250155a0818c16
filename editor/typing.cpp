#include <algorithm>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "editor/line_settings_shown.h"
#include "services/drawing/drawing.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

// Backspace on a left-justified line blanks the erased character's cell of
// the preview: from its left edge, wide enough for any glyph.
constexpr int erased_cell_width = 32;
constexpr int cell_advance = 20;

// A full line takes one more character only when its first position is free
// (a blank or a pad), which it then gives up.
bool first_position_free(const std::string& text) {
  const int first = first_char_code(text);
  return first == ' ' || first == static_cast<unsigned char>(pad_character);
}

}  // namespace

EditorStep type_character(Program& program, char typed) {
  EditorState& editor = program.state.editor;
  std::string& text = current_text(program);
  if (++editor.text_length > line_positions) {
    editor.text_length = line_positions;
    if (!first_position_free(text)) return EditorStep::refresh_preview;
    text = text.substr(1) + typed;
    return EditorStep::redraw_line;
  }
  text += typed;
  if (editor.centre_mode || editor.right_mode) return EditorStep::realign_line;
  draw_current_line_row(program);
  return EditorStep::draw_preview;
}

EditorStep erase_last_character(Program& program) {
  EditorState& editor = program.state.editor;
  if (--editor.text_length < 0) {
    editor.text_length = 0;
    return EditorStep::wait_for_key;
  }
  std::string& text = current_text(program);
  text.resize(std::min(text.size(), static_cast<size_t>(editor.text_length)));
  draw_current_line_row(program);
  wipe_cell(program, current_line_row, after_line_column);
  if (editor.centre_mode || editor.right_mode) return EditorStep::realign_line;

  const int x = cell_advance * editor.text_length;
  fill_box(program.screen, {x, preview_area.y1, x + erased_cell_width, preview_area.y2},
           editor.cur_screen_colour);
  if (shown_setting(current_format(program), field::speed) > line_speed::fastest) {
    return EditorStep::refresh_preview;
  }
  return EditorStep::wait_for_key;
}

EditorStep refuse_character(Program& program) {
  if (!on_marker_line(program)) program.platform.beep();
  return EditorStep::wait_for_key;
}

}  // namespace msgshow
