#pragma once

#include "shell/program.h"

namespace msgshow {

// True for a rehearsal, a kiosk run started with --at.
bool is_rehearsal(const Program& program);

// The local time of the sign's day, which its schedule, its dark and its
// status follow: the wall clock's, or in a rehearsal the day rehearsed, from
// the moment --at gave on at real speed (on the monotonic clock, so a wall
// clock set meanwhile moves nothing).
LocalTime sign_local_time(Program& program);

// A rehearsal's day begins now.
void begin_rehearsal_day(Program& program);

}  // namespace msgshow
