#include "kiosk/kiosk_show.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "kiosk/kiosk_dark.h"
#include "kiosk/kiosk_schedule.h"
#include "kiosk/schedule_choice.h"
#include "kiosk/sign_report.h"
#include "messages/message_file.h"
#include "services/file_stamp.h"
#include "services/files.h"
#include "show/font.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

// While nothing of the show can be read, the files are tried again after a second.
constexpr double retry_seconds = 1.0;

// The reason a message of the show cannot be shown now, or empty when it can.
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

// The running show is replaced by one read from its file; it starts from its
// first message.
void start_show_of_file(Program& program, ShowSettings changed) {
  ShowSettings& show = program.state.show;
  show = std::move(changed);
  show.show_current_index = 0;
  show.messages_shown = 0;
  show.show_start_time = program.platform.time_of_day();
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
    if (failure.message != kiosk.show_problem)
      std::cerr << "msgshow: " << failure.message << " (what runs goes on)\n";
    kiosk.show_problem = failure.message;
    note_file_problem(program, failure.message);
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
// replaces the running one; a file that is missing or half-written, or holds
// the same show, leaves it running.
void follow_running_file(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  const FileStamp stamp = stamp_of(program.files, kiosk.show_file_name, kiosk.show_file_lookup);
  if (stamp == kiosk.show_file_stamp) return;
  ShowSettings changed = program.state.show;
  std::string bytes;
  try {
    bytes = read_named_show(program.files, kiosk.show_file_name, changed);
  } catch (const DiskError&) {
    return;
  }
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
  for (int k = 1; k <= show.show_name_count && !any_shown; ++k) {
    const std::string problem =
        message_problem(files, font, show.show_names[static_cast<size_t>(k)]);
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
      choose_scheduled_show(kiosk.schedule.rules, program.platform.local_time());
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
  if (program.state.kiosk.kiosk_show != 1) return;
  follow_kiosk_files(program);
  report_sign_status(program);
}

bool read_readable_message(Program& program, void (*read_next)(Program&)) {
  for (;;) {
    const int tries = std::max(1, program.state.show.show_name_count);
    for (int attempt = 0; attempt < tries; ++attempt) {
      try {
        read_next(program);
        note_message_read(program);
        return true;
      } catch (const DiskError& failure) {
        // Skipped for this round; it comes back once it can be read.
        note_file_problem(program, failure.message);
      }
    }
    watch_keys_for(program, retry_seconds);
    follow_show_file(program);
    if (kiosk_is_dark(program)) return false;
  }
}

}  // namespace msgshow
