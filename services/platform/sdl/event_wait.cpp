/*
 * The constructor picks one of two ways to sleep, and both methods then branch on connection_
 * alone. A connection_ of 0 or more implies that timer_ is open too, because a failed timer resets
 * it to -1 and the object falls back to SDL's wait.
 */
#include "services/platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace msgshow::sdl {
namespace {

using Clock = PacingClock;

// A moment of steady_clock, which is CLOCK_MONOTONIC.
timespec timespec_of(Clock::time_point at) {
  const Clock::duration since = at.time_since_epoch();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
}

int x_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know its layout, so it has to be filled in before the
  // call.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace

EventWait::EventWait(SDL_Window* window) : connection_(x_connection(window)) {
  if (connection_ >= 0) timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer_ < 0) connection_ = -1;
}

EventWait::~EventWait() {
  // The connection's descriptor belongs to the display, so it is not closed here.
  if (timer_ >= 0) close(timer_);
}

bool EventWait::sleep_until(Clock::time_point deadline) const {
  if (connection_ >= 0) {
    // Setting the timer again also clears its last expiry.
    const itimerspec at{{0, 0}, timespec_of(deadline)};
    timerfd_settime(timer_, TFD_TIMER_ABSTIME, &at, nullptr);
    pollfd both[] = {{connection_, POLLIN, 0}, {timer_, POLLIN, 0}};
    if (ppoll(both, 2, nullptr, nullptr) < 0) return true;  // a signal
    return both[0].revents != 0;
  }
  // Rounding down keeps SDL's wait from running past the deadline: with 16.7 ms left it waits 16
  // ms, and clock_nanosleep covers the rest.
  const auto whole = std::chrono::floor<std::chrono::milliseconds>(deadline - Clock::now());
  if (whole.count() >= 1 && SDL_WaitEventTimeout(nullptr, static_cast<int>(whole.count())) == 1)
    return true;
  const timespec at = timespec_of(deadline);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
  return true;
}

bool EventWait::events_ready() const {
  if (connection_ < 0) return true;
  pollfd connection{connection_, POLLIN, 0};
  // A timeout of 0 makes this a look without a wait; a failed poll counts as ready.
  return poll(&connection, 1, 0) != 0;
}

}  // namespace msgshow::sdl
