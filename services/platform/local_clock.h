#pragma once

#include "services/time/calendar.h"

namespace msgshow {

// The machine's local date and time now, read afresh from the C library, so
// that a clock set forward or back and a change to or from summer time show
// at the next reading.
LocalTime local_time_now();

}  // namespace msgshow
