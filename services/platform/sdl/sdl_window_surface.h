#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "services/drawing/changed_area.h"
#include "services/platform/sdl/presenter.h"
#include "services/platform/sdl/scaled_picture.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// Shows pictures of colour numbers in the window's own pixels: turned and
// scaled by the program into a 4:3 picture with black bars (picture_rect);
// only the parts that changed are turned, scaled and sent to the window
// system, as a few rectangles.
class WindowSurface final : public Presenter {
 public:
  WindowSurface(SDL_Window* window, ScaleMode mode, Rotation rotation)
      : window_(window), mode_(mode), rotation_(rotation) {}

  // Whether the window has pixels of four bytes that this can draw into.
  static bool usable(SDL_Window* window);

  // False when the window has no usable surface.
  bool show(const ColourPicture& picture, const ChangedArea& changed, bool whole) override;
  std::string description() const override { return "the window's own pixels"; }

 private:
  void start_over(SDL_Surface* surface, int width, int height);

  SDL_Window* window_;
  ScaleMode mode_;
  Rotation rotation_;
  SDL_Surface* surface_ = nullptr;
  int surface_width_ = 0;
  int surface_height_ = 0;
  std::optional<ScaledPicture> picture_;
  std::array<uint32_t, 16> palette_{};  // in the surface's pixel format
};

}  // namespace msgshow::sdl
