#pragma once

#include <string>

namespace msgshow {

struct Program;

// What a layer above the show (the kiosk) adds to it, at the show's two
// seams: between characters and between messages. A plain show has none of
// it: every hook does nothing, and the show ends and stops at a failure as
// its design says.
struct ShowHooks {
  // Nobody may be at the show: once over it starts again from its first
  // message instead of ending, and a message that cannot be read is skipped
  // instead of leading to the disk-error box.
  bool unattended = false;
  // At every key check of a drawing, a pause, an interval and a wait, after
  // the key has been seen to; may hand over.
  void (*between_characters)(Program&) = [](Program&) {};
  // At each message step, before the next message is chosen: false when no
  // message is to be shown because the screen is dark (the hook has then
  // waited a while in the dark and the step comes again); may hand over.
  bool (*between_messages)(Program&) = [](Program&) { return true; };
  // After each try to read the next message of a show that skips what it
  // cannot read: empty when the message was read, otherwise why not.
  void (*message_read)(Program&, const std::string& problem) = [](Program&, const std::string&) {};
  // After a message has been drawn, before the interval.
  void (*message_drawn)(Program&) = [](Program&) {};
};

}  // namespace msgshow
