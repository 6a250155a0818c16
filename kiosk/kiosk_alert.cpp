#include "kiosk/kiosk_alert.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "kiosk/alert_file.h"
#include "kiosk/alert_watch.h"
#include "kiosk/kiosk_dark.h"
#include "kiosk/kiosk_show.h"
#include "kiosk/sign_picture.h"
#include "kiosk/sign_report.h"
#include "messages/message_file.h"
#include "services/time/elapsed_time.h"
#include "services/time/local_time_text.h"
#include "shell/password_gate.h"
#include "shell/screens.h"
#include "show/font.h"
#include "show/renderer.h"

namespace msgshow {
namespace {

// alert.txt is looked at this often, so an alert is on screen well within a
// second however often the key checks come.
constexpr double look_every_seconds = 0.1;
// An alert whose message cannot be read yet is tried again this often.
constexpr double message_retry_seconds = 1.0;
// Each pass of the alert's message is held this long before the next.
constexpr double hold_seconds = 2.0;
constexpr double hold_look_seconds = 0.05;

// A problem with the alert, said on stderr and in the status once until it changes.
void say_problem(Program& program, const std::string& problem) {
  KioskAlert& alert = program.state.kiosk.alert;
  if (problem != alert.problem) std::cerr << "msgshow: " << problem << '\n';
  alert.problem = problem;
  note_file_problem(program, problem);
}

// The wall clock in seconds since 1970-01-01 UTC, with fractions. An alert's
// times are those of the machine that gave it, so a rehearsal measures them
// on it too.
double wall_seconds(Program& program) {
  const LocalTime now = program.platform.local_time();
  return static_cast<double>(seconds_since_epoch(now)) + (now.seconds - std::floor(now.seconds));
}

void no_alert(KioskAlert& alert) {
  alert.in_force.reset();
  alert.waiting.reset();
  alert.problem.clear();
}

// The alert comes into force for this sign, its end counted on the
// monotonic clock from now: true when it is another than the one in force.
bool bring_in_force(Program& program, const Alert& given, double now) {
  KioskAlert& alert = program.state.kiosk.alert;
  alert.waiting.reset();
  alert.problem.clear();
  if (alert.in_force == given) return false;
  alert.in_force = given;
  alert.ends_at = std::numeric_limits<double>::infinity();
  if (given.until)
    alert.ends_at = now + (static_cast<double>(*given.until) - wall_seconds(program));
  return true;
}

// An alert for this sign whose message can be read comes into force; while
// it cannot, what runs goes on (an earlier alert too) and it waits. True when
// another alert came into force.
bool take_when_readable(Program& program, const Alert& given, double now) {
  KioskAlert& alert = program.state.kiosk.alert;
  // Checked with a font of its own: the message on screen keeps the one it draws with.
  FontState font;
  const std::string problem = message_problem(program.files, font, given.message);
  if (problem.empty()) return bring_in_force(program, given, now);
  alert.waiting = given;
  alert.next_try = now + message_retry_seconds;
  say_problem(program,
              std::string(alert_file_name) + ": " + problem + " (the alert waits for its message)");
  return false;
}

// alert.txt has changed: came, went, or holds something else. True when
// another alert came into force.
bool take_alert_file(Program& program, double now) {
  KioskAlert& alert = program.state.kiosk.alert;
  if (!alert.watch.stamp.exists) {
    no_alert(alert);
    return false;
  }
  const AlertReading reading = read_alert_file(program.files);
  if (!reading.alert) {
    // Cut short, still being written, or no alert at all: what runs goes on.
    alert.waiting.reset();
    say_problem(program, reading.fault + " (let be)");
    return false;
  }
  const Alert& given = *reading.alert;
  if (!is_alert_for(given, program.state.kiosk.start.sign_name)) {
    no_alert(alert);
    return false;
  }
  if (has_ended(given, static_cast<int64_t>(std::floor(wall_seconds(program))))) {
    no_alert(alert);
    say_problem(program, std::string(alert_file_name) + ": the alert of " + given.message +
                             " ended at " + iso_time_text_at(*given.until) + " (let be)");
    return false;
  }
  return take_when_readable(program, given, now);
}

// The screen goes back to the schedule's show of the moment, from its first
// message; after the dark, the dark begins afresh if the schedule still wants it.
[[noreturn]] void end_alert_show(Program& program) {
  program.state.kiosk.alert.on_screen = false;
  leave_the_dark(program);
  hand_over(&start_show);
}

// Reads the alert's message for the next pass; false, said once, when it
// cannot be read now.
bool read_alert_message(Program& program) {
  ProgramState& state = program.state;
  Document document;
  try {
    read_message_file(program.files, state.kiosk.alert.in_force->message, document);
    if (!holds_font(state.font, document.master_font))
      load_font(program.files, document.master_font, state.font);
  } catch (const DiskError& failure) {
    say_problem(program, std::string(alert_file_name) + ": " + failure.message);
    return false;
  }
  state.document = std::move(document);
  return true;
}

// Holds the alert's picture with the checks of the show.
void hold_alert(Program& program) {
  Platform& platform = program.platform;
  const double start = platform.monotonic_seconds();
  while (seconds_since(platform, start) < hold_seconds) {
    platform.wait_for_key(hold_look_seconds);
    if (platform.key_waiting()) take_key_and_ask_password(program);
    report_sign_status(program);
    look_for_alert(program);
  }
}

}  // namespace

void look_for_alert(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  if (!kiosk.kiosk_show) return;
  KioskAlert& alert = kiosk.alert;
  const double now = program.platform.monotonic_seconds();
  bool another_in_force = false;
  if (now >= alert.next_look) {
    alert.next_look = now + look_every_seconds;
    if (alert_file_changed(program.files, alert.watch)) {
      another_in_force = take_alert_file(program, now);
    } else if (alert.waiting && now >= alert.next_try) {
      another_in_force = take_when_readable(program, *alert.waiting, now);
    }
  }
  if (alert.in_force && now >= alert.ends_at) alert.in_force.reset();
  // An alert that has come in starts over, even while another one is shown.
  if (alert.in_force && (!alert.on_screen || another_in_force)) hand_over(&run_alert);
  if (!alert.in_force && alert.on_screen) end_alert_show(program);
}

void run_alert(Program& program) {
  KioskAlert& alert = program.state.kiosk.alert;
  alert.on_screen = true;
  // Whatever ran, the display is on while the alert shows.
  program.platform.allow_screen_saver(false);
  report_sign_status(program);
  bool drawn = false;
  for (;;) {
    if (read_alert_message(program) || drawn) {
      draw_message(program);
      report_sign_picture(program);
      drawn = true;
    }
    hold_alert(program);
  }
}

}  // namespace msgshow
