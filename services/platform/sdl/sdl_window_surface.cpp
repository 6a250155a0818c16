/*
 * Draws pictures of colour numbers into the window's surface and has SDL send them to the screen.
 * Each show fetches the surface anew, starts over if it or the picture's size has changed, writes
 * under a lock, and sends the written rectangles or the whole surface once the lock is gone. The
 * scaled picture and the converted palette are kept between calls and fit only the surface they
 * were made for.
 */
#include "services/platform/sdl/sdl_window_surface.h"

#include "services/drawing/palette.h"

namespace msgshow::sdl {
namespace {

// Locks the surface's pixels for as long as it lives, where the surface needs it.
class SurfaceLock {
 public:
  // locked_ is set only when a lock was both needed and obtained, so the destructor never unlocks
  // what was not locked.
  explicit SurfaceLock(SDL_Surface* surface)
      : surface_(surface), locked_(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0) {}
  ~SurfaceLock() {
    if (locked_) SDL_UnlockSurface(surface_);
  }
  // A copy would unlock the same surface twice.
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
  picture_.emplace(width, height, picture_rect(surface->w, surface->h, mode_, rotation_), mode_,
                   rotation_);
  for (size_t i = 0; i < palette_.size(); ++i) {
    const uint32_t argb = standard_palette[i];
    // Splits 0xRRGGBB into bytes, so 0xAA5500 becomes 170, 85, 0, and packs them in the surface's
    // own channel order.
    palette_[i] = SDL_MapRGB(surface->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
}

bool WindowSurface::show(const ColourPicture& picture, const ChangedArea& changed, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  // SDL replaces the surface when the window is resized. The sizes are compared as well as the
  // pointer, since a new surface may land at the old address.
  if (!picture_ || surface != surface_ || surface->w != surface_width_ ||
      surface->h != surface_height_ || picture.width != picture_->width() ||
      picture.height != picture_->height()) {
    whole = true;
  }
  if (whole) start_over(surface, picture.width, picture.height);

  // Declared outside the block so that the list outlives the lock, which must end before the
  // window is updated.
  std::vector<SDL_Rect> rects;
  {
    SurfaceLock lock(surface);
    if (!lock.ready()) return false;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // SDL gives the pitch in bytes, but pixels are addressed as uint32_t: 2560 bytes make 640.
    const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
    // The picture's own pixels are all written anew; only the bars are filled.
    if (whole) {
      for (const PictureRect& bar : bars_around(picture_->target(), surface->w, surface->h)) {
        const SDL_Rect r{bar.x, bar.y, bar.width, bar.height};
        SDL_FillRect(surface, &r, palette_[0]);
      }
    }
    for (const PictureRect& r :
         picture_->update(picture.pixels, changed, whole, palette_, pixels, pitch)) {
      rects.push_back({r.x, r.y, r.width, r.height});
    }
  }
  if (whole) return SDL_UpdateWindowSurface(window_) == 0;
  if (rects.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace msgshow::sdl
