#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "messages/document.h"
#include "messages/message_file.h"
#include "messages/message_text_form.h"

namespace msgshow {

// The most bytes the text of any message can take, and a little more: the
// first line, the master line and 999 message lines with the widest settings,
// their bars and CR LF line ends; every byte of the largest message file as
// three bytes of UTF-8 (the most a code page 437 character takes), which holds
// the texts of all lines; and 64 KiB for blank lines and comments. A text
// longer than this cannot be a message, and is refused unread.
inline constexpr size_t largest_message_text_bytes =
    text_form::form_name.size() + 2 + text_form::font_label.size() + 2 +
    text_form::longest_number_digits + 2 + text_form::master_label.size() + 1 +
    text_form::widest_setting_words() + 2 +
    size_t{last_line_slot - first_line_slot + 1} * (text_form::widest_setting_words() + 4) +
    3 * largest_message_file_bytes + 64 * 1024;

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
// computed as the editor computes them; a UTF-8 byte order mark before the
// first line is skipped. Every fault found is listed; the
// document is only meant to be written when there are none.
ComposedMessage message_from_text(std::string_view text);

}  // namespace msgshow
