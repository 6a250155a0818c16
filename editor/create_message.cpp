#include "shell/screens.h"

namespace msgshow {

// The message editor for a new message is not built yet: it leads back to the main menu.
void create_message(Program&) {
  hand_over(enter_main_menu);
}

}  // namespace msgshow
