#include "editor/editor_start.h"

#include "companions/command_line.h"
#include "editor/line_settings_shown.h"
#include "services/drawing/drawing.h"

namespace msgshow {

void begin_editing(Program& program) {
  ProgramState& state = program.state;
  EditorState& editor = state.editor;
  // The browser already shows its own art behind a loaded message.
  if (editor.change_handover != 1) {
    editor.change_handover = 0;
    set_graphics_mode(program.screen);
    clear_screen(program.screen);
    run_command_line(program.platform, program.screen, program.files, new_message_art_command);
    editor.editing_existing = 0;
  }
  // A close request is dropped until the editor waits for a key, where it acts
  // as Esc: no screen of the editor is left midway.
  program.platform.set_close_request(CloseRequest::ignored);
  set_text_colours(program.screen, 15, 0);
  editor.current_line = first_line_slot;
  // The recovery copy starts from the document as the editor first shows it.
  editor.recovery = {};
  editor.master_changed.fill(1);
  editor.master_changed[0] = 0;
  take_master_working_copies(program);
}

void take_master_working_copies(Program& program) {
  EditorState& editor = program.state.editor;
  const FormatRecord& master = program.state.document.line_format[master_slot];
  editor.master_screen_colour = shown_setting(master, field::screen_colour);
  editor.master_text_colour = shown_setting(master, field::text_colour);
  editor.master_justify = shown_setting(master, field::justify);
  editor.master_speed = shown_setting(master, field::speed);
}

}  // namespace msgshow
