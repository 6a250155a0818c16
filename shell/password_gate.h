#pragma once

#include "shell/program.h"

namespace msgshow {

// Called by a show after it has taken a key. Returns when the gate was
// dismissed (wrong password, time-out); ends the show through resume_editor
// when the right password is typed, when none is configured, or in a preview.
void ask_show_password(Program& program);

// A key is waiting during a show or a preview: takes it, asks for the password
// as above and, when the gate returns, clears password_gate_dismissed again.
void take_key_and_ask_password(Program& program);

}  // namespace msgshow
