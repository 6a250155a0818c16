/*
 * Gives the sign's local time: the platform's clock, or in a rehearsal the chosen moment plus the
 * seconds since rehearsal_origin, so begin_rehearsal_day must have set that origin before
 * sign_local_time is asked.
 */
#include "kiosk/sign_clock.h"

#include "services/time/elapsed_time.h"

namespace msgshow {

bool is_rehearsal(const Program& program) {
  return program.state.kiosk.start.rehearsal_at.has_value();
}

LocalTime sign_local_time(Program& program) {
  const KioskState& kiosk = program.state.kiosk;
  if (!kiosk.start.rehearsal_at) return program.platform.local_time();
  return local_time_after(*kiosk.start.rehearsal_at,
                          seconds_since(program.platform, kiosk.rehearsal_origin));
}

void begin_rehearsal_day(Program& program) {
  program.state.kiosk.rehearsal_origin = program.platform.monotonic_seconds();
}

}  // namespace msgshow
