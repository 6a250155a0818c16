#include "kiosk/kiosk_show.h"

#include <iostream>
#include <string>

#include "kiosk/kiosk_alert.h"
#include "kiosk/kiosk_dark.h"
#include "kiosk/kiosk_schedule.h"
#include "kiosk/schedule_choice.h"
#include "kiosk/sign_clock.h"
#include "kiosk/sign_report.h"
#include "messages/message_file.h"
#include "services/files/file_stamp.h"
#include "services/files/files.h"
#include "show/font.h"
#include "showsetup/show_file.h"

namespace msgshow {

std::string message_problem(FileLayer& files, FontState& font, const std::string& name) {
  try {
    Document document;
    read_message_file(files, name, document);
    load_font(files, document.master_font, font);
    return {};
  } catch (const DiskError& failure) {
    return failure.message;
  }
}

namespace {

// A show file that cannot be read: said once on stderr, and in the status at once.
void say_show_problem(Program& program, const std::string& problem) {
  KioskState& kiosk = program.state.kiosk;
  if (problem != kiosk.show_problem)
    std::cerr << "msgshow: " << problem << " (what runs goes on)\n";
  kiosk.show_problem = problem;
  note_file_problem(program, problem);
}

// The running show is replaced by one read from its file; it starts from its
// first message.
void start_show_of_file(Program& program, ShowSettings changed) {
  ShowSettings& show = program.state.show;
  show = std::move(changed);
  show.show_current_index.reset();
  show.messages_shown = 0;
  show.show_start_time = program.platform.monotonic_seconds();
}

// The show the schedule gives replaces the running one (or the dark), once
// its file can be read; until then what runs goes on and the problem is said
// once.
void switch_to(Program& program, const std::string& file_name, const ScheduleChoice& wanted) {
  KioskState& kiosk = program.state.kiosk;
  const FileStamp stamp = stamp_of(program.files, file_name);
  ShowSettings changed = program.state.show;
  std::string bytes;
  try {
    bytes = read_named_show(program.files, file_name, changed);
  } catch (const DiskError& failure) {
    say_show_problem(program, failure.message);
    return;
  }
  kiosk.show_problem.clear();
  kiosk.show_file_name = file_name;
  kiosk.show_file_stamp = stamp;
  kiosk.show_file_bytes = std::move(bytes);
  kiosk.running = wanted;
  leave_the_dark(program);
  start_show_of_file(program, std::move(changed));
}

// The running show's file has changed: a new show in it that can be read
// replaces the running one; a file that holds the same show leaves it
// running, and so does one that is missing, half-written or no file at all,
// which is said.
void follow_running_file(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  const FileStamp stamp = stamp_of(program.files, kiosk.show_file_name, kiosk.show_file_lookup);
  if (stamp == kiosk.show_file_stamp) return;
  ShowSettings changed = program.state.show;
  std::string bytes;
  try {
    bytes = read_named_show(program.files, kiosk.show_file_name, changed);
  } catch (const DiskError& failure) {
    say_show_problem(program, failure.message);
    return;
  }
  kiosk.show_problem.clear();
  kiosk.show_file_stamp = stamp;
  if (bytes == kiosk.show_file_bytes) return;
  kiosk.show_file_bytes = std::move(bytes);
  start_show_of_file(program, std::move(changed));
}

}  // namespace

void take_kiosk_show(FileLayer& files, ShowSettings& show, FontState& font, KioskState& kiosk,
                     const LocalTime& now) {
  take_schedule(files, kiosk);
  kiosk.running = choose_scheduled_show(kiosk.schedule.rules, now);
  if (kiosk.running.show.off) {
    // The show runner turns dark at once. The sign's own show is read all the
    // same where it can be, so that a show stopped in the dark leaves that
    // show on the summary rather than an empty one that F10 would save.
    ShowSettings own = show;
    try {
      read_named_show(files, show_file_of(ScheduledShow{}, kiosk.start), own);
      show = std::move(own);
    } catch (const DiskError&) {
    }
    return;
  }
  const std::string file_name = show_file_of(kiosk.running.show, kiosk.start);
  const FileStamp stamp = stamp_of(files, file_name);
  std::string bytes = read_named_show(files, file_name, show);

  std::string first_problem;
  bool any_shown = false;
  for (size_t k = 0; k < show.show_names.size() && !any_shown; ++k) {
    const std::string problem = message_problem(files, font, show.show_names[k]);
    any_shown = problem.empty();
    if (first_problem.empty()) first_problem = problem;
  }
  if (!any_shown)
    throw DiskError{file_name + ": none of its messages can be shown (" + first_problem + ")"};
  kiosk.show_file_name = file_name;
  kiosk.show_file_stamp = stamp;
  kiosk.show_file_bytes = std::move(bytes);
}

namespace {

// The schedule and the show files at a message step of a kiosk show.
void follow_kiosk_files(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  follow_schedule(program.files, kiosk, std::cerr);
  if (!kiosk.schedule_problem.empty()) note_file_problem(program, kiosk.schedule_problem);
  const ScheduleChoice wanted =
      choose_scheduled_show(kiosk.schedule.rules, sign_local_time(program));
  if (wanted.show.off) {
    kiosk.running = wanted;
    go_dark(program);
    return;
  }
  const std::string file_name = show_file_of(wanted.show, kiosk.start);
  if (file_name != kiosk.show_file_name || kiosk_is_dark(program)) {
    switch_to(program, file_name, wanted);
    return;
  }
  kiosk.running = wanted;
  follow_running_file(program);
}

}  // namespace

void follow_show_file(Program& program) {
  if (!program.state.kiosk.kiosk_show) return;
  // A message step: the show runs, and an alert that has come interrupts it.
  program.state.kiosk.alert.on_screen = false;
  look_for_alert(program);
  follow_kiosk_files(program);
  report_sign_status(program);
}

}  // namespace msgshow
