#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// Deletes every file of a listed name, whatever the case of its letters, or
// none of them when one is read-only. When they cannot be deleted, a box says
// which file and why, ending "Press any key to return to " and
// `return_text`; any key closes it and puts the screen back. True when deleted.
bool delete_message_file(Program& program, std::string_view listed_name,
                         std::string_view return_text);

}  // namespace msgshow
