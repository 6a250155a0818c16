#include "companions/command_line.h"
#include "editor/editor_start.h"
#include "editor/recovery_copy.h"
#include "services/drawing/drawing.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "show/font.h"

namespace msgshow {

// A recovered message, already in the document: the editor's art for a new or
// a changed message, its font, and the text entry editor on the line that was
// being edited. Its lines keep their own settings, as a loaded message's do.
void open_recovered_message(Program& program) {
  EditorState& editor = program.state.editor;
  const int line = editor.current_line;
  if (editor.editing_existing == 1) {
    // Painted here as the browser paints it behind a message it loads.
    set_graphics_mode(program.screen);
    clear_screen(program.screen);
    run_command_line(program.platform, program.screen, program.files, changed_message_art_command);
    editor.change_handover = 1;
  }
  begin_editing(program);
  with_disk_guard(program, [&] {
    load_font(program.files, program.state.document.master_font, program.state.font);
  });
  editor.change_handover = 0;
  editor.master_changed = {};
  editor.current_line = line;
  take_recovered_message(program);
  hand_over(start_editor);
}

}  // namespace msgshow
