#include "kiosk/kiosk_start.h"

#include <iostream>

#include "kiosk/kiosk_hooks.h"
#include "kiosk/kiosk_schedule.h"
#include "kiosk/kiosk_show.h"
#include "kiosk/sign_clock.h"
#include "services/drawing/drawing.h"
#include "services/platform/local_clock.h"
#include "services/random.h"
#include "shell/configuration.h"
#include "shell/screens.h"

namespace msgshow {

void start_kiosk_show(Program& program) {
  Platform& platform = program.platform;
  platform.set_close_request(CloseRequest::ends_program);
  seed_random(program.random, platform.time_of_day());
  const KioskStart start = program.state.kiosk.start;
  program.state = ProgramState{};

  // The show first: a sign that cannot show anything says so at once.
  ProgramState& state = program.state;
  state.kiosk.start = start;
  begin_rehearsal_day(program);
  take_kiosk_show(program.files, state.show, state.font, state.kiosk, sign_local_time(program));
  report_schedule_faults(state.kiosk.schedule, std::cerr);
  state.kiosk.kiosk_show = true;
  state.show_hooks = kiosk_show_hooks();
  // Nobody fills in the set-up form on a sign, and saving it would give a show
  // anyone can stop: without a configuration to read the start ends here.
  state.shell.show_password = read_show_password(program.files);
  set_graphics_mode(program.screen);
  start_show(program);
}

std::optional<std::string> kiosk_show_problem(const std::filesystem::path& data_directory,
                                              const KioskStart& start) {
  FileLayer files;
  files.data_directory = data_directory;
  // Only what the show file fills is needed, not a whole program state.
  ShowSettings show;
  FontState font;
  KioskState kiosk;
  kiosk.start = start;
  try {
    take_kiosk_show(files, show, font, kiosk, start.rehearsal_at.value_or(local_time_now()));
    read_show_password(files);
  } catch (const DiskError& failure) {
    return failure.message;
  }
  return std::nullopt;
}

}  // namespace msgshow
