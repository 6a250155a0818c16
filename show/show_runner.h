#pragma once

#include "shell/program.h"

namespace msgshow {

// Runs the show set up in state.show until it ends or is stopped.
[[noreturn]] void run_show(Program& program);

}  // namespace msgshow
