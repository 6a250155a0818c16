#pragma once

#include <string>

#include "services/platform/platform.h"

namespace msgshow {

// How long ago `start`, a reading of the platform's monotonic clock, was.
double seconds_since(Platform& platform, double start);

// True when local midnight has passed within the last `seconds`. The waits
// of the screens (the menu's idle period, the password gate's time-out, the
// interval, the blinking pause, a timed show) end when it passes, as waits
// measured on the time of day always did.
bool midnight_passed_within(Platform& platform, double seconds);

// The seconds left of a wait of the screens that began at `start` (a
// monotonic reading) and lasts `length`: until the length has passed or
// midnight passes, whichever comes first; 0 once it is over.
double screen_wait_left(Platform& platform, double start, double length);

// Whether that wait is over: `length` seconds have passed, or midnight has
// passed meanwhile.
bool screen_wait_over(Platform& platform, double start, double length);

// Waits for a key while that wait lasts: the key, or the empty string once
// it is over. The screen sleeps meanwhile rather than polling.
std::string key_before_wait_over(Platform& platform, double start, double length);

}  // namespace msgshow
