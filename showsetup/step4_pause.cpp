// Step 4: the pause between two messages, in minutes and seconds.

#include <array>

#include "services/drawing.h"
#include "shell/screens.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"
#include "showsetup/time_pair.h"

namespace msgshow {

namespace {

constexpr int value_colour = 14;
constexpr int values_row = 18;
constexpr int minutes_last_column = 36;
constexpr int seconds_last_column = 50;

ShowSettings& show(Program& program) {
  return program.state.show;
}

// Draws both numbers, since a carry or borrow in the seconds also changes the minutes: 0:59 plus a
// second becomes 1:00.
void draw_pause(Program& program) {
  draw_number_ending_at(program.screen, values_row, minutes_last_column,
                        show(program).interval_minutes, value_colour, 0);
  draw_number_ending_at(program.screen, values_row, seconds_last_column,
                        show(program).interval_seconds, value_colour, 0);
}

void second_more(Program& program) {
  add_smaller_unit(show(program).interval_minutes, show(program).interval_seconds);
  draw_pause(program);
}

// At 0:00 nothing is left to borrow from, so the pause stays 0:00 rather than going negative.
void second_less(Program& program) {
  remove_smaller_unit(show(program).interval_minutes, show(program).interval_seconds);
  draw_pause(program);
}

void minute_more(Program& program) {
  add_larger_unit(show(program).interval_minutes);
  draw_pause(program);
}

void minute_less(Program& program) {
  remove_larger_unit(show(program).interval_minutes);
  draw_pause(program);
}

// Any pause is accepted; none at all means the messages follow one another.
void accept_pause(Program&) {
  // With a pause of 0:00, enter_show_effect sets the effect to none and passes on to the summary
  // without showing its own screen.
  hand_over(enter_show_effect);
}

// Returns to the choice of length, not to the time or count entry that may have come before this
// step.
void back_to_step3(Program&) {
  hand_over(enter_show_length);
}

// Same layout as the time entry of step 3: F1 and F2 step the smaller unit, F3 and F4 the larger.
constexpr std::array<StepKey, 7> pause_keys{{
    {function_key(1), second_more},
    {function_key(2), second_less},
    {function_key(3), minute_more},
    {function_key(4), minute_less},
    {enter_key, accept_pause},
    {backspace_key, back_to_step3},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_pause(Program& program) {
  const PictureList& list = picture_lists[4];
  show_step_pictures(program, list, 4);
  // Has to follow show_step_pictures, which clears the list's area and would take the numbers with
  // it.
  draw_pause(program);
  run_step_keys(program, pause_keys);
}

}  // namespace msgshow
