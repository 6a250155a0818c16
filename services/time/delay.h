#pragma once

#include "services/drawing/screen.h"
#include "services/platform/platform.h"

namespace msgshow {

// Length of one delay unit (25 display line pulses) on the given screen:
// about 0.87 ms on the graphics screen, 0.89 ms on the text screen.
double delay_unit_seconds(DisplayMode mode);

// The time delay_units waits for n: n + 1 delay units when n is 1 or more,
// else none.
double delay_seconds(const Screen& screen, long long n);

// Waits n + 1 delay units when n is 1 or more; returns at once for 0.
void delay_units(Platform& platform, const Screen& screen, long long n);

}  // namespace msgshow
