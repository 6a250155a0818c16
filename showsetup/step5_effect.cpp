// Step 5: the effect shown during the pause, with a running demonstration of
// the figures in a grid of six cells.

#include <array>
#include <optional>
#include <string>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/figure_pace.h"
#include "services/drawing/random_figures.h"
#include "shell/screens.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"

namespace msgshow {

namespace {

// The demonstration grid: two bands split into three cells each.
constexpr Colour grid_colour = colours::white;
constexpr Rect upper_band = pictures::effect_values[0];
constexpr Rect lower_band = pictures::effect_values[1];
constexpr int cell_dividers[] = {213, 427};

// Where the figures of a cell start: the cell's top-left inside the frame.
constexpr int left_cell_x = 2;
constexpr int middle_cell_x = 215;
constexpr int right_cell_x = 429;
constexpr int upper_cell_y = 193;
constexpr int lower_cell_y = 323;
constexpr Rect upper_circle_clip{215, 193, 425, 289};
constexpr Rect lower_circle_clip{215, 323, 425, 419};

constexpr double demonstration_pass_seconds = round_seconds(0, 1);

enum class Figure { line, circle, box, filled_box };

// One figure with fresh values, offset to its cell.
void draw_figure(Program& program, Figure figure, int x, int y, Rect circle_clip) {
  FigureValues& f = program.state.shell.figure;
  random_cell_figure(program.random, f);
  Screen& screen = program.screen;
  const Rect box{f.figure_x1 + x, f.figure_y1 + y, f.figure_x2 + x, f.figure_y2 + y};
  switch (figure) {
    case Figure::line:
      set_text_colours(screen, f.figure_colour, colours::black);
      draw_line(screen, box.x1, box.y1, box.x2, box.y2);
      break;
    case Figure::circle:
      draw_circle(screen, box.x1, box.y1, f.figure_radius, f.figure_colour, circle_clip);
      break;
    case Figure::box:
      draw_box(screen, box, f.figure_colour);
      break;
    case Figure::filled_box:
      fill_box(screen, box, f.figure_colour);
      break;
  }
}

void draw_grid(Screen& screen) {
  draw_box(screen, upper_band, grid_colour);
  draw_box(screen, lower_band, grid_colour);
  set_text_colours(screen, grid_colour, colours::black);
  for (const int x : cell_dividers) {
    draw_line(screen, x, upper_band.y1, x, upper_band.y2);
    draw_line(screen, x, lower_band.y1, x, lower_band.y2);
  }
}

// One pass: cells 1 to 4 one figure each, cell 5 all four; cell 6 stays empty.
void demonstration_pass(Program& program) {
  draw_figure(program, Figure::line, left_cell_x, upper_cell_y, {});
  draw_figure(program, Figure::circle, middle_cell_x, upper_cell_y, upper_circle_clip);
  draw_figure(program, Figure::box, right_cell_x, upper_cell_y, {});
  draw_figure(program, Figure::filled_box, left_cell_x, lower_cell_y, {});
  draw_figure(program, Figure::line, middle_cell_x, lower_cell_y, {});
  draw_figure(program, Figure::circle, middle_cell_x, lower_cell_y, lower_circle_clip);
  draw_figure(program, Figure::box, middle_cell_x, lower_cell_y, {});
  draw_figure(program, Figure::filled_box, middle_cell_x, lower_cell_y, {});
}

// F1 to F7 choose the effects from "Blank Screen" to "Combination".
template <IntervalEffect effect>
void choose_effect(Program& program) {
  program.state.show.interval_effect = effect;
  hand_over(enter_show_summary);
}

void back_to_step4(Program&) {
  hand_over(enter_show_pause);
}

constexpr std::array<StepKey, 9> effect_keys{{
    {function_key(1), choose_effect<IntervalEffect::blank_screen>},
    {function_key(2), choose_effect<IntervalEffect::random>},
    {function_key(3), choose_effect<IntervalEffect::lines>},
    {function_key(4), choose_effect<IntervalEffect::circles>},
    {function_key(5), choose_effect<IntervalEffect::boxes>},
    {function_key(6), choose_effect<IntervalEffect::filled_boxes>},
    {function_key(7), choose_effect<IntervalEffect::combination>},
    {backspace_key, back_to_step4},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_effect(Program& program) {
  ShowSettings& show = program.state.show;
  if (show.interval_minutes == 0 && show.interval_seconds == 0) {
    show.interval_effect = IntervalEffect::none;
    hand_over(enter_show_summary);
  }
  const PictureList& list = picture_lists[5];
  show_step_pictures(program, list, 5);
  draw_grid(program.screen);
  // Each cell gets a figure (the combination cell a round) at the pace of the
  // show's filled boxes; one key is looked at after each pass and keys
  // without an action are dropped.
  FigurePace pace{program.platform.monotonic_seconds()};
  for (;;) {
    demonstration_pass(program);
    wait_for_next_round(program.platform, pace, demonstration_pass_seconds);
    if (const std::optional<std::string> key = take_waiting_key(program.platform))
      action_for(effect_keys, *key, ignore_key)(program);
  }
}

}  // namespace msgshow
