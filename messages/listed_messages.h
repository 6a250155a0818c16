#pragma once

#include "messages/name_list.h"
#include "messages/no_messages_notice.h"
#include "services/drawing/geometry.h"
#include "shell/program.h"

namespace msgshow {

// The folder's messages as a list screen (Step 1, the browser) takes them:
// the names of collect_message_names, and the row at `more_messages_cell` that
// tells whether the folder holds more. A folder without any shows the notice
// instead and leads to the main menu.
CollectedNames list_messages(Program& program, const NoMessagesNotice& notice,
                             Cell more_messages_cell);

}  // namespace msgshow
