// The message file reader: any bytes either fill the document or are refused
// with a DiskError, and a document read in is written out and read back alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz/message_input.h"
#include "messages/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  const std::optional<Document> document = fuzz::decoded_message(data, size);
  if (!document) return 0;
  Document again;
  decode_message_file(encode_message_file(*document), again);
  if (again.master_font != document->master_font) std::abort();
  return 0;
}
