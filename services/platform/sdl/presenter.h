#pragma once

#include <cstdint>
#include <string>

#include "services/drawing/changed_area.h"

namespace msgshow::sdl {

// A picture of colour numbers 0 to 15, one byte a pixel, `width` a row: the
// framebuffer, or the text screen's picture.
struct ColourPicture {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// One way of bringing the window's pixels up to date with the picture, turned
// and scaled into the largest 4:3 rectangle the window holds (picture_rect),
// with black bars beside it.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows `picture`, which differs from the one shown last only inside
  // `changed`; `whole` draws every pixel and the bars again (after a resize,
  // an uncovering, a new picture size). False when this way of presenting no
  // longer works for the window, which then needs another.
  virtual bool show(const ColourPicture& picture, const ChangedArea& changed, bool whole) = 0;
  // Whether a frame can be shown now; one that cannot waits for the window
  // system's next events (a buffer given back).
  virtual bool ready() const { return true; }
  // How frames reach the window, for --verbose.
  virtual std::string description() const = 0;
};

}  // namespace msgshow::sdl
