/*
 * Copies rectangles between the framebuffer, one byte a pixel, and image arrays that keep four bit
 * planes a row inside a table of 16-bit values. Capturing and putting both see the table as bytes
 * through image_bytes and handle eight pixels at a time as a 64-bit word, going pixel by pixel
 * only at edges. SavedArea builds on the pair: it captures when constructed and can put the
 * picture back later, and open_dialog_box makes one before it draws over the area.
 */
#include "services/drawing/image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "services/drawing/drawing.h"

namespace msgshow {
namespace {

static_assert(std::endian::native == std::endian::little,
              "eight pixels are handled as one 64-bit word, leftmost in the lowest byte");

constexpr int header_bytes = 4;  // width and height
constexpr int planes = 4;

// An image array is a byte sequence laid over 16-bit values, low byte first,
// from a given element of the table on; on this machine that is simply the
// table's memory from that element. The span ends with the table.
std::span<uint8_t> image_bytes(std::vector<int16_t>& table, int first_element) {
  // An element outside the table gives an empty span, which capture_image answers by writing
  // nothing and put_image by drawing nothing.
  if (first_element < 0 || static_cast<size_t>(first_element) >= table.size()) return {};
  return {reinterpret_cast<uint8_t*>(table.data() + first_element),
          (table.size() - first_element) * 2};
}
std::span<const uint8_t> image_bytes(const std::vector<int16_t>& table, int first_element) {
  if (first_element < 0 || static_cast<size_t>(first_element) >= table.size()) return {};
  return {reinterpret_cast<const uint8_t*>(table.data() + first_element),
          (table.size() - first_element) * 2};
}

int bytes_per_plane_row(int width) {
  // Rounds up, so a width of 9 takes 2 bytes, the second with 7 unused bits.
  return (width + 7) / 8;
}

// For every plane byte, its 8 bits spread to the low bit of 8 bytes, bit 7
// (the leftmost pixel) in the lowest byte.
constexpr std::array<uint64_t, 256> make_bit_spread() {
  std::array<uint64_t, 256> spread{};
  // For example 0x80 becomes 1 and 0x01 becomes 1 << 56, so leftmost stays first in memory.
  for (int bits = 0; bits < 256; ++bits)
    for (int k = 0; k < 8; ++k)
      if (bits & (0x80 >> k)) spread[bits] |= uint64_t{1} << (8 * k);
  return spread;
}
constexpr auto bit_spread = make_bit_spread();

// The inverse: gathers the low bits of 8 bytes into one plane byte, the lowest
// byte into bit 7.
uint8_t gather_bits(uint64_t low_bits) {
  // The factor has bits 0, 9, 18 up to 63, so byte j of the input lands on bit 63 - j of the
  // product and the shift brings it to bit 7 - j. No two partial products meet on one bit, so
  // nothing carries, provided each input byte is 0 or 1.
  return static_cast<uint8_t>((low_bits * 0x8040201008040201ULL) >> 56);
}
constexpr uint64_t low_bit_of_each_byte = 0x0101010101010101ULL;

// Works on eight pixels at once or on a single one in the lowest byte. Inverting flips just the
// four colour bits of each byte: colour 1 becomes 14.
uint64_t apply_mode(uint64_t stored, uint64_t present, PutMode mode) {
  switch (mode) {
    case PutMode::as_stored:
      return stored;
    case PutMode::inverted:
      return stored ^ 0x0F0F0F0F0F0F0F0FULL;
    case PutMode::exclusive_or:
      return present ^ stored;
  }
  return stored;
}

}  // namespace

int image_values(int width, int height) {
  // A 10 by 3 image has 2 bytes per plane row, so 2 + 3 * 2 * 2 = 14 values: 4 header bytes and 3
  // rows of 4 planes of 2 bytes. Negative sizes count as 0 and leave the two header values.
  return 2 + std::max(height, 0) * 2 * bytes_per_plane_row(std::max(width, 0));
}

void capture_image(const Screen& screen, Rect area, std::vector<int16_t>& table,
                   int first_element) {
  const auto [x1, y1, x2, y2] = ordered(area);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  const int row_bytes = bytes_per_plane_row(width);
  const std::span<uint8_t> out = image_bytes(table, first_element);
  const uint8_t header[header_bytes] = {
      static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
      static_cast<uint8_t>(height >> 8)};
  // A table with fewer than four bytes left gets only the part of the header that fits.
  std::copy_n(header, std::min<size_t>(header_bytes, out.size()), out.begin());

  size_t offset = header_bytes;
  // Rows off the screen are still written, as zeros, so that later rows keep their place in the
  // array.
  for (int y = y1; y <= y2; ++y, offset += planes * row_bytes) {
    if (offset >= out.size()) break;  // the table has ended
    const size_t room = out.size() - offset;
    const bool row_on_screen = y >= 0 && y < screen_height;
    for (int i = 0; i < row_bytes; ++i) {
      // Eight pixels, leftmost in the lowest byte; bits past the right edge,
      // and pixels off the screen, are 0.
      uint64_t word = 0;
      const int x = x1 + 8 * i;
      // Eight neighbouring pixels can be copied in one go only when all lie on the screen and
      // inside the area; otherwise pixels right of the area would get into the padding bits.
      if (row_on_screen && x >= 0 && x + 7 < screen_width && x + 7 <= x2) {
        std::memcpy(&word, screen.pixels.data() + static_cast<size_t>(y) * screen_width + x,
                    sizeof word);
      } else if (row_on_screen) {
        for (int k = 0; k < 8; ++k)
          if (x + k <= x2 && x + k >= 0 && x + k < screen_width)
            word |= uint64_t{screen.pixel(x + k, y)} << (8 * k);
      }
      // Plane p takes bit p of every pixel, so colour 5 sets its bit in planes 0 and 2. A row
      // holds its planes one after another.
      for (int p = 0; p < planes; ++p) {
        const size_t at = static_cast<size_t>(p) * row_bytes + i;
        // Checked for each byte, because a table may end in the middle of a row; what fits of that
        // row is kept.
        if (at < room) out[offset + at] = gather_bits((word >> p) & low_bit_of_each_byte);
      }
    }
  }
}

void put_image(Screen& screen, int x, int y, const std::vector<int16_t>& table, int first_element,
               PutMode mode) {
  const std::span<const uint8_t> in = image_bytes(table, first_element);
  // The size is read from the first four bytes, so they must all be there.
  if (in.size() < header_bytes) return;
  const int width = in[0] | in[1] << 8;
  const int height = in[2] | in[3] << 8;
  if (width > 32767 || height > 32767) return;  // negative in the 16-bit table: no image
  const int row_bytes = bytes_per_plane_row(width);
  ++screen.changes;
  if (width > 0 && height > 0) {
    screen.changed.mark(box_near_picture(x, y, static_cast<long long>(x) + width - 1,
                                         static_cast<long long>(y) + height - 1));
  }

  for (int row = 0; row < height; ++row) {
    const size_t offset = header_bytes + static_cast<size_t>(row) * planes * row_bytes;
    // Unlike capturing, which keeps part of a row, drawing leaves out a row that is not complete
    // in the table.
    if (offset + planes * row_bytes > in.size()) return;  // the table has ended
    // The wider type keeps a position near the limits of int from overflowing when the row or
    // column is added.
    const long long py = static_cast<long long>(y) + row;
    if (py < 0 || py >= screen_height) continue;
    const uint8_t* plane_row = in.data() + offset;
    uint8_t* line = &screen.pixel(0, static_cast<int>(py));
    for (int i = 0; i < row_bytes; ++i) {
      const long long px = static_cast<long long>(x) + 8 * i;
      // Bytes run from left to right: past the right edge none can follow that shows, while left
      // of the screen a later one still may.
      if (px >= screen_width) break;
      if (px + 7 < 0) continue;
      // Shifting each plane's spread bits by its number rebuilds the colours: bits in planes 0 and
      // 2 give 1 + 4 = 5.
      const uint64_t stored = bit_spread[plane_row[i]] | bit_spread[plane_row[row_bytes + i]] << 1 |
                              bit_spread[plane_row[2 * row_bytes + i]] << 2 |
                              bit_spread[plane_row[3 * row_bytes + i]] << 3;
      // With a width of 10 the second byte has a count of 2, and its six padding bits must not
      // reach the screen.
      const int count = std::min(8, width - 8 * i);  // pixels of this byte inside the image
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
        // Inverting sets bits in all eight bytes of the word; the narrowing and the mask keep this
        // one pixel's four.
        const uint64_t pixel = apply_mode((stored >> (8 * k)) & 0x0F, line[qx], mode);
        line[qx] = static_cast<uint8_t>(pixel & 0x0F);
      }
    }
  }
}

// The image is sized from area_, so area_ must stay declared before image_. Only a pointer to the
// screen is kept, so the screen must outlive this object.
SavedArea::SavedArea(Screen& screen, Rect area)
    : screen_(&screen),
      area_(ordered(area)),
      image_(static_cast<size_t>(image_values(area_.x2 - area_.x1 + 1, area_.y2 - area_.y1 + 1))) {
  capture_image(screen, area_, image_, 0);
}

void SavedArea::restore() {
  // Exclusive-or gives back the stored colour only over 0, as in 0 ^ 5 = 5; without the fill, what
  // is left of the dialog would mix into the picture.
  fill_box(*screen_, area_, colours::black);
  put_image(*screen_, area_.x1, area_.y1, image_, 0, PutMode::exclusive_or);
}

SavedArea open_dialog_box(Screen& screen, Rect area, Rect frame, int frame_colour) {
  // Must come before the fill, or the black box would be saved instead. Only `area` is saved, so
  // any part of a frame outside it stays after restore().
  SavedArea saved(screen, area);
  fill_box(screen, area, colours::black);
  draw_box(screen, frame, frame_colour);
  return saved;
}

}  // namespace msgshow
