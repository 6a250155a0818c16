// The recovery copy's form: what the editor writes comes back whole, and a
// copy that is not whole is refused, never read in part.

#include "messages/recovery_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/message_file.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

// Three lines, the middle one empty, the last centred with its pads.
std::string message_bytes() {
  // The fourteen pad characters are part of the stored text, so the round trip also shows that
  // they are neither trimmed nor turned into blanks.
  Line centred{.text = std::string(14, pad_character) + "HI", .justify = 2};
  return MessageBuilder(1, 14, 3)
      .line({.text = "FIRST", .underline = 1})
      .line({.text = ""})
      .line(centred)
      .pause(12)
      .file_bytes();
}

TEST(RecoveryFile, WhatIsWrittenComesBackWhole) {
  const struct {
    std::string name;
    int existing;
    int line;
  } cases[] = {{"DEMO", 1, 12}, {"", 0, 7}, {"A-B_!@#&", 0, 1005}};
  const std::string message = message_bytes();
  Document expected;
  // The expected document is decoded straight from the message bytes, without the recovery code,
  // so the comparison shows what the recovery form adds or loses.
  decode_message_file(message, expected);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecoveredMessage copy =
        decode_recovery_file(encode_recovery_file(c.name, c.existing, c.line, message));
    EXPECT_EQ(copy.message_name, c.name);
    EXPECT_EQ(copy.editing_existing, c.existing);
    EXPECT_EQ(copy.current_line, c.line);
    EXPECT_EQ(copy.document.line_text, expected.line_text);
    EXPECT_EQ(copy.document.line_format, expected.line_format);
    EXPECT_EQ(copy.document.master_font, 3);
    // Encoding the document again must give the same bytes, which also covers the parts not
    // compared one by one above.
    EXPECT_EQ(encode_message_file(copy.document), message);
  }
}

TEST(RecoveryFile, ACopyThatIsNotWholeIsRefused) {
  const std::string message = message_bytes();
  const std::string good = encode_recovery_file("DEMO", 1, 9, message);
  // The message is stored unchanged at the end of the copy, so the difference in size is the
  // header's length and header + n addresses byte n of the message.
  const size_t header = good.size() - message.size();
  // Changes one byte and keeps the length, so the stored size still agrees and the refusal has to
  // come from a check of the content.
  auto with = [&](size_t at, char c) {
    std::string bytes = good;
    bytes[at] = c;
    return bytes;
  };
  // Replaces the first match, which lies in the header because the header comes first. The text
  // must be present: otherwise find gives npos and replace throws std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, header / 2)},
      {"cut in the message", good.substr(0, header + message.size() / 2)},
      {"its last byte lost", good.substr(0, good.size() - 1)},
      {"a byte more", good + "\r\n"},
      {"a text byte changed", with(header + message.find("FIRST"), 'G')},
      {"a setting changed", with(header + message.find("\r\n", message.find("FIRST")) + 3, '9')},
      {"another form", replaced("msgshow recovery copy", "msgshow recovery copz")},
      {"a name with a blank", replaced("name DEMO", "name DE MO")},
      {"a name too long", replaced("name DEMO", "name DEMOLITION")},
      {"a name with a path", replaced("name DEMO", "name ../A")},
      {"from nowhere", replaced("existing 1", "existing 2")},
      {"above line 999", replaced("line 9", "line 1006")},
      {"above line 1", replaced("line 9", "line 6")},
      {"no line", replaced("line 9", "line")},
      {"another size", replaced("message " + std::to_string(message.size()),
                                "message " + std::to_string(message.size() + 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The exception type matters: callers get the same DiskError for a short copy, a changed byte
    // or a header value out of range.
    EXPECT_THROW(decode_recovery_file(c.bytes), DiskError);
  }
}

}  // namespace
}  // namespace msgshow
