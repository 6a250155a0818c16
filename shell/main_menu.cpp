#include "shell/main_menu.h"

#include <array>

#include "companions/menu_art.h"
#include "services/cycle.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/key_table.h"
#include "services/time/delay.h"
#include "services/time/elapsed_time.h"
#include "shell/screens.h"
#include "show/font_state.h"

namespace msgshow {
namespace {

// One logo line drawn in a step: `back` lines behind the newest, in a colour.
struct Stroke {
  int back;
  Colour colour;
};

// A phase of the logo animation: the newest line runs from `first` to `last`,
// and each step draws the strokes in order.
struct Phase {
  int first;
  int last;
  std::array<Stroke, 4> strokes;
  int stroke_count;
};

// Each line is drawn in dark grey, turns white thirteen steps later, dark grey
// again after 38 and settles in light grey after 50; the last phases take the
// final lines through the same colours, so a pass ends with the whole logo in
// light grey.
constexpr Colour drawn = colours::dark_grey;
constexpr Colour lit = colours::white;
constexpr Colour settled = colours::light_grey;
constexpr Phase logo_phases[] = {
    {0, 12, {{{0, drawn}}}, 1},
    {13, 37, {{{0, drawn}, {13, lit}}}, 2},
    {38, 49, {{{0, drawn}, {13, lit}, {38, drawn}}}, 3},
    {50, 587, {{{0, drawn}, {13, lit}, {38, drawn}, {50, settled}}}, 4},
    {575, 587, {{{0, lit}, {26, drawn}, {38, settled}}}, 3},
    {562, 587, {{{0, drawn}, {13, settled}}}, 2},
    {575, 587, {{{0, settled}}}, 1},
};

constexpr double idle_seconds = 3.0;

// What each logo step gives delay_units: a fast machine waits, a slow one does not.
long long step_delay_units(SpeedClass speed_class) {
  return speed_class == SpeedClass::fast ? 1 : 0;
}

void draw_logo_line(Program& program, int line, Colour colour) {
  const ShellState& shell = program.state.shell;
  const std::vector<int16_t>& v = shell.title_lines;
  const int x = shell.title_x_offset;
  const int y = shell.title_y_offset;
  set_text_colours(program.screen, colour, colours::black);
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

void put_button(Program& program, MenuChoice choice, PutMode mode) {
  const auto button = static_cast<size_t>(choice);
  const Rect& area = menu_button_areas[button];
  put_image(program.screen, area.x1, area.y1, program.state.shell.button_images,
            button_image_elements[button], mode);
}

// Restores the highlighted button as captured and highlights its neighbour.
void move_highlight(Program& program, int step) {
  MenuChoice& choice = program.state.shell.menu_choice;
  put_button(program, choice, PutMode::as_stored);
  choice = static_cast<MenuChoice>(cycle(static_cast<int>(choice) + step, 0, menu_buttons - 1));
  put_button(program, choice, PutMode::inverted);
}

void choose_exit(Program& program) {
  program.state.shell.menu_choice = MenuChoice::exit;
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
        delay_units(program.platform, program.screen,
                    step_delay_units(program.state.shell.speed_class));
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
  if (shell.menu_choice == MenuChoice::exit) hand_over(show_exit_screen);

  Document& document = program.state.document;
  document.line_text.assign(document_slots, std::string{});
  document.line_format.assign(document_slots, FormatRecord{});
  clear_screen(program.screen);
  program.state.font.font_data.assign(font_data_values, 0);
  document.master_font = 1;
  if (shell.menu_choice == MenuChoice::show_messages) hand_over(start_show_selection);
  if (shell.menu_choice == MenuChoice::change_message) hand_over(change_messages);
  hand_over(create_message);
}

}  // namespace msgshow
