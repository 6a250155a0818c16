#pragma once

#include "services/platform/platform.h"

namespace msgshow {

// How long ago `start`, a reading of the platform's monotonic clock, was.
double seconds_since(Platform& platform, double start);

// True when local midnight has passed within the last `seconds`. The waits
// of the screens (the menu's idle period, the password gate's time-out, the
// interval, the blinking pause, a timed show) end when it passes, as waits
// measured on the time of day always did.
bool midnight_passed_within(Platform& platform, double seconds);

// A wait of the screens that began at `start` (a monotonic reading): over
// once `length` seconds have passed, or once midnight has passed meanwhile.
bool screen_wait_over(Platform& platform, double start, double length);

}  // namespace msgshow
