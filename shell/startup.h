#pragma once

#include "shell/program.h"

namespace msgshow {

// The program's entry: title screen, key gate, then the main menu.
[[noreturn]] void run_startup(Program& program);

// Resets all state, reads the configuration, paints the menu and runs it.
[[noreturn]] void enter_main_menu(Program& program);

}  // namespace msgshow
