#include "editor/editor_start.h"

#include "companions/command_line.h"
#include "editor/line_settings_shown.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"

namespace msgshow {

void paint_editor_art(Program& program) {
  set_graphics_mode(program.screen);
  clear_screen(program.screen);
  run_command_line(program.platform, program.screen, program.files,
                   program.state.editor.editing_existing ? changed_message_art_command
                                                         : new_message_art_command);
}

void begin_editing(Program& program) {
  EditorState& editor = program.state.editor;
  // A close request is dropped until the editor waits for a key, where it acts
  // as Esc: no screen of the editor is left midway.
  program.platform.set_close_request(CloseRequest::ignored);
  set_text_colours(program.screen, colours::white, colours::black);
  editor.current_line = first_line_slot;
  // The recovery copy starts from the document as the editor first shows it.
  editor.recovery = {};
  editor.master_changed.set_all();
  take_master_working_copies(program);
}

void take_master_working_copies(Program& program) {
  EditorState& editor = program.state.editor;
  const FormatRecord& master = program.state.document.line_format[master_slot];
  editor.master_screen_colour = shown_colour(master, field::screen_colour);
  editor.master_text_colour = shown_colour(master, field::text_colour);
  editor.master_justify = shown_justification(master);
  editor.master_speed = shown_setting(master, field::speed);
}

}  // namespace msgshow
