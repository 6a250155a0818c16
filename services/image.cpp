/*
 * Converts between screen pixels, one colour per byte, and a planar image format of one bit per
 * pixel in each of four planes, held in a table of 16-bit values. Capturing writes a width and
 * height header and then the rows; putting reads them back, clipped to the screen and combined by
 * a PutMode. SavedArea pairs the two, so that a dialog box can cover part of the screen and later
 * give it back.
 */
#include "services/image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "services/drawing.h"

namespace msgshow {
namespace {

static_assert(std::endian::native == std::endian::little,
              "eight pixels are handled as one 64-bit word, leftmost in the lowest byte");

constexpr int header_bytes = 4;  // width and height
constexpr int planes = 4;

// An image array is a byte sequence laid over 16-bit values, low byte first,
// starting at a given element of the table. These read and write its bytes and
// refuse anything outside the table.
class ImageBytes {
 public:
  ImageBytes(size_t table_size, int first_element)
      : first_(first_element), table_size_(static_cast<long long>(table_size)) {}

  // Bytes of the array that lie inside the table.
  long long available() const { return first_ < 0 ? 0 : std::max(0LL, (table_size_ - first_) * 2); }

  // Unlike holds, this looks at the upper end only, so a capture that starts before the table's
  // first element skips the bytes that fall outside and carries on.
  bool past_end(long long offset) const { return first_ + offset / 2 >= table_size_; }
  bool holds(long long offset) const {
    const long long element = first_ + offset / 2;
    return offset >= 0 && element >= 0 && element < table_size_;
  }
  static uint8_t get(const std::vector<int16_t>& table, long long element, bool high) {
    const auto value = static_cast<uint16_t>(table[static_cast<size_t>(element)]);
    return static_cast<uint8_t>(high ? value >> 8 : value);
  }
  // Has no bounds check of its own: callers compare against available() first.
  uint8_t read(const std::vector<int16_t>& table, long long offset) const {
    return get(table, first_ + offset / 2, offset % 2);
  }
  void write(std::vector<int16_t>& table, long long offset, uint8_t byte) const {
    if (!holds(offset)) return;
    auto& slot = table[static_cast<size_t>(first_ + offset / 2)];
    auto value = static_cast<uint16_t>(slot);
    // Replaces one half of the element and keeps the other, since two neighbouring bytes share it.
    value = (offset % 2) ? (value & 0x00FF) | (byte << 8) : (value & 0xFF00) | byte;
    slot = static_cast<int16_t>(value);
  }

 private:
  long long first_;
  long long table_size_;
};

// Rounds up to whole bytes: a width of 9 takes 2.
int bytes_per_plane_row(int width) {
  return (width + 7) / 8;
}

// For every plane byte, its 8 bits spread to the low bit of 8 bytes, bit 7
// (the leftmost pixel) in the lowest byte.
constexpr std::array<uint64_t, 256> make_bit_spread() {
  std::array<uint64_t, 256> spread{};
  for (int bits = 0; bits < 256; ++bits)
    for (int k = 0; k < 8; ++k)
      if (bits & (0x80 >> k)) spread[bits] |= uint64_t{1} << (8 * k);
  return spread;
}
constexpr auto bit_spread = make_bit_spread();

uint64_t apply_mode(uint64_t stored, uint64_t present, PutMode mode) {
  switch (mode) {
    case PutMode::as_stored:
      return stored;
    case PutMode::inverted:
      // Flips the four colour bits of each byte, so colour 5 becomes 10 and the upper half stays
      // as it was.
      return stored ^ 0x0F0F0F0F0F0F0F0FULL;
    case PutMode::exclusive_or:
      return present ^ stored;
  }
  return stored;
}

}  // namespace

// Two elements of header, then four planes per row at two bytes to an element. A 9 by 3 image
// takes 2 + 3 * 2 * 2 = 14.
int image_values(int width, int height) {
  return 2 + std::max(height, 0) * 2 * bytes_per_plane_row(std::max(width, 0));
}

void capture_image(const Screen& screen, Rect area, std::vector<int16_t>& table,
                   int first_element) {
  const int x1 = std::min(area.x1, area.x2), x2 = std::max(area.x1, area.x2);
  const int y1 = std::min(area.y1, area.y2), y2 = std::max(area.y1, area.y2);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  const int row_bytes = bytes_per_plane_row(width);
  const ImageBytes out(table.size(), first_element);
  const auto put_value = [&](long long offset, int value) {
    out.write(table, offset, static_cast<uint8_t>(value));
    out.write(table, offset + 1, static_cast<uint8_t>(value >> 8));
  };
  put_value(0, width);
  put_value(2, height);

  long long offset = header_bytes;
  for (int y = y1; y <= y2; ++y, offset += planes * row_bytes) {
    // Ends the loop early; writes beyond the table would be dropped anyway.
    if (out.past_end(offset)) break;  // the table has ended
    const bool row_on_screen = y >= 0 && y < screen_height;
    for (int i = 0; i < row_bytes; ++i) {
      std::array<uint8_t, planes> plane{};
      for (int k = 0; k < 8; ++k) {
        const int x = x1 + 8 * i + k;
        // Bits past the right edge, and pixels off the screen, are 0.
        const int colour =
            (x <= x2 && row_on_screen && x >= 0 && x < screen_width) ? screen.pixel(x, y) : 0;
        // Shifting left once per pixel leaves the first of the eight in bit 7, the order that
        // put_image expects.
        for (int p = 0; p < planes; ++p)
          plane[p] = static_cast<uint8_t>(plane[p] << 1 | ((colour >> p) & 1));
      }
      for (int p = 0; p < planes; ++p) out.write(table, offset + p * row_bytes + i, plane[p]);
    }
  }
}

void put_image(Screen& screen, int x, int y, const std::vector<int16_t>& table, int first_element,
               PutMode mode) {
  const ImageBytes in(table.size(), first_element);
  // The header has to lie inside the table before it is read.
  if (in.available() < header_bytes) return;
  const int width = static_cast<uint16_t>(in.read(table, 0) | in.read(table, 1) << 8);
  const int height = static_cast<uint16_t>(in.read(table, 2) | in.read(table, 3) << 8);
  if (width > 32767 || height > 32767) return;  // negative in the 16-bit table: no image
  const int row_bytes = bytes_per_plane_row(width);
  const long long available = in.available();
  ++screen.changes;

  for (int row = 0; row < height; ++row) {
    const long long offset = header_bytes + static_cast<long long>(row) * planes * row_bytes;
    // A row is drawn only if all four of its planes fit, which also keeps the reads below in
    // bounds.
    if (offset + planes * row_bytes > available) return;  // the table has ended
    const long long py = static_cast<long long>(y) + row;
    if (py < 0 || py >= screen_height) continue;
    for (int i = 0; i < row_bytes; ++i) {
      const long long px = static_cast<long long>(x) + 8 * i;
      if (px >= screen_width) break;
      // Skips a byte wholly left of the screen; one that straddles the edge is clipped pixel by
      // pixel below.
      if (px + 7 < 0) continue;
      uint64_t stored = 0;
      // Plane p supplies bit p of each colour: 0x80 in planes 0 and 2 alone makes the leftmost
      // pixel 5 and the other seven 0.
      for (int p = 0; p < planes; ++p)
        stored |= bit_spread[in.read(table, offset + p * row_bytes + i)] << p;
      const int count = std::min(8, width - 8 * i);  // pixels of this byte inside the image
      uint8_t* line = &screen.pixel(0, static_cast<int>(py));
      // Eight pixels inside both the image and the screen are combined as one word; memcpy makes
      // this work at any alignment of line + px.
      if (count == 8 && px >= 0 && px + 7 < screen_width) {
        uint64_t present;
        std::memcpy(&present, line + px, sizeof present);
        const uint64_t result = apply_mode(stored, present, mode);
        std::memcpy(line + px, &result, sizeof result);
        continue;
      }
      for (int k = 0; k < count; ++k) {
        const long long qx = px + k;
        if (qx < 0 || qx >= screen_width) continue;
        const uint64_t pixel = apply_mode((stored >> (8 * k)) & 0x0F, line[qx], mode);
        line[qx] = static_cast<uint8_t>(pixel & 0x0F);
      }
    }
  }
}

// The image is sized from area_, so the class must declare area_ before image_. The screen is kept
// by pointer and must outlive this object.
SavedArea::SavedArea(Screen& screen, Rect area)
    : screen_(&screen),
      area_{std::min(area.x1, area.x2), std::min(area.y1, area.y2), std::max(area.x1, area.x2),
            std::max(area.y1, area.y2)},
      image_(static_cast<size_t>(image_values(area_.x2 - area_.x1 + 1, area_.y2 - area_.y1 + 1))) {
  capture_image(screen, area_, image_, 0);
}

void SavedArea::restore() {
  // Clearing to 0 first makes the exclusive-or give back exactly the stored colours, since 0 ^ c
  // is c.
  fill_box(*screen_, area_, 0);
  put_image(*screen_, area_.x1, area_.y1, image_, 0, PutMode::exclusive_or);
}

// The area is captured before it is cleared, or the blank box would be saved instead. Only `area`
// is saved, so a frame reaching outside it is not undone by restore().
SavedArea open_dialog_box(Screen& screen, Rect area, Rect frame, int frame_colour) {
  SavedArea saved(screen, area);
  fill_box(screen, area, 0);
  draw_box(screen, frame, frame_colour);
  return saved;
}

}  // namespace msgshow
