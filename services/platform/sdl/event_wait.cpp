#include "services/platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <time.h>

#include <algorithm>

namespace msgshow::sdl {
namespace {

using Clock = PacingClock;

timespec timespec_of(Clock::duration d) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(d);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::nanoseconds(d - seconds).count())};
}

int x_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace

EventWait::EventWait(SDL_Window* window) : connection_(x_connection(window)) {}

bool EventWait::sleep_until(Clock::time_point deadline) const {
  if (connection_ >= 0) {
    pollfd connection{connection_, POLLIN, 0};
    const timespec left = timespec_of(std::max(deadline - Clock::now(), Clock::duration{0}));
    return ppoll(&connection, 1, &left, nullptr) != 0;
  }
  // SDL's own wait, in whole milliseconds, ends early when an event comes
  // (and leaves it queued); then a sleep to the deadline itself, which
  // steady_clock gives on CLOCK_MONOTONIC.
  const auto whole = std::chrono::floor<std::chrono::milliseconds>(deadline - Clock::now());
  if (whole.count() >= 1 && SDL_WaitEventTimeout(nullptr, static_cast<int>(whole.count())) == 1)
    return true;
  const timespec at = timespec_of(deadline.time_since_epoch());
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
  return true;
}

bool EventWait::events_ready() const {
  if (connection_ < 0) return true;
  pollfd connection{connection_, POLLIN, 0};
  return poll(&connection, 1, 0) != 0;
}

}  // namespace msgshow::sdl
