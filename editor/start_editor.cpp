#include <algorithm>

#include "editor/editor_loop.h"
#include "editor/editor_screen.h"
#include "shell/screens.h"

namespace msgshow {

void start_editor(Program& program) {
  // Until the editor waits for a key, a close request is dropped.
  program.platform.set_close_request(CloseRequest::ignored);
  Document& document = program.state.document;
  if (document.line_text.size() != static_cast<size_t>(document_slots)) {
    document.line_text.resize(document_slots);
  }
  if (document.line_format.size() != static_cast<size_t>(document_slots)) {
    document.line_format.resize(document_slots);
  }
  int& current = program.state.editor.current_line;
  current = std::clamp(current, first_line_slot, last_line_slot);

  draw_editor_frame(program);
  run_editor(program, EditorStep::go_to_line);
}

}  // namespace msgshow
