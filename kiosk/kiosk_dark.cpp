/*
 * Switches a kiosk show in and out of the dark through one flag in the kiosk state, which makes
 * repeated calls harmless, and polls for keys and alerts while it lasts.
 */
#include "kiosk/kiosk_dark.h"

#include "kiosk/kiosk_alert.h"
#include "services/drawing/drawing.h"
#include "shell/password_gate.h"

namespace msgshow {
namespace {

constexpr double key_look_seconds = 0.05;
constexpr double dark_look_seconds = 1.0;

}  // namespace

bool kiosk_is_dark(const Program& program) {
  return program.state.kiosk.dark;
}

void go_dark(Program& program) {
  // Without this return, a repeated call during one OFF window would clear the screen and show a
  // frame again.
  if (kiosk_is_dark(program)) return;
  program.state.kiosk.dark = true;
  clear_screen(program.screen);
  program.platform.show_frame();
  program.platform.allow_screen_saver(true);
}

void leave_the_dark(Program& program) {
  if (!kiosk_is_dark(program)) return;
  program.state.kiosk.dark = false;
  program.platform.allow_screen_saver(false);
}

void wait_in_the_dark(Program& program) {
  // Counts nominal steps of 0.05, about twenty to the second; time spent in the password gate is
  // not counted.
  for (double waited = 0; waited < dark_look_seconds; waited += key_look_seconds) {
    if (program.platform.key_waiting()) {
      // Someone is at the sign: the display stays on while the gate is open.
      program.platform.allow_screen_saver(false);
      take_key_and_ask_password(program);
      program.platform.allow_screen_saver(true);
    }
    look_for_alert(program);
    program.platform.wait(key_look_seconds);
  }
}

}  // namespace msgshow
