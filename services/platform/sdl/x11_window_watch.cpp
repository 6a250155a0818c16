#include "services/platform/sdl/x11_window_watch.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace msgshow::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// An Xlib error handler is given no data of its own, so what it needs lives
// here, beside the handler, for the one window the program shows.
struct Watch {
  ::Window window = 0;
  ::Window earlier = 0;  // the window destroyed from outside before it
  bool lost = false;     // the window is gone, and no new one is watched yet
  bool told = false;     // take_x11_window_lost has said so
  XErrorHandler previous = nullptr;
  bool installed = false;
};
Watch watch;

int on_x_error(Display* display, XErrorEvent* error) {
  // Requests on a window that no longer exists fail with these; they are
  // answered by opening the window again, not by ending the program. Once the
  // window is gone, SDL's requests that follow from the failed ones (on
  // windows it read from a failed reply) fail alike until the new window, and
  // the old window's own clean-up fails whenever its reply comes.
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  const bool ours = error->resourceid == watch.window || error->resourceid == watch.earlier;
  if (watch.window != 0 && gone && (ours || watch.lost)) {
    if (error->resourceid != watch.earlier) watch.lost = true;
    return 0;
  }
  return watch.previous != nullptr ? watch.previous(display, error) : 0;
}

}  // namespace

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  if (watch.lost) watch.earlier = watch.window;
  watch.window = info.info.x11.window;
  watch.lost = false;
  watch.told = false;
  // Installed once, after SDL's own handler, which it passes other errors on to.
  if (!watch.installed) {
    watch.previous = XSetErrorHandler(on_x_error);
    watch.installed = true;
  }
}

bool take_x11_window_lost() {
  if (!watch.lost || watch.told) return false;
  watch.told = true;
  return true;
}

#else

void watch_x11_window(SDL_Window*) {}
bool take_x11_window_lost() {
  return false;
}

#endif

}  // namespace msgshow::sdl
