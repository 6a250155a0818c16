/*
 * Turns encoded pictures back into arrays of palette numbers so that tests can compare them pixel
 * by pixel. Both decoders use palette_index to tie file colours to the standard palette, and throw
 * when the library cannot read the data. EXPECT_PICTURE compares two such arrays and names the
 * first pixel that differs.
 */
#pragma once

// Reading rendered pictures back: a PNG into colour numbers, and a GIF played
// frame by frame as a viewer sees it (each frame painted over what the frames
// before left, its transparent pixels letting them show).

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "render/gif_writer.h"
#include "services/drawing/palette.h"

namespace msgshow::picture_test {

// Compares the low 24 bits, ignoring the top byte of a palette entry. An unknown colour gives -1,
// which decode_png stores as 255, a value that matches none of the 16 colours.
inline int palette_index(uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  for (size_t i = 0; i < standard_palette.size(); ++i)
    if ((standard_palette[i] & 0xFFFFFF) == rgb) return static_cast<int>(i);
  return -1;
}

inline Pixels decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error("not a PNG");
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  // Must be set between the two read calls: PNG_IMAGE_SIZE computes the buffer from it, three
  // bytes for each pixel here, and the second call converts to it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    throw std::runtime_error("a damaged PNG");
  Pixels pixels{};
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>(palette_index(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]));
  return pixels;
}

struct Frame {
  Pixels pixels{};  // the whole picture while the frame shows
  double start = 0;
  double seconds = 0;
  long opaque = 0;  // pixels the frame itself paints
};

struct Gif {
  std::vector<Frame> frames;
  bool loops = false;
};

// giflib calls this for its input. UserData holds the string and the offset reached so far; a
// request past the end gets just the bytes left, and the short count tells giflib that the data
// has run out.
inline int read_from_string(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<std::pair<const std::string*, size_t>*>(gif->UserData);
  const size_t n =
      std::min<size_t>(static_cast<size_t>(length), source->first->size() - source->second);
  std::memcpy(out, source->first->data() + source->second, n);
  source->second += n;
  return static_cast<int>(n);
}

// Plays the GIF: each frame's rectangle painted over what the frames before left.
inline Gif decode_gif(const std::string& bytes) {
  std::pair<const std::string*, size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read_from_string, &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) throw std::runtime_error("not a GIF");
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);
  EXPECT_EQ(gif->SColorMap->ColorCount, 16);
  // The file's colour table must have the palette's own order, because the raster values below are
  // used directly as colour numbers.
  for (int i = 0; i < 16; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    EXPECT_EQ(palette_index(c.Red, c.Green, c.Blue), i);
  }
  Gif result;
  // Kept from frame to frame, so pixels that a frame leaves out or marks transparent keep their
  // earlier colour.
  Pixels canvas{};
  double time = 0;
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    for (int e = 0; e < image.ExtensionBlockCount; ++e)
      if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) result.loops = true;
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, f, &control);
    const GifImageDesc& d = image.ImageDesc;
    long opaque = 0;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int colour = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
        if (colour == control.TransparentColor) continue;
        // The frame's own coordinates are moved by its corner: with Left 5 and Top 10, its pixel
        // (3, 2) lands at (8, 12) on the canvas.
        canvas[static_cast<size_t>(d.Top + y) * screen_width + d.Left + x] =
            static_cast<uint8_t>(colour);
        ++opaque;
      }
    // GIF delays are in hundredths of a second, so 25 means 0.25 seconds.
    const double seconds = control.DelayTime / 100.0;
    // The canvas is copied into the frame, so later painting does not change it. The start is the
    // sum of the delays before it, which is why time moves on afterwards.
    result.frames.push_back({canvas, time, seconds, opaque});
    time += seconds;
  }
  DGifCloseFile(gif, &error);
  return result;
}

// Where two pictures first differ, for a readable failure.
inline std::string first_difference(const Pixels& got, const Pixels& want) {
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i])
      return "first difference at (" + std::to_string(i % screen_width) + ", " +
             std::to_string(i / screen_width) + "): " + std::to_string(got[i]) + " instead of " +
             std::to_string(want[i]);
  return "same";
}

// On a failure both arguments are evaluated a second time for the message, so pass variables, not
// calls with side effects. The full namespace path lets the macro work from other namespaces.
#define EXPECT_PICTURE(got, want) \
  EXPECT_TRUE((got) == (want)) << ::msgshow::picture_test::first_difference(got, want)

}  // namespace msgshow::picture_test
