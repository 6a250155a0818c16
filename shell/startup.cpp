#include <string>
#include <string_view>

#include "companions/command_line.h"
#include "companions/menu_art.h"
#include "messages/recovery_file.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/drawing/text_screen.h"
#include "services/keys.h"
#include "services/random.h"
#include "services/rounding.h"
#include "services/text/text_helpers.h"
#include "services/time/delay.h"
#include "shell/configuration.h"
#include "shell/disk_guard.h"
#include "shell/main_menu.h"
#include "shell/screens.h"
#include "shell/title_file.h"

namespace msgshow {
namespace {

constexpr Colour title_text_colour = colours::yellow;
constexpr int keyboard_flush_reads = 1000;
constexpr long long title_pause_units = 5000;

constexpr Cell gate_prompt_cell{24, 31};
constexpr std::string_view press_text = "Press ";
constexpr std::string_view continue_text = "To Continue";
constexpr Colour gate_text_colour = colours::light_magenta;
constexpr int gate_character_colour = colours::white + colours::blinking;

constexpr std::string_view title_lines_file = "titlelin.bit";
constexpr int logo_x_offset = 105;
constexpr int logo_y_offset = 51;
// The speed class of the menu's logo: every machine the program runs on is
// fast, two delay units a step.
constexpr SpeedClass machine_speed_class = SpeedClass::fast;
constexpr std::string_view menu_art_command = "vgaint32.exe /vga /w00 /dis";

// One of "@" and "A" to "Y": round(r * 25 + 64), halves to even.
char gate_character(Random& random) {
  // For r = 0.5 the sum is 76.5, which rounds to the even 76, "L". The two ends, "@" and "Y",
  // cover half as wide a range of r as the letters between them.
  return static_cast<char>(round_half_even(next_random(random) * 25 + 64));
}

void show_gate_prompt(Screen& screen, char gate) {
  locate_text_cursor(screen, gate_prompt_cell.row, gate_prompt_cell.column);
  set_text_screen_colour(screen, gate_text_colour);
  write_text_screen(screen, press_text);
  set_text_screen_colour(screen, gate_character_colour);
  write_text_screen(screen, std::string{gate, ' '});
  set_text_screen_colour(screen, gate_text_colour);
  write_text_screen(screen, continue_text);
}

// The typed key is upper-cased before the comparison, so a small letter opens the gate as well.
// Other keys are dropped and the wait goes on without a limit.
void wait_for_gate_key(Platform& platform, char gate) {
  const std::string wanted(1, gate);
  while (upper_case(platform.wait_key()) != wanted) {
  }
}

}  // namespace

void run_startup(Program& program) {
  Platform& platform = program.platform;
  Screen& screen = program.screen;
  platform.set_close_request(CloseRequest::ends_program);
  set_text_mode(screen);
  set_text_screen_colour(screen, title_text_colour);

  // A title file that cannot be shown gives the disk-error box and then the
  // menu, without the key gate.
  with_disk_guard(
      program, [&] { TitleFile(program.files).show_lines(screen, title_screen_lines); },
      RecoveryForm::start_up);

  // The title is complete: it shows while the keyboard is emptied. Keys typed
  // during the title and the pause do not count for the gate: the flush, then
  // whatever arrived during the pause.
  platform.show_frame();
  for (int i = 0; i < keyboard_flush_reads; ++i) platform.read_key();
  delay_units(platform, screen, title_pause_units);
  while (platform.key_waiting()) platform.read_key();

  seed_random(program.random, platform.time_of_day());
  const char gate = gate_character(program.random);
  show_gate_prompt(screen, gate);
  wait_for_gate_key(platform, gate);
  hand_over(recovery_file_exists(program.files) ? offer_recovered_message : enter_main_menu);
}

void enter_main_menu(Program& program) {
  program.state = ProgramState{};
  Platform& platform = program.platform;
  Screen& screen = program.screen;
  ShellState& shell = program.state.shell;
  platform.set_close_request(CloseRequest::ends_program);

  read_configuration(program);

  // On the first pass the title is still on the text screen.
  if (screen.mode == DisplayMode::text) {
    clear_text_screen(screen);
  } else {
    clear_screen(program.screen);
  }

  shell.title_lines.assign(title_line_values, 0);
  load_bitmap_file(program.files, title_lines_file, shell.title_lines);

  set_graphics_mode(screen);
  shell.title_y_offset = logo_y_offset;
  platform.show_frame();
  shell.speed_class = machine_speed_class;

  run_command_line(platform, screen, program.files, menu_art_command);

  shell.button_images.assign(button_image_values, 0);
  for (int button = 0; button < 4; ++button) {
    capture_image(screen, menu_button_areas[button], shell.button_images,
                  button_image_elements[button]);
  }
  put_image(screen, menu_button_areas[0].x1, menu_button_areas[0].y1, shell.button_images,
            button_image_elements[0], PutMode::inverted);

  shell.title_x_offset = logo_x_offset;
  shell.menu_choice = MenuChoice::show_messages;
  run_main_menu(program);
}

}  // namespace msgshow
