#include "shell/main_menu.h"

#include <array>

#include "companions/menu_art.h"
#include "services/cycle.h"
#include "services/delay.h"
#include "services/drawing.h"
#include "services/elapsed_time.h"
#include "services/image.h"
#include "services/key_table.h"
#include "shell/screens.h"
#include "show/font_state.h"

namespace msgshow {
namespace {

// One logo line drawn in a step: `back` lines behind the newest, in a colour.
struct Stroke {
  int back;
  int colour;
};

// A phase of the logo animation: the newest line runs from `first` to `last`,
// and each step draws the strokes in order.
struct Phase {
  int first;
  int last;
  std::array<Stroke, 4> strokes;
  int stroke_count;
};

// Each line is drawn in 8, turns 15 thirteen steps later, 8 again after 38 and
// settles in 7 after 50; the last phases take the final lines through the same
// colours, so a pass ends with the whole logo in 7.
constexpr Phase logo_phases[] = {
    {0, 12, {{{0, 8}}}, 1},
    {13, 37, {{{0, 8}, {13, 15}}}, 2},
    {38, 49, {{{0, 8}, {13, 15}, {38, 8}}}, 3},
    {50, 587, {{{0, 8}, {13, 15}, {38, 8}, {50, 7}}}, 4},
    {575, 587, {{{0, 15}, {26, 8}, {38, 7}}}, 3},
    {562, 587, {{{0, 8}, {13, 7}}}, 2},
    {575, 587, {{{0, 7}}}, 1},
};

constexpr double idle_seconds = 3.0;

constexpr int first_choice = 1;
constexpr int show_messages_choice = 1;
constexpr int change_message_choice = 2;
constexpr int exit_choice = 4;

void draw_logo_line(Program& program, int line, int colour) {
  const ShellState& shell = program.state.shell;
  const std::vector<int16_t>& v = shell.title_lines;
  const int x = shell.title_x_offset;
  const int y = shell.title_y_offset;
  set_text_colours(program.screen, colour, 0);
  draw_line(program.screen, v[4 * line + 1] + x, v[4 * line + 2] + y, v[4 * line + 3] + x,
            v[4 * line + 4] + y);
}

// Reads one key without waiting and hands it to the menu.
void poll_menu_key(Program& program) {
  std::string key = program.platform.read_key();
  if (key.empty()) return;
  program.state.shell.key_text = std::move(key);
  handle_menu_key(program);
}

void put_button(Program& program, int choice, PutMode mode) {
  const Rect& area = menu_button_areas[choice - 1];
  put_image(program.screen, area.x1, area.y1, program.state.shell.button_images,
            button_image_elements[choice - 1], mode);
}

// Restores the highlighted button as captured and highlights its neighbour.
void move_highlight(Program& program, int step) {
  int& choice = program.state.shell.menu_choice;
  put_button(program, choice, PutMode::as_stored);
  choice = cycle(choice + step, first_choice, exit_choice);
  put_button(program, choice, PutMode::inverted);
}

void choose_exit(Program& program) {
  program.state.shell.menu_choice = exit_choice;
  select_menu_choice(program);
}

void highlight_previous(Program& program) {
  move_highlight(program, -1);
}

void highlight_next(Program& program) {
  move_highlight(program, +1);
}

void no_menu_action(Program&) {}

constexpr KeyBinding<void (*)(Program&)> menu_keys[] = {
    {escape_key, choose_exit},
    {enter_key, select_menu_choice},
    {up_key, highlight_previous},
    {down_key, highlight_next},
};

// The finished logo stays for the idle period; the menu sleeps until a key
// comes or the period is over, and hands each key to the menu at once.
void idle_period(Program& program) {
  ShellState& shell = program.state.shell;
  shell.idle_start_time = program.platform.monotonic_seconds();
  for (;;) {
    std::string key = key_before_wait_over(program.platform, shell.idle_start_time, idle_seconds);
    if (key.empty()) return;
    shell.key_text = std::move(key);
    handle_menu_key(program);
  }
}

}  // namespace

void run_main_menu(Program& program) {
  for (;;) {
    for (const Phase& phase : logo_phases) {
      for (int s = phase.first; s <= phase.last; ++s) {
        for (int i = 0; i < phase.stroke_count; ++i) {
          draw_logo_line(program, s - phase.strokes[i].back, phase.strokes[i].colour);
        }
        poll_menu_key(program);
        delay_units(program.platform, program.screen, program.state.shell.speed_class);
      }
    }
    idle_period(program);
  }
}

void handle_menu_key(Program& program) {
  action_for(menu_keys, program.state.shell.key_text, no_menu_action)(program);
}

void select_menu_choice(Program& program) {
  ShellState& shell = program.state.shell;
  shell.title_lines = {};
  shell.button_images = {};
  if (shell.menu_choice == exit_choice) hand_over(show_exit_screen);

  Document& document = program.state.document;
  document.line_text.assign(document_slots, std::string{});
  document.line_format.assign(document_slots, FormatRecord{});
  clear_screen(program.screen);
  program.state.font.font_data.assign(font_data_values, 0);
  document.master_font = 1;
  if (shell.menu_choice == show_messages_choice) hand_over(start_show_selection);
  if (shell.menu_choice == change_message_choice) hand_over(change_messages);
  hand_over(create_message);
}

}  // namespace msgshow
