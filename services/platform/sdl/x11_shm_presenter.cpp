#include "services/platform/sdl/x11_shm_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "services/drawing/palette.h"

namespace msgshow::sdl {

// The connection and what it knows of the window's pixels.
struct X11ShmPresenter::Connection {
  xcb_connection_t* xcb = nullptr;
  uint32_t gc = 0;
  uint8_t depth = 0;
  uint8_t completion = 0;              // the event type of a finished copy
  std::array<uint32_t, 16> palette{};  // in the window's pixel format

  ~Connection() {
    if (xcb != nullptr) xcb_disconnect(xcb);
  }
};

// A segment of shared memory that the server has attached too, holding an
// image of the window's size, one 32-bit pixel a point.
struct X11ShmPresenter::Image {
  xcb_connection_t* xcb = nullptr;
  uint32_t segment = 0;  // the server's name for it; 0 until attached
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  ~Image() {
    if (segment != 0 && !xcb_connection_has_error(xcb)) xcb_shm_detach(xcb, segment);
    if (pixels != nullptr) shmdt(pixels);
  }
};

namespace {

// Where a channel of 8 bits lies in a pixel by its mask; none for another
// width.
std::optional<int> channel_shift(uint32_t mask) {
  if (std::popcount(mask) != 8 || (mask >> std::countr_zero(mask)) != 0xFF) return std::nullopt;
  return std::countr_zero(mask);
}

// The window's visual when it is true colour of 8 bits a channel, with its
// depth's pixels of 32 bits in the machine's byte order; the palette in its
// pixel format then goes into `connection`.
bool take_pixel_format(X11ShmPresenter::Connection& connection, uint32_t window) {
  xcb_connection_t* xcb = connection.xcb;
  const auto attributes_cookie = xcb_get_window_attributes(xcb, window);
  const auto geometry_cookie = xcb_get_geometry(xcb, window);
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(xcb, attributes_cookie, nullptr), &std::free);
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(xcb, geometry_cookie, nullptr), &std::free);
  if (!attributes || !geometry) return false;
  const xcb_setup_t* setup = xcb_get_setup(xcb);
  const bool machine_order = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) ==
                             (std::endian::native == std::endian::little);
  if (!machine_order) return false;
  bool whole_words = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
    if (f.data->depth == geometry->depth) whole_words = f.data->bits_per_pixel == 32;
  }
  if (!whole_words) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
        const xcb_visualtype_t& visual = *v.data;
        if (visual.visual_id != attributes->visual) continue;
        const auto red = channel_shift(visual.red_mask);
        const auto green = channel_shift(visual.green_mask);
        const auto blue = channel_shift(visual.blue_mask);
        // SDL gives its windows a colour map that shows a direct colour
        // visual's pixels as true colour.
        const bool mapped_directly = visual._class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                                     visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR;
        if (!mapped_directly || !red || !green || !blue) return false;
        // Bits of the depth that are no colour's are alpha: opaque.
        const uint32_t depth_bits =
            geometry->depth >= 32 ? 0xFFFFFFFFu : (1u << geometry->depth) - 1;
        const uint32_t alpha =
            depth_bits & ~(visual.red_mask | visual.green_mask | visual.blue_mask);
        for (size_t i = 0; i < connection.palette.size(); ++i) {
          const uint32_t rgb = standard_palette[i];
          connection.palette[i] = alpha | ((rgb >> 16) & 0xFF) << *red |
                                  ((rgb >> 8) & 0xFF) << *green | (rgb & 0xFF) << *blue;
        }
        connection.depth = geometry->depth;
        return true;
      }
    }
  }
  return false;
}

// An image of `width` by `height` in memory shared with the server; none
// where the server cannot attach it (it runs on another machine).
std::unique_ptr<X11ShmPresenter::Image> shared_image(xcb_connection_t* xcb, int width, int height) {
  auto image = std::make_unique<X11ShmPresenter::Image>();
  image->xcb = xcb;
  image->width = width;
  image->height = height;
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  image->pixels = static_cast<uint32_t*>(memory);
  const uint32_t segment = xcb_generate_id(xcb);
  xcb_generic_error_t* error =
      xcb_request_check(xcb, xcb_shm_attach_checked(xcb, segment, id, /*read_only=*/1));
  // Once both have it attached, it goes away with the last of them.
  shmctl(id, IPC_RMID, nullptr);
  if (error != nullptr) {
    std::free(error);
    return nullptr;
  }
  image->segment = segment;
  return image;
}

}  // namespace

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::open(const std::string& display, uint32_t window,
                                                       SizeSource size, ScaleMode mode,
                                                       Rotation rotation) {
  auto connection = std::make_unique<Connection>();
  connection->xcb = xcb_connect(display.c_str(), nullptr);
  xcb_connection_t* xcb = connection->xcb;
  if (xcb_connection_has_error(xcb)) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(xcb, &xcb_shm_id);
  if (shm == nullptr || !shm->present) return nullptr;
  connection->completion = static_cast<uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  if (!take_pixel_format(*connection, window)) return nullptr;
  // A small image shows that the server can share the program's memory.
  if (!shared_image(xcb, 1, 1)) return nullptr;
  connection->gc = xcb_generate_id(xcb);
  const uint32_t no_exposures = 0;
  xcb_create_gc(xcb, connection->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
  return std::unique_ptr<X11ShmPresenter>(
      new X11ShmPresenter(std::move(connection), window, std::move(size), mode, rotation));
}

X11ShmPresenter::X11ShmPresenter(std::unique_ptr<Connection> connection, uint32_t window,
                                 SizeSource size, ScaleMode mode, Rotation rotation)
    : connection_(std::move(connection)),
      window_(window),
      size_(std::move(size)),
      mode_(mode),
      rotation_(rotation) {}

X11ShmPresenter::~X11ShmPresenter() {
  // The image is not taken away while the server may read it.
  finish();
  image_.reset();
  if (!xcb_connection_has_error(connection_->xcb)) {
    xcb_free_gc(connection_->xcb, connection_->gc);
    xcb_flush(connection_->xcb);
  }
}

std::string X11ShmPresenter::description() const {
  return "memory shared with the X server (MIT-SHM)";
}

void X11ShmPresenter::take_events() {
  xcb_connection_t* xcb = connection_->xcb;
  while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
    // One frame at most is being copied; its last rectangle asks for the event.
    if ((event->response_type & 0x7F) == connection_->completion) copying_ = false;
    std::free(event);
  }
}

void X11ShmPresenter::finish() {
  if (!copying_) return;
  take_events();
  if (!copying_ || xcb_connection_has_error(connection_->xcb)) {
    copying_ = false;
    return;
  }
  // The server answers a request only once it has done those before it.
  xcb_connection_t* xcb = connection_->xcb;
  std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
  copying_ = false;
  take_events();
}

bool X11ShmPresenter::show(const ColourPicture& picture, const ChangedArea& changed, bool whole) {
  xcb_connection_t* xcb = connection_->xcb;
  if (xcb_connection_has_error(xcb)) return false;
  const WindowSize size = size_();
  if (size.width <= 0 || size.height <= 0) return true;
  finish();
  if (!image_ || image_->width != size.width || image_->height != size.height) {
    image_.reset();
    image_ = shared_image(xcb, size.width, size.height);
    if (!image_) return false;
    whole = true;
  }
  if (!picture_ || picture.width != picture_->width() || picture.height != picture_->height()) {
    whole = true;
  }
  if (whole) {
    picture_.emplace(picture.width, picture.height,
                     picture_rect(size.width, size.height, mode_, rotation_), mode_, rotation_,
                     x_server_rectangle);
  }
  uint32_t* pixels = image_->pixels;
  const int pitch = image_->width;
  std::vector<PictureRect> rects;
  if (whole) {
    for (const PictureRect& bar : bars_around(picture_->target(), size.width, size.height)) {
      for (int y = bar.y; y < bar.y + bar.height; ++y) {
        std::fill_n(pixels + static_cast<size_t>(y) * pitch + bar.x, bar.width,
                    connection_->palette[0]);
      }
    }
    picture_->update(picture.pixels, changed, true, connection_->palette, pixels, pitch);
    rects.push_back({0, 0, size.width, size.height});
  } else {
    rects = picture_->update(picture.pixels, changed, false, connection_->palette, pixels, pitch);
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    const PictureRect& r = rects[i];
    const bool last = i + 1 == rects.size();
    xcb_shm_put_image(xcb, window_, connection_->gc, static_cast<uint16_t>(size.width),
                      static_cast<uint16_t>(size.height), static_cast<uint16_t>(r.x),
                      static_cast<uint16_t>(r.y), static_cast<uint16_t>(r.width),
                      static_cast<uint16_t>(r.height), static_cast<int16_t>(r.x),
                      static_cast<int16_t>(r.y), connection_->depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                      last ? 1 : 0, image_->segment, 0);
  }
  if (!rects.empty()) {
    copying_ = true;
    xcb_flush(xcb);
  }
  return !xcb_connection_has_error(xcb);
}

}  // namespace msgshow::sdl
