/*
 * Turns SDL's event queue into the program's own window events. Key presses, typed text and close
 * requests are returned to the caller, while events that only spoil what the window shows mark the
 * display dirty and go no further.
 */
#include "services/platform/sdl/sdl_window.h"

#include "services/platform/sdl/screen_saver.h"
#include "services/platform/sdl/sdl_keyboard.h"
#include "services/platform/sdl/x11_window_watch.h"

namespace msgshow::sdl {
namespace {

// Whether the window event leaves the window in need of drawing again.
bool redraws_window(Uint8 window_event) {
  switch (window_event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The header declares display_ before event_wait_, so the window already exists when event_wait_
// is built from it.
SdlWindow::SdlWindow(const WindowOptions& options)
    : display_(options), event_wait_(display_.window()) {
  // SDL sends SDL_TEXTINPUT only while text input is on; read_events gets typed characters from
  // nowhere else.
  SDL_StartTextInput();
}

void SdlWindow::allow_screen_saver(bool allowed) {
  sdl::allow_screen_saver(display_.window(), allowed);
}

std::vector<WindowEvent> SdlWindow::read_events() {
  std::vector<WindowEvent> events;
  SDL_PumpEvents();
  SDL_Event event;
  // SDL_PeepEvents does not gather input itself, hence the pump before it. It yields one event per
  // turn, and 0 (empty queue) or -1 (error) ends the loop.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    switch (event.type) {
      case SDL_QUIT:
        events.push_back({WindowEvent::Kind::close_request, {}, {}});
        break;
      case SDL_KEYDOWN:
        if (KeyPress press = translate_key_press(event.key); press.kind != KeyPress::Kind::none)
          events.push_back({WindowEvent::Kind::press, std::move(press), {}});
        break;
      case SDL_TEXTINPUT:
        events.push_back({WindowEvent::Kind::text, {}, event.text.text});
        break;
      case SDL_WINDOWEVENT:
        if (redraws_window(event.window.event)) display_.mark_dirty();
        break;
      // The renderer's textures may have lost their contents.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        display_.mark_dirty();
        break;
      default:
        break;
    }
  }
  // Another program destroyed the window: the show goes on in a new one.
  if (take_x11_window_lost()) display_.reopen();
  return events;
}

}  // namespace msgshow::sdl
