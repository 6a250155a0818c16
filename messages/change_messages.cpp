#include "shell/screens.h"

namespace msgshow {

// The change-message browser is not built yet: it leads back to the main menu.
void change_messages(Program&) {
  hand_over(enter_main_menu);
}

}  // namespace msgshow
