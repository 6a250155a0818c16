#include "kiosk/sign_report.h"

#include <iostream>
#include <string>
#include <string_view>

#include "kiosk/kiosk_dark.h"
#include "kiosk/kiosk_schedule.h"
#include "kiosk/sign_clock.h"
#include "kiosk/sign_picture.h"
#include "kiosk/sign_status.h"
#include "services/files/files.h"
#include "services/text/name_rules.h"
#include "services/time/local_time_text.h"
#include "shell/command_line.h"

namespace msgshow {
namespace {

constexpr double status_every_seconds = 60;

bool minute_passed(double since, double now) {
  return since < 0 || now - since >= status_every_seconds;
}

bool reports_status(const KioskState& kiosk) {
  return kiosk.kiosk_show && is_sign_name(kiosk.start.sign_name);
}

std::string_view running_show(const Program& program) {
  return kiosk_is_dark(program) ? std::string_view("OFF")
                                : std::string_view(program.state.kiosk.show_file_name);
}

// The message of the alert on screen; empty while none is.
std::string_view alert_on_screen(const Program& program) {
  const KioskAlert& alert = program.state.kiosk.alert;
  return alert.on_screen && alert.in_force ? std::string_view(alert.in_force->message)
                                           : std::string_view();
}

// Whether the show, the window and the alert written last are still what
// runs: compared without making their texts, since the window's text follows
// from the schedule's choice alone while the run goes on.
bool same_as_written(const Program& program) {
  const SignReport& report = program.state.kiosk.report;
  return report.window_choice && *report.window_choice == program.state.kiosk.running &&
         running_show(program) == report.running && alert_on_screen(program) == report.alert;
}

// The message on screen: the alert's while one is shown; otherwise the one
// last read, while the show and the schedule's choice it was read for still
// run; none in the dark, or from a start or a change until the first message
// of what runs now is read.
const std::string& message_on_screen(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  if (kiosk.alert.on_screen && kiosk.alert.in_force) return kiosk.alert.in_force->message;
  SignReport& report = kiosk.report;
  if (kiosk_is_dark(program) || report.message_show != running_show(program) ||
      !(report.message_choice == kiosk.running))
    report.message.clear();
  return report.message;
}

std::string version_line() {
  std::string version = version_text();
  while (!version.empty() && version.back() == '\n') version.pop_back();
  return version;
}

}  // namespace

void say_sign_write_failure(Program& program, const DiskError& failure, std::string& said) {
  const KioskState& kiosk = program.state.kiosk;
  const bool already =
      failure.message == kiosk.report.failure_said || failure.message == kiosk.picture.failure_said;
  said = failure.message;
  if (!already) std::cerr << "msgshow: " << failure.message << " (the show goes on)\n";
}

void note_message_read(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  const ShowSettings& show = program.state.show;
  const std::optional<size_t> index = show.show_current_index;
  SignReport& report = kiosk.report;
  report.message =
      index && *index < show.show_names.size() ? show.show_names[*index] : std::string();
  report.message_show = running_show(program);
  report.message_choice = kiosk.running;
}

void note_file_problem(Program& program, const std::string& problem) {
  SignReport& report = program.state.kiosk.report;
  report.problem_at = iso_time_text(sign_local_time(program));
  if (problem == report.problem && !report.problem_new) return;
  report.problem = problem;
  report.problem_new = true;
  report_sign_status(program);
}

void report_sign_status(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  if (!reports_status(kiosk)) return;
  SignReport& report = kiosk.report;
  const double now = program.platform.monotonic_seconds();
  write_waiting_picture(program, now);
  // The minute runs from the start too: a start whose first message takes
  // long is written without one once it has passed.
  if (report.last_try < 0) report.last_try = now;
  const bool minute_due = minute_passed(report.last_try, now);
  const bool problem_due = report.problem_new && minute_passed(report.last_problem_try, now);
  // The first message read since a write that had none.
  const bool first_message = report.written_message.empty() && !report.message.empty();
  // Every key check of a drawn character comes here: what is not due is told
  // apart before any text is made.
  if (!minute_due &&
      (report.last_try_failed || (!problem_due && !first_message && same_as_written(program))))
    return;
  const bool dark = kiosk_is_dark(program);
  const std::string message = message_on_screen(program);
  const std::string running(running_show(program));
  const std::string window = current_window_text(program);
  const std::string alert(alert_on_screen(program));
  // A start or a change is told with what it puts on the screen: its first
  // message, or the dark; an alert as it comes and goes.
  const bool changed = running != report.running || window != report.window;
  const bool shown = dark || !message.empty();
  const bool news = (changed && shown) ||
                    (!dark && report.written_message.empty() && !message.empty()) ||
                    alert != report.alert;
  const bool due = minute_due || (!report.last_try_failed && (problem_due || news));
  if (!due) return;

  // The times of the sign's day, a rehearsal's too; the time of writing is the
  // wall clock's, by which `msgshow signs` tells how long ago it was.
  const LocalTime local = sign_local_time(program);
  if (running != report.running || report.since.empty()) report.since = iso_time_text(local);
  report.running = running;
  report.window = window;
  report.alert = alert;
  report.window_choice = kiosk.running;
  report.written_message = message;
  if (problem_due) report.last_problem_try = now;
  report.problem_new = false;
  report.last_try = now;

  SignStatus status;
  status.sign = kiosk.start.sign_name;
  status.version = version_line();
  status.show = running;
  status.message = message;
  status.since = report.since;
  status.window = window;
  status.problem = report.problem;
  status.problem_at = report.problem_at;
  status.alert = alert;
  status.rehearsal = is_rehearsal(program);
  status.written = iso_time_text(program.platform.local_time());
  try {
    write_file_in_folder(program.files, signs_folder, status_file_name(status.sign),
                         status_file_text(status));
    report.last_try_failed = false;
    report.failure_said.clear();
  } catch (const DiskError& failure) {
    // The show goes on; the status is tried again a minute later.
    report.last_try_failed = true;
    say_sign_write_failure(program, failure, report.failure_said);
  }
}

}  // namespace msgshow
