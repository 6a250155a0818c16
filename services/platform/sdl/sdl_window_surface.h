#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "services/changed_area.h"
#include "services/platform/sdl/scaled_picture.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// Shows pictures of colour numbers in the window's own pixels: turned and
// scaled by the program into a 4:3 picture with black bars (picture_rect);
// only the parts that changed are turned, scaled and sent to the window
// system, as a few rectangles.
class WindowSurface {
 public:
  WindowSurface(ScaleMode mode, Rotation rotation) : mode_(mode), rotation_(rotation) {}

  // Whether the window has pixels of four bytes that this can draw into.
  static bool usable(SDL_Window* window);

  // Shows a picture of `width` by `height` colour numbers that differs from
  // the one shown last only where `changed` is marked; `whole` redraws the
  // bars and every row (after a resize, an uncovering, a new picture size).
  // Returns false when the window has no usable surface.
  bool present(SDL_Window* window, const uint8_t* picture, int width, int height,
               const ChangedArea& changed, bool whole);

 private:
  void start_over(SDL_Surface* surface, int width, int height);

  ScaleMode mode_;
  Rotation rotation_;
  SDL_Surface* surface_ = nullptr;
  int surface_width_ = 0;
  int surface_height_ = 0;
  std::optional<ScaledPicture> picture_;
  std::array<uint32_t, 16> palette_{};  // in the surface's pixel format
};

}  // namespace msgshow::sdl
