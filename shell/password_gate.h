#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// Called by a show after it has taken a key. Returns when the gate was
// dismissed (wrong password, time-out); ends the show (the summary comes next)
// when the right password is typed or when none is configured; a preview goes
// back into the editor through resume_editor.
// A kiosk show reads the configuration's password again first; a rehearsal
// (--at) ends the program instead of the show.
void ask_show_password(Program& program);

// True while a show with a password runs: only the password leaves it.
bool show_is_locked(const Program& program);

// Tells the platform what the window does during a show: while a password
// guards it, closing the window opens the gate and Alt+Enter is ignored;
// otherwise closing the window ends the program.
void guard_show_window(Program& program);

// Opens the password box over the screen and takes the typed password: true
// when it is the right one (the box stays for the next screen to clear). A
// wrong one (after a beep) or five seconds without a key give the screen
// under the box back and false.
bool show_password_typed(Program& program);
// A key is waiting during a show or a preview: takes it and asks for the
// password as above; returns when the gate was dismissed and the show goes on.
void take_key_and_ask_password(Program& program);

}  // namespace msgshow
