#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/platform/sdl/presenter.h"
#include "services/platform/sdl/scaled_picture.h"
#include "services/platform/window_options.h"

struct xcb_connection_t;

namespace msgshow::sdl {

// With no round trip a frame, an X server puts one more rectangle in about
// the time it copies 750 more pixels, the program's scaling of them included.
inline constexpr RectangleCost x_server_rectangle{750, 128};

// The size of a window in pixels, as its owner last knew it.
struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Presents into an X window through an image in memory shared with the X
// server (MIT-SHM), on an X connection of its own: only the parts that
// changed are turned, scaled and put, as a few rectangles, and the server
// says with an event when it has copied a frame. So a frame costs no round
// trip to the server; the next frame writes into the image only once that
// event has come (almost always long before), and asks the server only when
// it has not. Kept free of SDL.
class X11ShmPresenter final : public Presenter {
 public:
  // Asks the window's owner for its size at each frame.
  using SizeSource = std::function<WindowSize()>;

  // For the window `window` on the X display `display` (as DISPLAY names it);
  // none where the server cannot share memory with the program (no MIT-SHM,
  // a server on another machine) or the window's pixels are not 32-bit true
  // colour in the machine's byte order.
  static std::unique_ptr<X11ShmPresenter> open(const std::string& display, uint32_t window,
                                               SizeSource size, ScaleMode mode, Rotation rotation);
  ~X11ShmPresenter() override;
  X11ShmPresenter(const X11ShmPresenter&) = delete;
  X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

  // False once the connection to the server is lost.
  bool show(const ColourPicture& picture, const ChangedArea& changed, bool whole) override;
  std::string description() const override;
  // Waits until the server has copied the last frame shown out of the image,
  // so that what it shows is that frame.
  void finish();

  struct Connection;
  struct Image;

 private:
  X11ShmPresenter(std::unique_ptr<Connection> connection, uint32_t window, SizeSource size,
                  ScaleMode mode, Rotation rotation);
  // Takes the events that have come: the copy of a frame finished.
  void take_events();

  std::unique_ptr<Connection> connection_;
  uint32_t window_;
  SizeSource size_;
  ScaleMode mode_;
  Rotation rotation_;
  std::unique_ptr<Image> image_;  // of the window's size
  bool copying_ = false;          // the server may still read the image
  std::optional<ScaledPicture> picture_;
};

}  // namespace msgshow::sdl
