#pragma once

#include "services/files/files.h"
#include "shell/program.h"

namespace msgshow {

// Shows why the program must stop (a file error no guard catches) in a box
// naming the file and the reason, and waits for a key or the window's close.
void show_fatal_error(Program& program, const DiskError& failure);

}  // namespace msgshow
