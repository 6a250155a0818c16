#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "services/screen.h"

namespace msgshow {

using Pixels = std::array<uint8_t, screen_width * screen_height>;

// Writes a 640 by 480 animated GIF with the standard 16-colour palette, frame
// by frame. Each frame after the first stores only the rectangle that changed.
class GifWriter {
 public:
  // `loop`: the animation starts again after its last frame; otherwise it
  // stops there.
  explicit GifWriter(bool loop);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Adds a frame shown for `centiseconds` (longer than a GIF frame can say is
  // split into several frames).
  void add_frame(const Pixels& pixels, long long centiseconds);
  // Ends the file and returns its bytes.
  std::string finish();

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace msgshow
