#pragma once

#include <span>

#include "services/key_table.h"
#include "shell/program.h"

namespace msgshow {

using StepAction = void (*)(Program&);
using StepKey = KeyBinding<StepAction>;

// Reads keys until an action leaves the screen: a key of the table runs its
// action, every other key is dropped.
[[noreturn]] void run_step_keys(Program& program, std::span<const StepKey> table);

// The action of a key without one: nothing happens.
void ignore_key(Program& program);

// The action of Esc on every set-up screen.
[[noreturn]] void leave_to_main_menu(Program& program);

}  // namespace msgshow
