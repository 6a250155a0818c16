#include <algorithm>

#include "editor/editor_actions.h"
#include "messages/message_file.h"
#include "show/renderer.h"

namespace msgshow {

// The whole message as a show draws it, over and over until a key; the key
// goes through the password gate, which asks nothing outside a show and goes
// back to the editor through resume_editor.
EditorStep preview_whole_message(Program& program) {
  Document& document = program.state.document;
  document.message_last_index =
      static_cast<int16_t>(std::max(first_line_slot, last_used_slot(document)));
  draw_message(program);
  return EditorStep::go_to_line;  // the renderer returns only in a show
}

}  // namespace msgshow
