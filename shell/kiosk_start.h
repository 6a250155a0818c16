#pragma once

#include "shell/program.h"

namespace msgshow {

// The --quickshow start: straight into the saved show of the working folder,
// without the title and the main menu, as a kiosk show that follows its show
// file. A show that cannot run ends the program through a DiskError (one line
// on stderr, exit status 1).
[[noreturn]] void start_kiosk_show(Program& program);

}  // namespace msgshow
