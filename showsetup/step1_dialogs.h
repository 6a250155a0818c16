#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// "Are you sure you want to delete NAME ?" with (Y)es or (N)o; true for yes.
// The screen under the dialog comes back either way.
bool confirm_deletion(Program& program, std::string_view listed_name);

// "You haven't selected any messages!"; the key that closes it is consumed.
void show_no_marks_dialog(Program& program);

}  // namespace msgshow
