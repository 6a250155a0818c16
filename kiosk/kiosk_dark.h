#pragma once

#include "shell/program.h"

namespace msgshow {

// True while an OFF window of the schedule keeps a kiosk show dark.
bool kiosk_is_dark(const Program& program);

// An OFF window begins: the screen turns black and nothing is drawn; the
// system may blank the display and save power meanwhile.
void go_dark(Program& program);

// A show starts after an OFF window: the display is kept on again.
void leave_the_dark(Program& program);

// The time between two looks at the schedule in the dark: a second of
// watching the keyboard, looking every 50 ms. A key opens the password gate,
// which ends the show or comes back; its box shows on the black screen, and
// the display is kept on while it is open.
void wait_in_the_dark(Program& program);

}  // namespace msgshow
