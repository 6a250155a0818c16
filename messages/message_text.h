#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messages/document.h"

namespace msgshow {

// The message as readable text: a first line naming the form and the font, the
// master format, then one line per message line with its settings in the words
// the editor shows and its text after "|"; PAUSE and CLEAR SCREEN lines as
// their own words. Texts are UTF-8 through code page 437. Values the words
// cannot say (those the editor never writes) follow as NAME=VALUE words, so that
// composing the text gives the document back field for field.
std::string message_as_text(const Document& document);

// Something wrong on one line of a message text.
struct TextFault {
  int line;  // counted from 1
  std::string what;
};

struct ComposedMessage {
  Document document;
  std::vector<TextFault> faults;  // empty when the text composed
};

// The document a message text stands for: settings left out take the master
// format, each text is placed by its justification and the derived fields are
// computed as the editor computes them. Every fault found is listed; the
// document is only meant to be written when there are none.
ComposedMessage message_from_text(std::string_view text);

}  // namespace msgshow
