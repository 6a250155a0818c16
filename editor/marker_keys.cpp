/*
 * Turns the current line into a PAUSE or CLEAR SCREEN line. On an empty line this happens within
 * the key's own action; otherwise a line is opened, the kind is kept in pending_marker, and
 * make_pending_marker finishes the work on a later step.
 */
#include <utility>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "editor/line_settings_shown.h"
#include "messages/marker_lines.h"

namespace msgshow {
namespace {

// A marker line on an empty line at once; before any other line, a new line is
// inserted first and becomes the marker once it has been drawn.
EditorStep marker_key(Program& program, MarkerKind pending, EditorAction make_marker) {
  if (is_empty_line(current_text(program))) return make_marker(program);
  // The kind is noted only after a line was opened, so a failure leaves no marker pending that
  // would overwrite an existing line.
  if (!open_line_at_current(program)) return EditorStep::wait_for_key;
  program.state.editor.pending_marker = pending;
  return EditorStep::go_to_line;
}

}  // namespace

EditorStep pause_key(Program& program) {
  return marker_key(program, MarkerKind::pause,
                    [](Program& p) { return enter_pause_line(p, MarkerLineOrigin::converted); });
}

EditorStep clear_screen_key(Program& program) {
  return marker_key(program, MarkerKind::clear_screen, make_clear_screen_line);
}

EditorStep make_pending_marker(Program& program) {
  // A marker must be pending, as the optional is read unchecked. Clearing it in the same step
  // keeps the marker from being made twice.
  const MarkerKind marker = *std::exchange(program.state.editor.pending_marker, std::nullopt);
  return marker == MarkerKind::pause ? enter_pause_line(program, MarkerLineOrigin::inserted)
                                     : make_clear_screen_line(program);
}

EditorStep make_clear_screen_line(Program& program) {
  MarkerLine line = clear_screen_line();
  current_text(program) = std::move(line.text);
  current_format(program) = line.format;
  set_marker_working_copies(program);
  return EditorStep::redraw_line;
}

// Reads the record, so the marker's format must be stored first. Justify, size and underline
// copies stay as they were.
void set_marker_working_copies(Program& program) {
  EditorState& editor = program.state.editor;
  const FormatRecord& format = current_format(program);
  editor.cur_text_colour = shown_colour(format, field::text_colour);
  editor.cur_screen_colour = shown_colour(format, field::screen_colour);
  editor.text_length = marker_text_length;
}

}  // namespace msgshow
