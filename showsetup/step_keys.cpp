/*
 * Runs a set-up screen from its key table; the loop ends only when an action hands over to another
 * screen.
 */
#include "showsetup/step_keys.h"

#include "shell/screens.h"

namespace msgshow {

void run_step_keys(Program& program, std::span<const StepKey> table) {
  for (;;) action_for(table, program.platform.wait_key(), ignore_key)(program);
}

void ignore_key(Program&) {}

void leave_to_main_menu(Program& program) {
  (void)program;
  hand_over(enter_main_menu);
}

}  // namespace msgshow
