#pragma once

#include "shell/program.h"

namespace msgshow {

// Runs the interval between two messages with its effect; returns when the
// next message is due.
void run_interval(Program& program);

// One key and clock check of the interval: true when the next message is due.
bool interval_check(Program& program);

}  // namespace msgshow
