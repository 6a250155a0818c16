#pragma once

#include <string_view>

#include "services/drawing/screen.h"
#include "services/files/files.h"
#include "services/platform/platform.h"

namespace msgshow {

// Starts a companion program's command line and returns when it has ended. The
// known programs (names matched case-insensitively) run in-process and draw
// into the same screen; any other program cannot be started (DiskError).
void run_command_line(Platform& platform, Screen& screen, FileLayer& files,
                      std::string_view command_line);

}  // namespace msgshow
