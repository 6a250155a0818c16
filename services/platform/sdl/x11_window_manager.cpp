#include "services/platform/sdl/x11_window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace msgshow::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window a manager's check names may be gone already, when the manager
// has ended; the request on it fails, and that failure is only a "no".
bool request_failed = false;

int note_failure(Display*, XErrorEvent*) {
  request_failed = true;
  return 0;
}

// The window that `window`'s check property names, or 0.
::Window checked_window(Display* display, ::Window window, Atom check) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value);
  ::Window named = 0;
  if (status == Success && type == XA_WINDOW && format == 32 && count == 1 && value != nullptr) {
    named = *reinterpret_cast<::Window*>(value);
  }
  if (value != nullptr) XFree(value);
  return named;
}

// The root names the manager's own window, which names itself the same way.
bool manager_announced(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;  // no manager ever announced itself on this display
  request_failed = false;
  const XErrorHandler previous = XSetErrorHandler(note_failure);
  const ::Window manager = checked_window(display, DefaultRootWindow(display), check);
  const bool announced = manager != 0 && checked_window(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return announced && !request_failed;
}

}  // namespace

bool window_manager_answers(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  return manager_announced(info.info.x11.display);
}

#else

bool window_manager_answers(SDL_Window*) {
  return true;
}

#endif

}  // namespace msgshow::sdl
