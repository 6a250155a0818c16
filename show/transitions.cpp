#include "show/transitions.h"

#include <algorithm>
#include <span>

#include "services/drawing/drawing.h"
#include "services/drawing/figure_pace.h"
#include "services/drawing/random_figures.h"
#include "services/rounding.h"
#include "services/time/elapsed_time.h"
#include "shell/password_gate.h"

namespace msgshow {
namespace {

// Random draws round(r * 5 + 3), 3 to 8 (halves to even), and takes the
// effect of that number: Lines to Combination, or a font reload without an
// interval.
constexpr IntervalEffect random_picks[] = {
    IntervalEffect::lines,        IntervalEffect::circles,     IntervalEffect::boxes,
    IntervalEffect::filled_boxes, IntervalEffect::combination, IntervalEffect::reload_font};
constexpr double random_pick_span = 5;
constexpr long long random_pick_first = 3;
// Blank Screen sleeps between its checks at most this long; a key ends the
// sleep at once.
constexpr double blank_look_seconds = 0.05;

// Draws one random figure and gives the share of the screen it fills.
using Figure = double (*)(Program&);

Rect figure_box(const FigureValues& s) {
  return Rect{s.figure_x1, s.figure_y1, s.figure_x2, s.figure_y2};
}

// Fresh values for the next figure on the whole screen.
const FigureValues& next_figure(Program& program) {
  random_screen_figure(program.random, program.state.shell.figure);
  return program.state.shell.figure;
}

double random_line(Program& program) {
  const FigureValues& s = next_figure(program);
  set_text_colours(program.screen, s.figure_colour, program.screen.background_colour);
  draw_line(program.screen, s.figure_x1, s.figure_y1, s.figure_x2, s.figure_y2);
  return 0;
}

double random_circle(Program& program) {
  const FigureValues& s = next_figure(program);
  draw_circle(program.screen, s.figure_x1, s.figure_y1, s.figure_radius, s.figure_colour);
  return 0;
}

double random_box(Program& program) {
  const FigureValues& s = next_figure(program);
  draw_box(program.screen, figure_box(s), s.figure_colour);
  return 0;
}

double random_filled_box(Program& program) {
  const FigureValues& s = next_figure(program);
  const Rect box = figure_box(s);
  fill_box(program.screen, box, s.figure_colour);
  return share_of_screen(box);
}

// The figures each effect adds to the screen per round, in order.
constexpr Figure lines[] = {random_line};
constexpr Figure circles[] = {random_circle};
constexpr Figure boxes[] = {random_box};
constexpr Figure filled_boxes[] = {random_filled_box};
constexpr Figure combination[] = {random_line, random_circle, random_box, random_filled_box};

struct Effect {
  IntervalEffect which;
  std::span<const Figure> figures;
  double seconds_per_round;  // the pace the eye can follow
};

constexpr Effect effects[] = {
    {IntervalEffect::blank_screen, {}, 0},  // nothing but the checks
    {IntervalEffect::lines, lines, round_seconds(1, 0)},
    {IntervalEffect::circles, circles, round_seconds(1, 0)},
    {IntervalEffect::boxes, boxes, round_seconds(1, 0)},
    {IntervalEffect::filled_boxes, filled_boxes, round_seconds(0, 1)},
    {IntervalEffect::combination, combination, round_seconds(3, 1)},
};

const Effect* find_effect(IntervalEffect which) {
  for (const Effect& effect : effects)
    if (effect.which == which) return &effect;
  return nullptr;  // none or reload_font: no interval
}

double interval_length(const ShowSettings& show) {
  return 60.0 * show.interval_minutes + show.interval_seconds;
}

}  // namespace

void run_interval(Program& program) {
  ShowSettings& show = program.state.show;
  clear_screen(program.screen);
  show.interval_start_time = program.platform.monotonic_seconds();
  show.effect_now = show.interval_effect;
  if (show.effect_now == IntervalEffect::random)
    show.effect_now = random_picks[static_cast<size_t>(
        round_half_even(next_random(program.random) * random_pick_span + random_pick_first) -
        random_pick_first)];

  const Effect* effect = find_effect(show.effect_now);
  if (effect == nullptr) return;
  // The figures come at a pace the eye can follow, a large filled one taking
  // the time of several rounds; the wait before each check never runs past the
  // interval's end. Past the effect's cap the picture holds.
  const double end = show.interval_start_time + interval_length(show);
  const double effect_end = show.interval_start_time + show.effect_seconds_cap;
  FigurePace pace{show.interval_start_time};
  int rounds_left = 0;  // of the time the last figures take
  int rounds_due = 1;
  do {
    if (effect->figures.empty()) {  // Blank Screen: only the checks, a look at a time
      const double left =
          screen_wait_left(program.platform, show.interval_start_time, interval_length(show));
      if (left > 0) program.platform.wait_for_key(std::min(left, blank_look_seconds));
      continue;
    }
    for (int round = 0; round < rounds_due; ++round) {
      if (rounds_left == 0 && program.platform.monotonic_seconds() < effect_end) {
        double filled = 0;
        for (Figure figure : effect->figures) filled += figure(program);
        rounds_left = rounds_taken(effect->seconds_per_round, filled);
      }
      if (rounds_left > 0) --rounds_left;
    }
    // One round, or every round due by the window's next frame.
    rounds_due = wait_for_due_rounds(program.platform, pace, effect->seconds_per_round, end);
  } while (!interval_check(program));
}

bool interval_check(Program& program) {
  ShowSettings& show = program.state.show;
  Platform& platform = program.platform;
  if (platform.key_waiting()) {
    set_graphics_mode(program.screen);
    take_key_and_ask_password(program);
  }
  // The show's hook between characters runs through a long interval too.
  program.state.show_hooks.between_characters(program);
  if (screen_wait_over(platform, show.interval_start_time, interval_length(show))) {
    set_graphics_mode(program.screen);
    return true;
  }
  return false;
}

}  // namespace msgshow
