#pragma once

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"

namespace msgshow {

// The row that tells the folder holds more messages than the list keeps:
// "Only the first 301 messages are listed." from `cell` when `more_exist`,
// otherwise the same cells blanked.
void draw_more_messages_notice(Screen& screen, Cell cell, bool more_exist);

}  // namespace msgshow
