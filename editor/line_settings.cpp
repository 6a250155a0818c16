#include <optional>
#include <utility>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "editor/format_vocabulary.h"
#include "editor/line_settings_shown.h"
#include "services/cycle.h"
#include "shell/disk_guard.h"
#include "show/font.h"

namespace msgshow {
namespace {

// On a marker line the setting keys change nothing; most still show the
// status lines, the position keys do not even that.
constexpr EditorStep unchanged_marker = EditorStep::status_lines;
constexpr EditorStep ignored_on_marker = EditorStep::wait_for_key;

int16_t toggled(const FormatRecord& format, int setting) {
  return flag_value(!shown_flag(format, setting));
}

// Top and bottom placement exclude each other, and a placed line never blinks.
EditorStep toggle_placement(Program& program, int setting, int other) {
  if (on_marker_line(program)) return ignored_on_marker;
  FormatRecord& format = current_format(program);
  format[setting] = static_cast<int16_t>(
      cycle(shown_setting(format, setting) + 1, placement::normal, placement::placed));
  format[other] = placement::normal;
  format[field::blink] = flag::off;
  return EditorStep::status_lines;
}

// The next colour for one of the line's two colours, never the other one.
EditorStep step_colour(Program& program, Colour& colour, Colour other, int setting) {
  if (on_marker_line(program)) return unchanged_marker;
  colour = colour_after(colour, other);
  current_format(program)[setting] = colour_value(colour);
  return EditorStep::redraw_line;
}

}  // namespace

EditorStep next_justification(Program& program) {
  if (on_marker_line(program)) return unchanged_marker;
  current_format(program)[field::justify] =
      justify_value(justification_after(program.state.editor.cur_justify));
  return EditorStep::realign_line;
}

EditorStep next_text_colour(Program& program) {
  EditorState& editor = program.state.editor;
  return step_colour(program, editor.cur_text_colour, editor.cur_screen_colour, field::text_colour);
}

EditorStep next_screen_colour(Program& program) {
  EditorState& editor = program.state.editor;
  return step_colour(program, editor.cur_screen_colour, editor.cur_text_colour,
                     field::screen_colour);
}

EditorStep next_speed(Program& program) {
  if (on_marker_line(program)) return unchanged_marker;
  FormatRecord& format = current_format(program);
  format[field::speed] =
      static_cast<int16_t>(cycle(shown_setting(format, field::speed) + 1, first_speed, last_speed));
  return EditorStep::redraw_line;
}

EditorStep next_size(Program& program) {
  if (on_marker_line(program)) return unchanged_marker;
  EditorState& editor = program.state.editor;
  editor.cur_size = size_after(editor.cur_size);
  current_format(program)[field::size] = size_value(editor.cur_size);
  return EditorStep::redraw_line;
}

EditorStep toggle_underline(Program& program) {
  if (on_marker_line(program)) return unchanged_marker;
  EditorState& editor = program.state.editor;
  editor.cur_underline = !editor.cur_underline;
  current_format(program)[field::underline] = flag_value(editor.cur_underline);
  return EditorStep::redraw_line;
}

EditorStep toggle_blink(Program& program) {
  if (on_marker_line(program)) return unchanged_marker;
  FormatRecord& format = current_format(program);
  format[field::blink] = toggled(format, field::blink);
  return EditorStep::status_lines;
}

// The font of the whole message: the one after the font F10 tried last. It is
// loaded aside first: a font file that cannot be loaded shows the disk-error
// box and leaves the message's font, and the one in use, as they were; the
// next F10 goes on past it.
EditorStep next_font(Program& program) {
  Document& document = program.state.document;
  std::optional<int>& not_loaded = program.state.editor.font_not_loaded;
  const int tried_last = not_loaded.value_or(font_in_use(document.master_font));
  const int font = cycle(tried_last + 1, first_font, last_font);
  FontState loaded;
  try {
    load_font(program.files, font, loaded);
  } catch (const DiskError& failure) {
    not_loaded = font;
    show_disk_error_box(program, failure.notice);
    return EditorStep::status_lines;
  }
  not_loaded.reset();
  program.state.font = std::move(loaded);
  document.master_font = static_cast<int16_t>(font);
  return EditorStep::redraw_line;
}

EditorStep toggle_top(Program& program) {
  return toggle_placement(program, field::top, field::bottom);
}

EditorStep toggle_bottom(Program& program) {
  return toggle_placement(program, field::bottom, field::top);
}

}  // namespace msgshow
