/*
 * Collects the folder's message names for a list screen, turning to the notice when there are
 * none, and passes the more-messages row either answer.
 */
#include "messages/listed_messages.h"

#include "messages/more_messages_notice.h"

namespace msgshow {

CollectedNames list_messages(Program& program, const NoMessagesNotice& notice,
                             Cell more_messages_cell) {
  CollectedNames collected = collect_message_names(program.files);
  if (collected.names.empty()) show_no_messages_notice(program, notice);
  draw_more_messages_notice(program.screen, more_messages_cell, collected.more_exist);
  return collected;
}

}  // namespace msgshow
