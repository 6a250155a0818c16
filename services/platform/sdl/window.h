#pragma once

#include <string>
#include <vector>

#include "services/drawing/screen.h"
#include "services/platform/sdl/key_press.h"
#include "services/platform/sdl/pacing.h"

namespace msgshow::sdl {

// What the window system told the window, in the order it came.
struct WindowEvent {
  enum class Kind {
    press,            // a key press: `press`
    text,             // typed text: `text`, UTF-8
    close_request,    // the close button, the compositor's close
    connection_lost,  // the display server or compositor went away
  };
  Kind kind = Kind::press;
  KeyPress press;
  std::string text;
};

// The program's window on one display connection: showing the screen in it,
// sleeping on the connection, reading its events. One of SDL's windows
// (X11, or Wayland through a renderer), or a Wayland window of the program's
// own that presents through shared memory.
class Window {
 public:
  virtual ~Window() = default;

  // Frames a second the display shows.
  virtual double refresh_rate() const = 0;
  // Which display shows the window and how frames reach it, for --verbose.
  virtual std::string description() const = 0;

  // Whether the window shows something other than `screen` with blinking
  // text in the given phase.
  virtual bool out_of_date(const Screen& screen, bool blink_on) const = 0;
  // Whether what the window shows changes with the blink phase.
  virtual bool shows_blinking() const = 0;
  // Whether a frame can be shown now; when it cannot, the window system's
  // next events make it possible.
  virtual bool can_present() const = 0;
  // Brings the window up to date; the screen's changed area is cleared once shown.
  virtual void present(Screen& screen, bool blink_on) = 0;
  // Shows the whole screen whether or not it changed.
  virtual void present_all(Screen& screen, bool blink_on) = 0;
  // The window needs drawing again.
  virtual void mark_dirty() = 0;

  virtual void toggle_fullscreen() = 0;
  // Whether the window goes back to full screen when the window system takes
  // it out (while a password guards a show).
  virtual void keep_fullscreen(bool /*kept*/) {}
  // Sets the window's size in pixels, as a user dragging its frame would.
  virtual void resize(int width, int height) = 0;
  // Whether the system may blank the display meanwhile.
  virtual void allow_screen_saver(bool allowed) = 0;

  // Sleeps until `deadline` or until the window system may have something for
  // the window; true when its events are to be read. A signal ends it too.
  virtual bool sleep_until(PacingClock::time_point deadline) = 0;
  // Whether events may be waiting, by a look that costs far less than reading them.
  virtual bool events_ready() = 0;
  // Reads what the window system sent since the last time.
  virtual std::vector<WindowEvent> read_events() = 0;
};

}  // namespace msgshow::sdl
