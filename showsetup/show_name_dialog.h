#pragma once

#include "shell/program.h"

namespace msgshow {

// F9 on the summary: the show saved under a name. The name dialog takes the
// name (as a message's: 1 to 8 characters, in capitals, asking before a show
// of that name is replaced) and NAME.SHW is written in the working folder
// with the bytes of the QuickShow. A save that fails shows the disk-error box
// and keeps the show and the summary; one that succeeds says so as F10 does.
void save_named_show(Program& program);

}  // namespace msgshow
