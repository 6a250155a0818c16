#include "editor/editor_loop.h"

#include <optional>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "editor/line_preview.h"
#include "editor/recovery_copy.h"
#include "services/drawing/drawing.h"

namespace msgshow {
namespace {

enum class Preview { drawn, not_drawn };

// The editor's key wait, with the preview drawn first when asked. Whatever
// the last key changed, the current line's stored layout matches it before
// the next key is acted on, and the recovery copy follows it when its time
// comes, while the editor waits or between keys typed ahead. Only here does a
// close request come as a key (it acts as Esc); everywhere else in the editor
// it is dropped.
std::string key_at_wait(Program& program, Preview preview) {
  lay_out_current_line(program);
  Platform& platform = program.platform;
  platform.set_close_request(CloseRequest::acts_as_key);
  std::optional<double> copy_due_in = keep_recovery_copy(program);
  std::optional<std::string> key;
  if (preview == Preview::drawn) key = draw_line_preview(program);
  while (!key) {
    if (!copy_due_in) {
      key = platform.wait_key();
    } else if (std::string typed = platform.wait_key_for(*copy_due_in); !typed.empty()) {
      key = std::move(typed);
    } else {
      copy_due_in = keep_recovery_copy(program);
    }
  }
  platform.set_close_request(CloseRequest::ignored);
  return *key;
}

EditorStep after_status_lines(Program& program) {
  EditorState& editor = program.state.editor;
  draw_status_lines(program);
  if (editor.pending_marker) return make_pending_marker(program);
  if (editor.pending_preview) {
    editor.pending_preview = false;
    return EditorStep::refresh_preview;
  }
  return EditorStep::wait_for_key;
}

// A marker line has no preview: its status lines are drawn once more instead.
EditorStep refresh_preview(Program& program) {
  const EditorState& editor = program.state.editor;
  fill_preview_area(program, editor.cur_screen_colour);
  set_text_colours(program.screen, editor.cur_text_colour, editor.cur_screen_colour);
  return on_marker_line(program) ? EditorStep::status_lines : EditorStep::draw_preview;
}

}  // namespace

std::string editor_key_after(Program& program, EditorStep step) {
  for (;;) {
    switch (step) {
      case EditorStep::go_to_line:
        draw_window_around_current_line(program);
        step = EditorStep::realign_line;
        break;
      case EditorStep::realign_line:
        realign_current_line(program);
        step = EditorStep::redraw_line;
        break;
      case EditorStep::redraw_line:
        redraw_current_line(program);
        step = EditorStep::status_lines;
        break;
      case EditorStep::status_lines:
        step = after_status_lines(program);
        break;
      case EditorStep::refresh_preview:
        step = refresh_preview(program);
        break;
      case EditorStep::draw_preview:
        return key_at_wait(program, Preview::drawn);
      case EditorStep::wait_for_key:
        return key_at_wait(program, Preview::not_drawn);
    }
  }
}

void run_editor(Program& program, EditorStep first) {
  EditorStep step = first;
  for (;;) step = act_on_editor_key(program, editor_key_after(program, step));
}

}  // namespace msgshow
