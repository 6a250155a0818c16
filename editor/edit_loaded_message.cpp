#include "editor/editor_start.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "show/font.h"

namespace msgshow {

// A message the browser has loaded, on the browser's art: its font, and the
// text entry editor at once. The loaded lines keep their own settings, so no
// master-format flag stays set.
void edit_loaded_message(Program& program) {
  EditorState& editor = program.state.editor;
  editor.editing_existing = true;
  begin_editing(program);
  with_disk_guard(program, [&] {
    load_font(program.files, program.state.document.master_font, program.state.font);
  });
  editor.master_changed = {};
  hand_over(start_editor);
}

}  // namespace msgshow
