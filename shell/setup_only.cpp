/*
 * Runs the set-up form through the command-line runner, then leaves by throwing ProgramExit,
 * because a screen entry must not return.
 */
#include "companions/command_line.h"
#include "shell/configuration.h"
#include "shell/screens.h"

namespace msgshow {

void run_setup_only(Program& program) {
  program.platform.set_close_request(CloseRequest::ends_program);
  run_command_line(program.platform, program.screen, program.files, setup_command);
  throw ProgramExit{0};
}

}  // namespace msgshow
