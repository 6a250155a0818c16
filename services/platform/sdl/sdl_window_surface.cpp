#include "services/platform/sdl/sdl_window_surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "services/palette.h"

namespace msgshow::sdl {
namespace {

// Changed rows this close together go out as one rectangle.
constexpr int join_gap_rows = 8;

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

bool WindowSurface::present(SDL_Window* window, const uint8_t* picture, int width, int height,
                            bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  if (rotation_ != Rotation::none) {
    turned_.resize(static_cast<size_t>(width) * height);
    turn_picture(picture, width, height, rotation_, turned_.data());
    picture = turned_.data();
    if (turns_sideways(rotation_)) std::swap(width, height);
  }
  if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ ||
      width != shown_width_ || height != shown_height_) {
    whole = true;
  }
  const size_t size = static_cast<size_t>(width) * height;
  const std::span<const uint8_t> now(picture, size);
  std::vector<RowBand> bands;
  if (whole) {
    start_over(surface, width, height);
    shown_.assign(now.begin(), now.end());
    bands.push_back({0, height - 1});
  } else {
    bands = changed_rows(shown_, now, width, join_gap_rows);
    if (bands.empty()) return true;
  }

  std::vector<SDL_Rect> rects;
  {
    SurfaceLock lock(surface);
    if (!lock.ready()) return false;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
    if (whole) SDL_FillRect(surface, nullptr, palette_[0]);
    const PictureRect& target = scaler_->target();
    for (const RowBand& band : bands) {
      scaler_->draw(picture, band, palette_, pixels, pitch);
      const size_t offset = static_cast<size_t>(band.first) * width;
      std::memcpy(shown_.data() + offset, picture + offset,
                  static_cast<size_t>(band.last - band.first + 1) * width);
      if (const auto rows = scaler_->output_rows(band)) {
        rects.push_back({target.x, rows->first, target.width, rows->last - rows->first + 1});
      }
    }
  }
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (rects.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace msgshow::sdl
