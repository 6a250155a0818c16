#pragma once

#include "shell/program.h"

namespace msgshow {

// Step 1 from the main menu: paints the set-up art and lists the messages.
[[noreturn]] void start_show_selection(Program& program);

// Step 6, the summary, where every show comes back to.
[[noreturn]] void enter_show_summary(Program& program);

// F10 on Step 1: reads the show file and starts the show.
[[noreturn]] void start_quick_show(Program& program);

// Sets the show state and starts the show in state.show.
[[noreturn]] void start_show(Program& program);

}  // namespace msgshow
