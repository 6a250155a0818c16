#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace msgshow {

inline constexpr uint8_t memory_image_marker = 253;
inline constexpr int memory_image_header_bytes = 7;
// The header and the most data bytes its 16-bit count can announce: all of a
// memory-image file that loading ever reads.
inline constexpr size_t largest_memory_image_bytes = memory_image_header_bytes + 0xFFFF;

// Copies the data of a memory-image file's bytes into the table from element 0
// on, two bytes per value, low byte first. Data beyond the table's end is
// dropped; values past the data keep their contents, and an odd last byte sets
// only the low byte of its value. Throws DiskError (naming `source`) when the
// marker is wrong or the bytes are fewer than the header says.
void decode_memory_image(std::string_view bytes, std::vector<int16_t>& table,
                         std::string_view source = "memory image");

// The bytes of a memory-image file holding `data`: the marker, segment and
// offset 0, the byte count, then the data. Throws std::length_error when the
// data has more bytes than the 16-bit count can hold.
std::string encode_memory_image(std::string_view data);

// The same for 16-bit values, each stored low byte first.
std::string encode_memory_image(std::span<const int16_t> values);

}  // namespace msgshow
