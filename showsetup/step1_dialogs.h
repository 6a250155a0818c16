#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// The notice for a folder without messages; any key leads to the main menu.
[[noreturn]] void show_no_messages_notice(Program& program);

// "Are you sure you want to delete NAME ?" with (Y)es or (N)o; true for yes.
// The screen under the dialog comes back either way.
bool confirm_deletion(Program& program, std::string_view listed_name);

// Says which message file could not be deleted and why; any key closes it.
void show_deletion_failed(Program& program, std::string_view file_name, std::string_view reason);

// "You haven't selected any messages!"; the key that closes it is consumed.
void show_no_marks_dialog(Program& program);

}  // namespace msgshow
