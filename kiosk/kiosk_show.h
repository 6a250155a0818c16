#pragma once

#include <string>

#include "services/time/calendar.h"
#include "shell/program.h"

namespace msgshow {

// Reads the schedule of the working folder, if it has one, and the show it
// gives at `now` into `show`, checking that at least one of its messages can
// be shown (loading fonts into `font`); remembers both files in `kiosk` so
// that a change is seen. A schedule that gives OFF needs no show yet. Throws
// DiskError, saying why in one line, when the show cannot run.
void take_kiosk_show(FileLayer& files, ShowSettings& show, FontState& font, KioskState& kiosk,
                     const LocalTime& now);

// The reason a message cannot be shown now (its file or its font cannot be
// read, loading the font into `font`), or empty when it can.
std::string message_problem(FileLayer& files, FontState& font, const std::string& name);

// At each message step of a kiosk show (an alert that has come hands over to
// it first), decided afresh from the sign's clock: the show the schedule
// gives now, when it is another than the one running (or the screen was dark)
// and can be read, replaces the running show, which starts from its first
// message; OFF turns the screen dark. The same for a changed schedule and a
// changed show file. A file that cannot be read leaves the running show (or
// the dark) as it is and is tried again at the next step. Does nothing
// outside a kiosk show.
void follow_show_file(Program& program);

}  // namespace msgshow
