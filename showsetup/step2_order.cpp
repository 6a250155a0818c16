// Step 2: RANDOM or ALPHABETICAL order.

#include <array>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"

namespace msgshow {

namespace {

// Reaches above y = 72, where the blanking done on leaving Step 1 begins.
constexpr Rect step1_help_area{376, 0, 639, 97};

void choose_random(Program& program) {
  // Stored before the hand-over, which does not return here.
  program.state.show.show_order = ShowOrder::random;
  hand_over(enter_show_length);
}

void choose_alphabetical(Program& program) {
  program.state.show.show_order = ShowOrder::alphabetical;
  hand_over(enter_show_length);
}

// Leaves show_order as it was; Step 1 rebuilds the names when Enter is pressed there again.
void back_to_step1(Program&) {
  hand_over(return_to_show_selection);
}

constexpr std::array<StepKey, 4> order_keys{{
    {backspace_key, back_to_step1},
    {function_key(1), choose_random},
    {function_key(2), choose_alphabetical},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_order(Program& program) {
  const PictureList& list = picture_lists[0];
  // Cleared before the pictures are shown, so the fill cannot wipe out any part of them.
  fill_box(program.screen, step1_help_area, colours::black);
  show_step_pictures(program, list, 2);
  run_step_keys(program, order_keys);
}

}  // namespace msgshow
