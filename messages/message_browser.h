#pragma once

// The pieces of the change-message browser that its listing, deletion and
// loading share.

#include <string>

#include "shell/program.h"

namespace msgshow {

// The highlighted name as listed, padded to 8 characters.
std::string highlighted_name(const BrowserState& browser);

// Fills the browser's area black and puts back the two rectangles saved at
// the listing, which gives back the screen under the browser's panel.
void restore_browser_backing(Program& program);

// Delete: asks, and on "Y" deletes the highlighted message's file and hands
// over to a fresh listing. Returns when the operator said no.
void delete_highlighted_message(Program& program);

// Enter: loads the highlighted message into the document and hands over to
// the editor.
[[noreturn]] void load_highlighted_message(Program& program);

}  // namespace msgshow
