#pragma once

#include <optional>
#include <string>

#include "shell/program.h"

namespace msgshow {

// Draws the current line in the message font in the preview area, as the show
// will draw it, from its stored layout (lay_out_current_line). The keyboard is
// polled around the underline and after every character: a key found there
// ends the drawing at once and is given back; nothing when the drawing
// finished.
std::optional<std::string> draw_line_preview(Program& program);

}  // namespace msgshow
