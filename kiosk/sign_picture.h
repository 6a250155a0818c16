#pragma once

#include "shell/program.h"

namespace msgshow {

// A sign's picture, for the fleet view: the 640 by 480 screen as a 16-colour
// PNG in signs/NAME.png, written when the picture after a message step
// differs from the last one written, at most once every this many seconds,
// so that a synced folder is not kept busy.
inline constexpr double picture_every_seconds = 10;

// After a message is drawn (or the screen turned dark) in a kiosk show of a
// named sign: takes the screen as the sign's picture when it differs from the
// one written last; it is written at once when its time has come, otherwise
// kept until then. A picture that cannot be written is said once on stderr
// and tried again with the next picture; the show goes on.
void report_sign_picture(Program& program);

// Writes the picture kept for later once its time has come at `now` (on the
// monotonic clock); next to nothing when none waits. Called with the status's
// checks.
void write_waiting_picture(Program& program, double now);

}  // namespace msgshow
