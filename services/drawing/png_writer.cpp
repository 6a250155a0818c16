/*
 * Encodes the framebuffer as a PNG in memory. The pixels are packed into rows of 320 bytes, libpng
 * gets a pointer to each row, and its output is appended to a string through a callback. A libpng
 * error comes back as false from write_png and becomes an exception once libpng's structures are
 * freed.
 */
#include "services/drawing/png_writer.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <stdexcept>
#include <vector>

#include "services/drawing/palette.h"

namespace msgshow {
namespace {

constexpr int bits_per_pixel = 4;
constexpr int row_bytes = screen_width / 2;
// Messages are large runs of one colour: a fast level packs them as well.
constexpr int compression_level = 3;

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the string that encode_png handed to png_set_write_fn.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// The string needs no flushing, but with a null function libpng would fall back on its own, which
// expects a FILE.
void no_flush(png_structp) {}

std::array<png_color, 16> png_palette() {
  std::array<png_color, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const uint32_t argb = standard_palette[i];
    // The casts keep the low byte of each shift and so drop the alpha: 0xFFAA5500 gives AA, 55,
    // 00.
    colours[i] = {static_cast<png_byte>(argb >> 16), static_cast<png_byte>(argb >> 8),
                  static_cast<png_byte>(argb)};
  }
  return colours;
}

// Two pixels a byte, the left one in the high nibble; values above 15 keep
// their low four bits, as the window shows them.
void pack_rows(ScreenPixels pixels, std::vector<png_byte>& packed) {
  packed.resize(static_cast<size_t>(row_bytes) * screen_height);
  // Colours 1 and 14 side by side become 0x1E. The even screen width makes each row start on a new
  // byte.
  for (size_t k = 0; k < packed.size(); ++k)
    packed[k] = static_cast<png_byte>(((pixels[2 * k] & 15) << 4) | (pixels[2 * k + 1] & 15));
}

// The libpng calls; false when libpng reported an error.
bool write_png(png_structp png, png_infop info, std::vector<png_bytep>& rows) {
  // On an error libpng jumps back here and setjmp returns nonzero. The jump runs no destructors,
  // so the vectors and the output string belong to the caller.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, screen_width, screen_height, bits_per_pixel, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const std::array<png_color, 16> colours = png_palette();
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_set_compression_level(png, compression_level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

std::string encode_png(const Screen& screen) {
  return encode_png(ScreenPixels(screen.pixels));
}

std::string encode_png(ScreenPixels pixels) {
  std::vector<png_byte> packed;
  pack_rows(pixels, packed);
  std::vector<png_bytep> rows(screen_height);
  // These pointers lead into `packed`, which must not be resized until the picture is written.
  for (int y = 0; y < screen_height; ++y) rows[y] = &packed[static_cast<size_t>(y) * row_bytes];

  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info) {
    png_set_write_fn(png, &out, append_bytes, no_flush);
    written = write_png(png, info, rows);
  }
  // Comes before the throw so that a failure frees the structures too; it accepts null pointers.
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("the PNG encoder failed");
  return out;
}

}  // namespace msgshow
