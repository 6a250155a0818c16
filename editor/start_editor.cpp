#include "shell/screens.h"

namespace msgshow {

// The text entry editor is not built yet: it leads back to the main menu.
void start_editor(Program&) {
  hand_over(enter_main_menu);
}

}  // namespace msgshow
