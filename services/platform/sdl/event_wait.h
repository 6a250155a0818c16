#pragma once

#include "services/platform/sdl/pacing.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// Sleeps until a deadline or until the window system has something for the
// window. On X the sleep waits on the display connection for the time left to
// the deadline, to the nanosecond, so nothing wakes while nothing happens and
// the sleep ends when asked; with other video drivers (Wayland, offscreen,
// dummy) it is SDL's own wait for an event in whole milliseconds, then a
// sleep for the rest, and the events are read after every sleep.
class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // Sleeps until `deadline` or until events may be waiting; true when the
  // window's events are to be read. A signal ends the sleep too.
  bool sleep_until(PacingClock::time_point deadline) const;
  // Whether events may be waiting: on X, when the connection has something
  // to read (a look that costs far less than reading them); always elsewhere.
  bool events_ready() const;

 private:
  int connection_ = -1;  // the X connection's descriptor, if there is one
};

}  // namespace msgshow::sdl
