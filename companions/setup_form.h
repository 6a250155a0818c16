#pragma once

#include "services/drawing/screen.h"
#include "services/files/files.h"
#include "services/platform/platform.h"

namespace msgshow {

// The set-up program: a form in the graphics window that asks for the
// default master format, the font and the show password, starting from the
// values of an existing config32.dat. Enter writes config32.dat (readable by
// its owner only); Esc leaves without writing.
void run_setup_form(Platform& platform, Screen& screen, FileLayer& files);

}  // namespace msgshow
