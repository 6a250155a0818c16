#include "services/platform/sdl/wayland_shm_presenter.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "services/drawing/palette.h"

namespace msgshow::sdl {
namespace {

// Buffers of the window's size at most: one the compositor shows, one it may
// still read, one to draw into.
constexpr size_t most_buffers = 3;
// Rectangles a buffer may fall behind by before it is copied whole instead.
constexpr size_t most_stale_rectangles = 64;
constexpr int bytes_per_pixel = 4;

void on_release(void* data, wl_buffer*) {
  static_cast<WaylandShmPresenter::Buffer*>(data)->busy = false;
}

constexpr wl_buffer_listener buffer_listener = {on_release};

// A memory file of `bytes` shared with the compositor, -1 when there is none.
int shared_file(size_t bytes) {
  const int file = memfd_create("msgshow-frame", MFD_CLOEXEC);
  if (file >= 0 && ftruncate(file, static_cast<off_t>(bytes)) != 0) {
    close(file);
    return -1;
  }
  return file;
}

// A buffer of `width` by `height` pixels in a memory file shared with the
// compositor; none when the memory cannot be had.
std::unique_ptr<WaylandShmPresenter::Buffer> shared_buffer(wl_shm* shm, int width, int height) {
  auto made = std::make_unique<WaylandShmPresenter::Buffer>();
  made->bytes = static_cast<size_t>(width) * height * bytes_per_pixel;
  const int file = shared_file(made->bytes);
  if (file < 0) return nullptr;
  void* pixels = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (pixels == MAP_FAILED) {
    close(file);
    return nullptr;
  }
  made->pixels = static_cast<uint32_t*>(pixels);
  wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<int32_t>(made->bytes));
  made->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * bytes_per_pixel,
                                           WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(file);
  wl_buffer_add_listener(made->buffer, &buffer_listener, made.get());
  return made;
}

void copy_area(const uint32_t* from, uint32_t* to, int pitch, const PictureRect& area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const size_t offset = static_cast<size_t>(y) * pitch + area.x;
    std::memcpy(to + offset, from + offset, static_cast<size_t>(area.width) * bytes_per_pixel);
  }
}

}  // namespace

wl_buffer* clear_pixel_buffer(wl_shm* shm) {
  // A new memory file reads as zeros: a pixel of no colour, wholly transparent.
  const int file = shared_file(bytes_per_pixel);
  if (file < 0) return nullptr;
  wl_shm_pool* pool = wl_shm_create_pool(shm, file, bytes_per_pixel);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, 1, 1, bytes_per_pixel, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  close(file);
  return buffer;
}

WaylandShmPresenter::WaylandShmPresenter(wl_display* display, wl_surface* surface, wl_shm* shm,
                                         ScaleMode mode, Rotation rotation)
    : display_(display), surface_(surface), shm_(shm), mode_(mode), rotation_(rotation) {}

WaylandShmPresenter::~WaylandShmPresenter() {
  drop_buffers();
}

void WaylandShmPresenter::set_size(int width, int height) {
  width_ = width;
  height_ = height;
}

std::string WaylandShmPresenter::description() const {
  return "shared-memory buffers of its own (wl_shm), without OpenGL";
}

void WaylandShmPresenter::drop_buffers() {
  for (const std::unique_ptr<Buffer>& buffer : buffers_) {
    wl_buffer_destroy(buffer->buffer);
    munmap(buffer->pixels, buffer->bytes);
  }
  buffers_.clear();
  shown_ = nullptr;
}

bool WaylandShmPresenter::ready() const {
  return buffers_.size() < most_buffers ||
         std::any_of(buffers_.begin(), buffers_.end(),
                     [](const std::unique_ptr<Buffer>& buffer) { return !buffer->busy; });
}

WaylandShmPresenter::Buffer* WaylandShmPresenter::free_buffer() {
  // The one shown last first: it needs no catching up.
  if (shown_ != nullptr && !shown_->busy) return shown_;
  for (const std::unique_ptr<Buffer>& buffer : buffers_)
    if (!buffer->busy) return buffer.get();
  if (buffers_.size() >= most_buffers) return nullptr;
  std::unique_ptr<Buffer> made = shared_buffer(shm_, buffer_width_, buffer_height_);
  if (!made) return nullptr;
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

void WaylandShmPresenter::catch_up(Buffer& buffer) {
  if (&buffer == shown_ || shown_ == nullptr) return;
  if (buffer.whole_stale) {
    std::memcpy(buffer.pixels, shown_->pixels, buffer.bytes);
  } else {
    for (const PictureRect& area : buffer.stale)
      copy_area(shown_->pixels, buffer.pixels, buffer_width_, area);
  }
  buffer.whole_stale = false;
  buffer.stale.clear();
}

bool WaylandShmPresenter::show(const ColourPicture& picture, const ChangedArea& changed,
                               bool whole) {
  if (width_ <= 0 || height_ <= 0) return true;
  if (width_ != buffer_width_ || height_ != buffer_height_) {
    drop_buffers();
    buffer_width_ = width_;
    buffer_height_ = height_;
    whole = true;
  }
  if (!picture_ || picture.width != picture_->width() || picture.height != picture_->height())
    whole = true;
  Buffer* buffer = free_buffer();
  if (buffer == nullptr) return true;  // shown once a buffer is given back
  // A buffer with nothing shown to catch up from is drawn whole.
  if (shown_ == nullptr && buffer->whole_stale) whole = true;
  if (whole) {
    picture_.emplace(picture.width, picture.height, picture_rect(width_, height_, mode_, rotation_),
                     mode_, rotation_);
    std::fill_n(buffer->pixels, buffer->bytes / bytes_per_pixel, standard_palette[0]);
  } else {
    catch_up(*buffer);
  }
  const std::vector<PictureRect> written = picture_->update(
      picture.pixels, changed, whole, standard_palette, buffer->pixels, buffer_width_);
  if (!whole && written.empty()) return true;

  for (const std::unique_ptr<Buffer>& other : buffers_) {
    if (other.get() == buffer) continue;
    other->whole_stale =
        other->whole_stale || whole || other->stale.size() + written.size() > most_stale_rectangles;
    if (!other->whole_stale)
      other->stale.insert(other->stale.end(), written.begin(), written.end());
  }
  buffer->whole_stale = false;
  buffer->stale.clear();

  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  // Damage in buffer pixels where the surface knows it (version 4), in surface
  // pixels, the same at the buffer scale of 1 that older compositors have.
  const auto damage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= 4
                          ? wl_surface_damage_buffer
                          : wl_surface_damage;
  if (whole) {
    damage(surface_, 0, 0, buffer_width_, buffer_height_);
  } else {
    for (const PictureRect& r : written) damage(surface_, r.x, r.y, r.width, r.height);
  }
  wl_surface_commit(surface_);
  wl_display_flush(display_);
  buffer->busy = true;
  shown_ = buffer;
  return true;
}

}  // namespace msgshow::sdl
