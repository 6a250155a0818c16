#pragma once

#include "services/platform/sdl/pacing.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// Sleeps until a deadline or until the window system has something for the
// window. On X the sleep waits on the display connection, so nothing wakes
// while nothing happens; other video drivers (Wayland, offscreen, dummy) nap
// briefly and have their events read after each nap.
class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // Sleeps until `deadline` or until events may be waiting; true when the
  // window's events are to be read. A signal ends the sleep too.
  bool sleep_until(PacingClock::time_point deadline) const;

 private:
  int connection_ = -1;  // the X connection's descriptor, if there is one
};

}  // namespace msgshow::sdl
