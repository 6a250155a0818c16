/*
 * Reads and writes memory-image files: a marker byte, four bytes that decoding passes over, a
 * 16-bit byte count, then the data. Decoding makes both checks before it touches the table, so a
 * file that is refused leaves the table as it was.
 */
#include "services/drawing/memory_image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "services/files/files.h"

namespace msgshow {

void decode_memory_image(std::string_view bytes, std::vector<int16_t>& table,
                         std::string_view source) {
  // Where char is signed, the marker 253 would read as a negative number without this cast.
  auto byte_at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  if (bytes.size() < memory_image_header_bytes || byte_at(0) != memory_image_marker)
    throw DiskError{std::string(source) + " is not a memory-image file"};
  const size_t length = byte_at(5) | (byte_at(6) << 8);
  // The size check above keeps this subtraction from wrapping below zero. Bytes after the
  // announced length are ignored.
  if (bytes.size() - memory_image_header_bytes < length)
    throw DiskError{std::string(source) + " is shorter than its header says"};

  const size_t count = std::min(length, table.size() * 2);
  for (size_t i = 0; i < count; ++i) {
    auto value = static_cast<uint16_t>(table[i / 2]);
    const uint16_t byte = byte_at(memory_image_header_bytes + i);
    // Even bytes replace the low half and odd bytes the high half: 0x34 then 0x12 give 0x1234.
    value = (i % 2 == 0) ? (value & 0xFF00) | byte : (value & 0x00FF) | (byte << 8);
    table[i / 2] = static_cast<int16_t>(value);
  }
}

std::string encode_memory_image(std::string_view data) {
  if (data.size() > 0xFFFF) throw std::length_error("too much data for a memory-image file");
  std::string bytes;
  bytes.reserve(memory_image_header_bytes + data.size());
  bytes += static_cast<char>(memory_image_marker);
  bytes.append(4, '\0');  // segment and offset, unused when loading
  bytes += static_cast<char>(data.size() & 0xFF);
  bytes += static_cast<char>(data.size() >> 8);
  return bytes.append(data);
}

std::string encode_memory_image(std::span<const int16_t> values) {
  std::string data;
  data.reserve(values.size() * 2);
  for (int16_t v : values) {
    const auto u = static_cast<uint16_t>(v);
    data += static_cast<char>(u & 0xFF);
    data += static_cast<char>(u >> 8);
  }
  // The limit on bytes applies here too, so at most 32767 values fit.
  return encode_memory_image(data);
}

}  // namespace msgshow
