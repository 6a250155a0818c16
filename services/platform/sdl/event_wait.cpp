/*
 * Waits for window events up to a deadline, by polling the X connection's descriptor where there
 * is one and through SDL otherwise. The descriptor is looked up once, at construction, and -1
 * selects the SDL path in both methods.
 */
#include "services/platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <time.h>

#include <algorithm>

namespace msgshow::sdl {
namespace {

using Clock = PacingClock;

int x_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version to know the struct's layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace

EventWait::EventWait(SDL_Window* window) : connection_(x_connection(window)) {}

bool EventWait::sleep_until(Clock::time_point deadline) const {
  if (connection_ >= 0) {
    // ppoll's timeout keeps the nanoseconds that poll's milliseconds would lose.
    pollfd connection{connection_, POLLIN, 0};
    const timespec left = time_left_until(deadline);
    if (ppoll(&connection, 1, &left, nullptr) < 0) return true;  // a signal
    return connection.revents != 0;
  }
  const auto whole = std::chrono::floor<std::chrono::milliseconds>(deadline - Clock::now());
  // The null event leaves what arrived in SDL's queue for the caller to read.
  if (whole.count() >= 1 && SDL_WaitEventTimeout(nullptr, static_cast<int>(whole.count())) == 1)
    return true;
  const timespec left = time_left_until(deadline);
  clock_nanosleep(CLOCK_MONOTONIC, 0, &left, nullptr);
  return true;
}

bool EventWait::events_ready() const {
  if (connection_ < 0) return true;
  pollfd connection{connection_, POLLIN, 0};
  // An error from poll gives -1 and counts as ready, so events are read rather than missed.
  return poll(&connection, 1, 0) != 0;
}

}  // namespace msgshow::sdl
