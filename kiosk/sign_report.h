#pragma once

#include <string>

#include "shell/program.h"

namespace msgshow {

// Tells the working folder how a kiosk show is doing, in signs/NAME.txt: at
// the start, when the show or the schedule's window changes, when a file
// could not be read (the first such problem in a minute at once, later ones
// with the next write), and otherwise once a minute. Called at the start, at
// each message step, and through the show's hooks at every key check of a
// drawing, an interval and a wait; writes only when one of those is due, and
// costs next to nothing when none is. A status file that cannot be written is
// said once on stderr, let be and tried again a minute later. Does nothing
// outside a kiosk show or for a sign without a name.
void report_sign_status(Program& program);

// Remembers the message just read as the one on screen, for the show and the
// schedule's choice that run now: a start or a change is written with its
// first message, once that is on the screen.
void note_message_read(Program& program);

// Remembers a file that could not be read, and why, for the next status.
void note_file_problem(Program& program, const std::string& problem);

// Says on stderr that the sign's status or picture could not be written,
// once until the failure changes: `said`, the status's or the picture's,
// holds the failure said last and is cleared by a write that succeeds. A
// failure the other one has just said (signs/ is a link) is not said again.
void say_sign_write_failure(Program& program, const DiskError& failure, std::string& said);

}  // namespace msgshow
