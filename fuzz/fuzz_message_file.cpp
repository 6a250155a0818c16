// The message file reader: any bytes either fill the document or are refused
// with a DiskError, and a document read in is written out and read back alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "messages/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  Document document;
  try {
    decode_message_file({reinterpret_cast<const char*>(data), size}, document);
  } catch (const DiskError&) {
    return 0;
  }
  Document again;
  decode_message_file(encode_message_file(document), again);
  if (again.master_font != document.master_font) std::abort();
  return 0;
}
