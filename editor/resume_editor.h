#pragma once

#include "shell/program.h"

namespace msgshow {

// Where a show and an editor preview end: clears the screen, then goes to the
// show summary when a show was running, otherwise back to the editor.
[[noreturn]] void resume_editor(Program& program);

}  // namespace msgshow
