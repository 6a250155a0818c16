#pragma once

#include "shell/program.h"

namespace msgshow {

// Where the save dialog leads after a save: back into the editor's key loop
// (Shift+F9), to the change-message browser's listing (the question of
// Shift+F5) or to the main menu (the question of Esc).
enum class AfterSave { editor, browser, main_menu };

// The save dialog over the editor: the name entry, the replace question and the
// writing of the message file. Returns when it closes back to the editor's key
// loop, as it always does on Esc; after a save it leads on as `after_save`
// says, and after a failed save back to the editor through resume_editor.
void open_save_dialog(Program& program, AfterSave after_save);

}  // namespace msgshow
