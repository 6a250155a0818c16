#include "services/platform/sdl/screen_saver.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace msgshow::sdl {
namespace {

// XScreenSaverSuspend of the X screen-saver extension's library, which SDL
// links itself; looked up rather than linked again.
using SuspendCall = void (*)(Display*, int);

// SDL 2 (2.26) takes its inhibition back through D-Bus only: where no D-Bus
// screen saver took it and SDL fell back to suspending the X screen saver,
// that suspension would stay and the display would never sleep. It is
// released here; where SDL did not suspend it, the X server ignores this.
void release_x_screen_saver(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  const auto suspend = reinterpret_cast<SuspendCall>(dlsym(RTLD_DEFAULT, "XScreenSaverSuspend"));
  if (suspend != nullptr) suspend(info.info.x11.display, 0);
}

}  // namespace

void allow_screen_saver(SDL_Window* window, bool allowed) {
  if (!allowed) {
    SDL_DisableScreenSaver();
    return;
  }
  if (!SDL_IsScreenSaverEnabled()) {
    SDL_EnableScreenSaver();
    release_x_screen_saver(window);
  }
}

}  // namespace msgshow::sdl
