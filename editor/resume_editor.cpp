#include "services/drawing.h"
#include "shell/screens.h"

namespace msgshow {

void resume_editor(Program& program) {
  clear_screen(program.screen);
  program.platform.set_close_request(CloseRequest::ends_program);
  if (program.state.show.show_running == 1) hand_over(&enter_show_summary);
  // The return to the editor itself comes with the editor; until then a preview ends in the menu.
  hand_over(&enter_main_menu);
}

}  // namespace msgshow
