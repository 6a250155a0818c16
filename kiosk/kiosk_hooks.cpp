#include "kiosk/kiosk_hooks.h"

#include <string>

#include "kiosk/kiosk_alert.h"
#include "kiosk/kiosk_dark.h"
#include "kiosk/kiosk_show.h"
#include "kiosk/sign_picture.h"
#include "kiosk/sign_report.h"

namespace msgshow {
namespace {

void keep_up_between_characters(Program& program) {
  report_sign_status(program);
  look_for_alert(program);
}

// In the dark the screen's picture is the sign's, and the next look at the
// schedule comes a second later.
bool follow_between_messages(Program& program) {
  follow_show_file(program);
  if (!kiosk_is_dark(program)) return true;
  report_sign_picture(program);
  wait_in_the_dark(program);
  return false;
}

void note_message_or_problem(Program& program, const std::string& problem) {
  if (problem.empty()) {
    note_message_read(program);
  } else {
    note_file_problem(program, problem);
  }
}

}  // namespace

ShowHooks kiosk_show_hooks() {
  ShowHooks hooks;
  hooks.unattended = true;
  hooks.between_characters = keep_up_between_characters;
  hooks.between_messages = follow_between_messages;
  hooks.message_read = note_message_or_problem;
  hooks.message_drawn = report_sign_picture;
  return hooks;
}

}  // namespace msgshow
