/*
 * Paints the current line in the preview area, first the underline and then the glyphs from left
 * to right, and gives up as soon as a key is waiting. Size, colours, underline and text length
 * come from the editor's working copies, the positions from the format record, so both must
 * describe the same text when this runs. The caller has to act on a returned key, as it has
 * already been taken from the keyboard.
 */
#include "editor/line_preview.h"

#include "editor/editor_screen.h"
#include "editor/line_settings_shown.h"
#include "services/drawing/drawing.h"
#include "services/key_table.h"
#include "services/text/text_helpers.h"
#include "show/font.h"

namespace msgshow {
namespace {

// The glyph origin: 469 less 44 for each unit of size (425 Normal, 381 Double).
constexpr int origin_base = 469;
constexpr int origin_step = 44;
// Pixels from one character to the next, the same for both sizes: from x 40 the third glyph stands
// at 80.
constexpr int cell_advance = 20;

struct UnderlineRows {
  int top;
  int bottom;
};
constexpr UnderlineRows normal_underline{461, 463};
constexpr UnderlineRows double_underline{451, 454};

}  // namespace

std::optional<std::string> draw_line_preview(Program& program) {
  const EditorState& editor = program.state.editor;
  const FormatRecord& format = current_format(program);
  const std::string& text = current_text(program);
  Screen& screen = program.screen;
  Platform& platform = program.platform;

  const int size = size_value(editor.cur_size);
  const int origin = origin_base - origin_step * size;
  const bool centred = format[field::justify] == justification::centred;
  // A centred line starts one pixel left of its stored start_x, and the underline's left edge
  // moves with it: start_x 100 gives x 99 and an underline from 100.
  int x = format[field::start_x] - (centred ? 1 : 0);

  if (editor.cur_underline) {
    const int end = format[field::underline_end_x] + 1;
    if (auto key = take_waiting_key(platform)) return key;
    const UnderlineRows rows =
        editor.cur_size == LineSize::double_height ? double_underline : normal_underline;
    if (end > x) fill_box(screen, {x + 1, rows.top, end - 1, rows.bottom}, editor.cur_text_colour);
  }
  if (auto key = take_waiting_key(platform)) return key;

  set_text_colours(screen, editor.cur_text_colour, editor.cur_screen_colour);
  // Columns count from 1 and text_length is included; a first_column beyond it draws nothing.
  for (int column = format[field::first_column]; column <= editor.text_length; ++column) {
    draw_glyph(screen, program.state.font, char_code_at(text, column), x, origin, size);
    x += cell_advance;
    if (auto key = take_waiting_key(platform)) return key;
  }
  return std::nullopt;
}

}  // namespace msgshow
