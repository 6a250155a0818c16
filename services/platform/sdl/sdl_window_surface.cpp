#include "services/platform/sdl/sdl_window_surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "services/palette.h"

namespace msgshow::sdl {
namespace {

// Changed rows this close together within a marked band go out as one.
constexpr int join_gap_rows = 2;
// What sending one more rectangle costs, as the picture pixels that could be
// scaled and sent instead; and the most rectangles a frame sends.
constexpr long long rectangle_cost = 2048;
constexpr size_t most_rectangles = 12;

// Locks the surface's pixels for as long as it lives, where the surface needs it.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface)
      : surface_(surface), locked_(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0) {}
  ~SurfaceLock() {
    if (locked_) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;
  bool ready() const { return locked_ || !SDL_MUSTLOCK(surface_); }

 private:
  SDL_Surface* surface_;
  bool locked_;
};

}  // namespace

bool WindowSurface::usable(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  return surface != nullptr && surface->format->BytesPerPixel == 4;
}

void WindowSurface::start_over(SDL_Surface* surface, int width, int height) {
  surface_ = surface;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  shown_width_ = width;
  shown_height_ = height;
  scaler_.emplace(width, height, picture_rect(surface->w, surface->h, mode_, rotation_), mode_);
  for (size_t i = 0; i < palette_.size(); ++i) {
    const uint32_t argb = standard_palette[i];
    palette_[i] = SDL_MapRGB(surface->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
}

std::vector<Rect> WindowSurface::take_changes(const uint8_t* picture, int width, int height,
                                              const ChangedArea& changed) {
  const std::span<const uint8_t> now(picture, static_cast<size_t>(width) * height);
  std::vector<Rect> differing;
  for (const Rect& band : changed.bands(height)) {
    for (const RowBand& rows : changed_rows(shown_, now, width, band, join_gap_rows)) {
      const Rect area{band.x1, rows.first, band.x2, rows.last};
      for (int y = area.y1; y <= area.y2; ++y) {
        const size_t offset = static_cast<size_t>(y) * width + area.x1;
        std::memcpy(shown_.data() + offset, picture + offset, area.x2 - area.x1 + 1);
      }
      differing.push_back(area);
    }
  }
  return joined_rectangles(std::move(differing), rectangle_cost, most_rectangles);
}

bool WindowSurface::present(SDL_Window* window, const uint8_t* picture, int width, int height,
                            const ChangedArea& changed, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  const bool sideways = turns_sideways(rotation_);
  const int turned_width = sideways ? height : width;
  const int turned_height = sideways ? width : height;
  if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ ||
      turned_width != shown_width_ || turned_height != shown_height_) {
    whole = true;
  }
  std::vector<Rect> areas;  // of the picture before it is turned
  if (whole) {
    start_over(surface, turned_width, turned_height);
    shown_.assign(picture, picture + static_cast<size_t>(width) * height);
    areas.push_back({0, 0, width - 1, height - 1});
  } else {
    areas = take_changes(picture, width, height, changed);
    if (areas.empty()) return true;
  }
  if (rotation_ != Rotation::none) {
    turned_.resize(shown_.size());
    for (Rect& area : areas) {
      turn_picture_area(picture, width, height, rotation_, area, turned_.data());
      area = turned_area(area, width, height, rotation_);
    }
    picture = turned_.data();
  }

  std::vector<SDL_Rect> rects;
  {
    SurfaceLock lock(surface);
    if (!lock.ready()) return false;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
    if (whole) SDL_FillRect(surface, nullptr, palette_[0]);
    for (const Rect& area : areas) {
      scaler_->draw_area(picture, area, palette_, pixels, pitch);
      if (const auto out = scaler_->output_area(area)) {
        rects.push_back({out->x, out->y, out->width, out->height});
      }
    }
  }
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (rects.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace msgshow::sdl
