#include "editor/editor_start.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "show/font.h"

namespace msgshow {

// A message the browser has loaded: its font, and the text entry editor at once.
// The loaded lines keep their own settings, so no master-format flag stays set.
void edit_loaded_message(Program& program) {
  begin_editing(program);
  with_disk_guard(program, [&] {
    load_font(program.files, program.state.document.master_font, program.state.font);
  });
  EditorState& editor = program.state.editor;
  editor.change_handover = 0;
  editor.master_changed = {};
  hand_over(start_editor);
}

}  // namespace msgshow
