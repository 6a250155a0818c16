#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "services/platform/sdl/presenter.h"
#include "services/platform/sdl/scaled_picture.h"
#include "services/platform/window_options.h"

struct wl_buffer;
struct wl_display;
struct wl_shm;
struct wl_surface;

namespace msgshow::sdl {

// Presents into a Wayland surface through shared-memory buffers (wl_shm) of
// the program's own, without OpenGL. As on the window surface, only the parts
// that changed are turned, scaled, written and sent as damage. A buffer the
// compositor still holds is brought up to date, when it is used again, from
// the one shown last.
class WaylandShmPresenter final : public Presenter {
 public:
  // Presents into `surface` with buffers from `shm`, both the caller's.
  WaylandShmPresenter(wl_display* display, wl_surface* surface, wl_shm* shm, ScaleMode mode,
                      Rotation rotation);
  ~WaylandShmPresenter() override;
  WaylandShmPresenter(const WaylandShmPresenter&) = delete;
  WaylandShmPresenter& operator=(const WaylandShmPresenter&) = delete;

  bool show(const ColourPicture& picture, const ChangedArea& changed, bool whole) override;
  bool ready() const override;
  std::string description() const override;

  // One buffer of the window's size in shared memory.
  struct Buffer {
    wl_buffer* buffer = nullptr;
    uint32_t* pixels = nullptr;
    size_t bytes = 0;
    bool busy = false;  // the compositor holds it
    bool whole_stale = true;
    std::vector<PictureRect> stale;  // written into the one shown since it was
  };

  // The surface's size in buffer pixels, as the compositor configured it.
  void set_size(int width, int height);

 private:
  // A buffer the compositor does not hold, made when there are fewer than
  // the most; null when all are held.
  Buffer* free_buffer();
  // Drops every buffer, for a new window size.
  void drop_buffers();
  // Copies into `buffer` what was written into the one shown since it was.
  void catch_up(Buffer& buffer);

  wl_display* display_;
  wl_surface* surface_;
  wl_shm* shm_;
  ScaleMode mode_;
  Rotation rotation_;
  int width_ = 0;  // the surface's size in pixels
  int height_ = 0;
  int buffer_width_ = 0;  // the buffers'
  int buffer_height_ = 0;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* shown_ = nullptr;  // attached last
  std::optional<ScaledPicture> picture_;
};

// A buffer of one transparent pixel, the caller's to destroy; null when the
// memory cannot be had.
wl_buffer* clear_pixel_buffer(wl_shm* shm);

}  // namespace msgshow::sdl
