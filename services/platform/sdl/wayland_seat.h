#pragma once

#include <string>

// Asking a Wayland compositor, before SDL opens it, whether it offers a seat:
// SDL's Wayland driver (2.26) crashes on a compositor without one, such as a
// headless compositor with no keyboard or pointer attached.
namespace msgshow::sdl {

enum class WaylandSeat {
  offered,      // the compositor announces a wl_seat
  missing,      // it answers, but offers no seat
  unreachable,  // no compositor answers on the display's socket
};

// Connects to the compositor that WAYLAND_DISPLAY names (or WAYLAND_SOCKET
// hands over), reads its globals and disconnects.
WaylandSeat probe_wayland_seat();

}  // namespace msgshow::sdl
