#include "shell/password_gate.h"

#include <sodium.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/keys.h"
#include "services/password_hash.h"
#include "services/text/text_helpers.h"
#include "services/text_entry.h"
#include "services/time/elapsed_time.h"
#include "shell/configuration.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr Rect gate_area{250, 200, 390, 250};
constexpr Rect gate_frame{252, 202, 388, 248};
constexpr Colour gate_frame_colour = colours::white;
constexpr Cell prompt_cell{14, 34};
constexpr Colour prompt_colour = colours::light_cyan;
constexpr std::string_view prompt_text = "ENTER PASSWORD";
constexpr Cell entry_cell{15, 34};
constexpr Colour echo_colour = colours::light_magenta;
constexpr Colour cursor_colour = colours::white;
constexpr std::string_view echo_mark = "*";
constexpr std::string_view cursor_block = "\xdb";
constexpr std::string_view wipe_blank = " ";
constexpr double idle_timeout_seconds = 5.0;
// The gate takes as long a password as the configuration can hold, and shows
// at most as many asterisks as its box has room for.
constexpr size_t longest_password = longest_configuration_text;
constexpr size_t most_echo_marks = 14;
// What the box takes: letters are upper-cased as they are typed.
constexpr TextEntry::Allowed gate_character = is_printable_ascii;

void wipe(std::string& key) {
  sodium_memzero(key.data(), key.size());
}

// One asterisk per typed character (as many as the box holds), then the block
// cursor.
void draw_entry(Screen& screen, size_t length) {
  set_text_colours(screen, echo_colour, colours::black);
  place_cursor(screen, entry_cell.row, entry_cell.column);
  for (size_t i = 0; i < std::min(length, most_echo_marks); ++i) draw_text(screen, echo_mark);
  set_text_colours(screen, cursor_colour, colours::black);
  draw_text(screen, cursor_block);
}

enum class GateEnd { enter, timed_out };

// Takes keys until Enter or five seconds without one, sleeping between them.
GateEnd read_password(Program& program, TextEntry& typed) {
  Platform& platform = program.platform;
  double idle_start = platform.monotonic_seconds();
  for (;;) {
    std::string key = key_before_wait_over(platform, idle_start, idle_timeout_seconds);
    if (key.empty()) return GateEnd::timed_out;
    std::string upper = upper_case(key);
    const auto first = static_cast<unsigned char>(upper[0]);
    wipe(key);
    wipe(upper);
    if (first == '\b') {
      typed.rub_out();
      draw_entry(program.screen, typed.length());
      draw_text(program.screen, wipe_blank);
    } else if (first == '\r') {
      return GateEnd::enter;
    } else if (typed.append(static_cast<char>(first))) {
      draw_entry(program.screen, typed.length());
    }
    idle_start = platform.monotonic_seconds();
  }
}

// A kiosk show asks for the password of the configuration as it is now, so a
// password changed for a whole fleet holds from the next key on. A
// configuration that cannot be read at that moment keeps the password that
// runs: it never unlocks the show.
void follow_configuration(Program& program) {
  if (!program.state.kiosk.kiosk_show || !program.state.show.show_running) return;
  try {
    program.state.shell.show_password = read_show_password(program.files);
  } catch (const DiskError&) {
    return;
  }
  guard_show_window(program);
}

// The show is over: its summary comes next, with the screen cleared and a
// close request ending the program again.
[[noreturn]] void stop_show(Program& program) {
  clear_screen(program.screen);
  program.platform.set_close_request(CloseRequest::ends_program);
  // A sign stopped in the dark before any show could be read has no show
  // to sum up (nor to save over the one on disk).
  const bool nothing_read = program.state.kiosk.kiosk_show && program.state.show.show_names.empty();
  hand_over(nothing_read ? &enter_main_menu : &enter_show_summary);
}

}  // namespace

bool show_password_typed(Program& program) {
  const std::string& password = program.state.shell.show_password;
  // The show goes on exactly where it was, in its own colours.
  Screen& screen = program.screen;
  const Colour foreground = screen.foreground_colour, background = screen.background_colour;
  const int cursor_row = screen.cursor_row, cursor_column = screen.cursor_column;

  SavedArea under_gate = open_dialog_box(screen, gate_area, gate_frame, gate_frame_colour);
  draw_text_at(screen, prompt_cell.row, prompt_cell.column, prompt_colour, colours::black,
               prompt_text);
  draw_text_at(screen, entry_cell.row, entry_cell.column, cursor_colour, colours::black,
               cursor_block);

  {
    // What is typed never reaches the screen, and is wiped however the gate closes.
    TextEntry typed(longest_password, gate_character, Secrecy::secret);
    if (read_password(program, typed) == GateEnd::enter) {
      // The box is left for whatever comes next to clear.
      if (password_matches(password, typed.text())) return true;
      program.platform.beep();
    }
  }
  under_gate.restore();
  set_text_colours(screen, foreground, background);
  screen.cursor_row = cursor_row;
  screen.cursor_column = cursor_column;
  return false;
}

void ask_show_password(Program& program) {
  follow_configuration(program);
  if (!show_is_locked(program) || show_password_typed(program)) {
    // A rehearsal of another day ends with its show: the summary, whose F10
    // and F9 save show files, is for the folder's real runs.
    if (program.state.kiosk.start.rehearsal_at) throw ProgramExit{0};
    // The preview goes back into the editor; a show ends.
    if (!program.state.show.show_running) resume_editor(program);
    stop_show(program);
  }
}

bool show_is_locked(const Program& program) {
  return program.state.show.show_running && !program.state.shell.show_password.empty();
}

void guard_show_window(Program& program) {
  program.platform.set_close_request(show_is_locked(program) ? CloseRequest::guards_show
                                                             : CloseRequest::ends_program);
}

void take_key_and_ask_password(Program& program) {
  program.platform.read_key();
  ask_show_password(program);
}

}  // namespace msgshow
