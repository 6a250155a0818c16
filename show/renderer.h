#pragma once

#include "messages/document.h"
#include "shell/program.h"

namespace msgshow {

enum class SlotKind { top_line, bottom_line, clear_marker, pause_marker, text_line };

// How a slot of the message is drawn: the first of its settings that applies.
SlotKind slot_kind(const FormatRecord& format);

// Draws the message in the document full screen, stroke by stroke; in a show it
// returns after the last slot, in a preview it repeats until a key.
void draw_message(Program& program);

}  // namespace msgshow
