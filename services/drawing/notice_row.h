#pragma once

#include <string_view>

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"

namespace msgshow {

// A notice on a row that no other text of its screen uses, so that nothing
// moves when it comes or goes: `text` from `cell` in `colour` on black when
// `shown`, otherwise the same cells blanked.
void draw_notice_row(Screen& screen, Cell cell, int colour, std::string_view text, bool shown);

}  // namespace msgshow
