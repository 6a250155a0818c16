#include "shell/prompts.h"

#include <string_view>

#include "services/drawing.h"
#include "services/random.h"
#include "services/rounding.h"
#include "services/text_pieces.h"

namespace msgshow {
namespace {

// Question words in 11, key letters in 14, their brackets in 15.
constexpr TextPiece save_first_pieces[] = {
    {"Do You Want To Save This Message First? ", 11},
    {"(", 15},
    {"Y", 14},
    {")", 15},
    {"es, ", 11},
    {"(", 15},
    {"N", 14},
    {")", 15},
    {"o, or ", 11},
    {"(", 15},
    {"C", 14},
    {")", 15},
    {"ancel. ", 11},
};
constexpr Cell save_first_start{12, 8};

constexpr TextPiece yes_no_pieces[] = {
    {"(", 15}, {"Y", 14}, {")", 15}, {"es or ", 11}, {"(", 15}, {"N", 14}, {")", 15}, {"o", 11},
};

constexpr Rect full_screen{0, 0, screen_width - 1, screen_height - 1};

// The ranges the figure values are scaled to: x, y, radius.
struct FigureRanges {
  int x;
  int y;
  int radius;
};
constexpr FigureRanges cell_ranges{209, 96, 210};
constexpr FigureRanges screen_ranges{639, 479, 639};

int scaled_random(Random& random, int range) {
  return static_cast<int>(round_half_even(next_random(random) * range));
}

void random_figure(Program& program, FigureRanges ranges) {
  ShellState& shell = program.state.shell;
  Random& random = program.random;
  shell.figure_x1 = scaled_random(random, ranges.x);
  shell.figure_x2 = scaled_random(random, ranges.x);
  shell.figure_y1 = scaled_random(random, ranges.y);
  shell.figure_y2 = scaled_random(random, ranges.y);
  // Sixteen equally likely colour numbers.
  shell.figure_colour = static_cast<int>(next_random(random) * 16);
  shell.figure_radius = scaled_random(random, ranges.radius);
}

}  // namespace

void clear_screen(Program& program) {
  fill_box(program.screen, full_screen, 0);
}

void draw_save_first_prompt(Program& program) {
  place_cursor(program.screen, save_first_start.row, save_first_start.column);
  draw_pieces(program.screen, save_first_pieces);
}

void draw_yes_no_hint(Program& program) {
  draw_pieces(program.screen, yes_no_pieces);
}

void random_cell_figure(Program& program) {
  random_figure(program, cell_ranges);
}

void random_screen_figure(Program& program) {
  random_figure(program, screen_ranges);
}

}  // namespace msgshow
