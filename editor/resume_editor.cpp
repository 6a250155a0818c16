#include "companions/command_line.h"
#include "editor/editor_start.h"
#include "services/drawing/drawing.h"
#include "shell/screens.h"

namespace msgshow {

void resume_editor(Program& program) {
  clear_screen(program.screen);
  if (program.state.show.show_running == 1) {
    program.platform.set_close_request(CloseRequest::ends_program);
    // A sign stopped in the dark before any show could be read has no show
    // to sum up (nor to save over the one on disk).
    const bool nothing_read =
        program.state.kiosk.kiosk_show && program.state.show.show_name_count < 1;
    hand_over(nothing_read ? &enter_main_menu : &enter_show_summary);
  }
  // Back to the editor with the message as it was: a close request must not
  // end the program on the way.
  program.platform.set_close_request(CloseRequest::ignored);
  const bool changing = program.state.editor.editing_existing == 1;
  run_command_line(program.platform, program.screen, program.files,
                   changing ? changed_message_art_command : new_message_art_command);
  hand_over(&start_editor);
}

}  // namespace msgshow
