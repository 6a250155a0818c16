#pragma once

#include "shell/program.h"

namespace msgshow {

// The save dialog over the editor: the name entry, the replace question and the
// writing of the message file. Returns when it closes back to the editor's key
// loop; after a save with exit_after_save or browse_after_save set it hands
// over to the main menu or the change-message browser's listing, and after a
// failed save back to the editor through resume_editor.
void open_save_dialog(Program& program);

}  // namespace msgshow
