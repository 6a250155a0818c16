#include "shell/screens.h"

namespace msgshow {

// The editor for a message the browser has loaded is not built yet: it leads back to the main menu.
void edit_loaded_message(Program&) {
  hand_over(enter_main_menu);
}

}  // namespace msgshow
