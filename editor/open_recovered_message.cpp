#include "editor/editor_start.h"
#include "editor/recovery_copy.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "show/font.h"

namespace msgshow {

// A recovered message, already in the document: the editor's art for a new or
// a changed message (as the browser paints it behind a message it loads), its
// font, and the text entry editor on the line that was being edited. Its lines
// keep their own settings, as a loaded message's do.
void open_recovered_message(Program& program) {
  EditorState& editor = program.state.editor;
  const int line = editor.current_line;
  paint_editor_art(program);
  begin_editing(program);
  with_disk_guard(program, [&] {
    load_font(program.files, program.state.document.master_font, program.state.font);
  });
  editor.master_changed = {};
  editor.current_line = line;
  take_recovered_message(program);
  hand_over(start_editor);
}

}  // namespace msgshow
