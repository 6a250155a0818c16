#include "services/platform/sdl/x11_shm_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

#include "services/platform/sdl/x11_shm_presenter.h"
#endif

namespace msgshow::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

std::unique_ptr<Presenter> open_x11_shm_presenter(SDL_Window* window, ScaleMode mode,
                                                  Rotation rotation) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  // The window is made on SDL's connection; the server is to know it before
  // another connection asks about it.
  XSync(info.info.x11.display, False);
  // The size SDL knows, which it tells of with the resize that marks the
  // window for drawing again.
  auto size = [window] {
    WindowSize size;
    SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
    return size;
  };
  return X11ShmPresenter::open(XDisplayString(info.info.x11.display),
                               static_cast<uint32_t>(info.info.x11.window), size, mode, rotation);
}

#else

std::unique_ptr<Presenter> open_x11_shm_presenter(SDL_Window*, ScaleMode, Rotation) {
  return nullptr;
}

#endif

}  // namespace msgshow::sdl
