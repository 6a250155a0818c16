#include "companions/command_line.h"
#include "editor/editor_start.h"
#include "services/drawing/drawing.h"
#include "shell/screens.h"

namespace msgshow {

void resume_editor(Program& program) {
  clear_screen(program.screen);
  // Back to the editor with the message as it was: a close request must not
  // end the program on the way.
  program.platform.set_close_request(CloseRequest::ignored);
  const bool changing = program.state.editor.editing_existing;
  run_command_line(program.platform, program.screen, program.files,
                   changing ? changed_message_art_command : new_message_art_command);
  hand_over(&start_editor);
}

}  // namespace msgshow
