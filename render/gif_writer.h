#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "services/drawing/screen.h"

namespace msgshow {

using Pixels = std::array<uint8_t, screen_width * screen_height>;

// Where the bytes of a file go as they are made. It may throw DiskError.
using ByteSink = std::function<void(std::string_view)>;

// Writes a 640 by 480 animated GIF with the standard 16-colour palette, frame
// by frame, handing the bytes of each frame to the sink as soon as it is
// encoded: only the picture the frames so far leave is kept. Each frame after
// the first stores only the rectangle that changed, and in it the pixels that
// did not change are transparent (or their own colour, where that only
// lengthens a run of it).
class GifWriter {
 public:
  // `loop`: the animation starts again after its last frame; otherwise it
  // stops there.
  GifWriter(ByteSink sink, bool loop);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Adds a frame shown for `centiseconds` (longer than a GIF frame can say is
  // split into several frames).
  void add_frame(const Pixels& pixels, long long centiseconds);
  // Ends the file.
  void finish();

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace msgshow
