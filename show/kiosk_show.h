#pragma once

#include "shell/program.h"

namespace msgshow {

// Reads the show file of the working folder into `show` and checks that at
// least one of its messages can be shown (loading fonts into `font`); remembers
// the file in `kiosk` so that a change is seen. Throws DiskError, saying why in
// one line, when the show cannot run.
void take_kiosk_show(FileLayer& files, ShowSettings& show, FontState& font, KioskState& kiosk);

// At each message step of a kiosk show: a show file that has changed and can
// be read replaces the running show, which starts again from its first
// message; one that cannot be read leaves the running show as it is and is
// tried again at the next step. Does nothing outside a kiosk show.
void follow_show_file(Program& program);

// How a kiosk show and a show that a password guards take their messages:
// calls `read_next` (which chooses the next message and reads it, throwing
// DiskError when it cannot) until a message is read; a message that cannot be
// read is skipped for this round. While none of the show can be read the
// screen stays as it is and the files are tried again every second, with the
// keyboard watched meanwhile.
void read_readable_message(Program& program, void (*read_next)(Program&));

}  // namespace msgshow
