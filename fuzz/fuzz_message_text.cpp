// The message text reader and writer: a text that composes gives a file whose
// text composes to the same bytes again, and a message file the reader takes
// gives a text that composes to the bytes the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/message_input.h"
#include "messages/message_file.h"
#include "messages/message_text.h"

namespace {

using namespace msgshow;

// The bytes the text composes to, or none when it has faults.
std::optional<std::string> composed_bytes(std::string_view text) {
  const ComposedMessage composed = message_from_text(text);
  if (!composed.faults.empty()) return std::nullopt;
  return encode_message_file(composed.document);
}

// The document's text composes to the bytes the writer makes of it.
void check_text_of(const Document& document, const std::string& bytes) {
  if (composed_bytes(message_as_text(document)) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> bytes = composed_bytes(input)) {
    Document document;
    decode_message_file(*bytes, document);
    check_text_of(document, *bytes);
  }

  if (const std::optional<Document> document = fuzz::decoded_message(data, size)) {
    const std::string written = encode_message_file(*document);
    // A file larger than the readers take is not a message they can read.
    if (written.size() <= largest_message_file_bytes) check_text_of(*document, written);
  }
  return 0;
}
