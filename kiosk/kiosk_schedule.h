#pragma once

#include <iosfwd>
#include <string>

#include "shell/program.h"

namespace msgshow {

// The show file of the sign's own show: fileco32.dat, or NAME.SHW after
// --quickshow NAME.
std::string own_show_file(const KioskStart& start);

// The show file a scheduled show comes from; empty for OFF.
std::string show_file_of(const ScheduledShow& show, const KioskStart& start);

// Reads the schedule the sign follows, when the folder has one, into `kiosk`.
// Throws DiskError, saying why, when it cannot be read.
void take_schedule(FileLayer& files, KioskState& kiosk);

// At each message step: a schedule that has changed and can be read replaces
// the one followed, and its bad lines are said on `errors`; one that cannot be
// read keeps the one followed, says why once and is tried again at the next
// step; without a schedule file the sign's own show runs.
void follow_schedule(FileLayer& files, KioskState& kiosk, std::ostream& errors);

// The bad lines of the schedule followed, one line each.
void report_schedule_faults(const KioskSchedule& schedule, std::ostream& errors);

// What the schedule runs now, as the sign decided at its last message step;
// as text, the window and the show ("07:00-11:00 BREAKFST", "22:00-06:00
// OFF"), or the show alone for a rule without a window and for the sign's
// own show ("fileco32.dat").
const ScheduleChoice& current_schedule_choice(const Program& program);
std::string current_window_text(const Program& program);

}  // namespace msgshow
