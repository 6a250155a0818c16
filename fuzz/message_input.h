#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "messages/message_file.h"

namespace msgshow::fuzz {

// The document the message file reader makes of any bytes, or none when it
// refuses them with a DiskError.
inline std::optional<Document> decoded_message(const uint8_t* data, size_t size) {
  Document document;
  try {
    decode_message_file({reinterpret_cast<const char*>(data), size}, document);
  } catch (const DiskError&) {
    return std::nullopt;
  }
  return document;
}

}  // namespace msgshow::fuzz
