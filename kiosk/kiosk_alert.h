#pragma once

#include "shell/program.h"

namespace msgshow {

// The look at alert.txt that every key check of a kiosk show takes (a drawn
// character, a PAUSE's half second, an interval's check, the dark's 50 ms),
// with a stat of the file every tenth of a second and a read only when it has
// changed. An alert for this sign that has come interrupts whatever runs and
// hands over to run_alert; once the alert has ended (by its time, by `msgshow
// alert --end`, or by a new alert not for this sign), the show the schedule
// runs at that moment starts from its first message (start_show). An alert
// that cannot be read, names a message that cannot be shown, or has ended
// already is let be and said once on stderr and in the sign's status; while
// its message cannot be read it is tried again every second. Does nothing
// outside a kiosk show.
void look_for_alert(Program& program);

// The alert's message, again and again, each pass held two seconds, until
// the alert ends; the display is kept on meanwhile. A key opens the password
// gate as in the show.
[[noreturn]] void run_alert(Program& program);

}  // namespace msgshow
