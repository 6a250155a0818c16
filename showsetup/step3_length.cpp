// Step 3: how long the show runs, with the time entry (TIMED) and the count
// entry (COUNTED).

#include <algorithm>
#include <array>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"
#include "showsetup/time_pair.h"

namespace msgshow {

namespace {

constexpr Colour value_colour = colours::yellow;
// The hours end at column 36 and the minutes at column 48 of row 14. The member pointers let the
// shared two-number entry change show_hours and show_minutes directly.
constexpr TimePairEntry time_entry{&ShowSettings::show_hours, &ShowSettings::show_minutes, 14, 36,
                                   48};
constexpr int count_row = 13;
constexpr int count_last_column = 50;

ShowSettings& show(Program& program) {
  return program.state.show;
}

// Both entry screens use this for Backspace too, so from them it goes to the show order and not to
// the choice of length.
void back_to_step2(Program&) {
  hand_over(enter_show_order);
}

// The mode is stored first because hand_over does not return. Hours, minutes and count from an
// earlier choice stay in the settings untouched.
void continuous(Program& program) {
  show(program).show_length_mode = ShowLength::continuous;
  hand_over(enter_show_pause);
}

// The mode is already timed before a time is accepted, so leaving the entry with Backspace keeps
// it timed.
void timed(Program& program) {
  show(program).show_length_mode = ShowLength::timed;
  hand_over(enter_time_entry);
}

void counted(Program& program) {
  show(program).show_length_mode = ShowLength::counted;
  hand_over(enter_count_entry);
}

constexpr std::array<StepKey, 5> length_keys{{
    {backspace_key, back_to_step2},
    {function_key(1), continuous},
    {function_key(2), timed},
    {function_key(3), counted},
    {escape_key, leave_to_main_menu},
}};

void accept_time(Program& program) {
  // A show of 0 hours 0 minutes is refused by returning: the key loop goes on and the numbers stay
  // on the screen. One minute is enough to pass.
  if (show(program).show_hours == 0 && show(program).show_minutes == 0) return;
  hand_over(enter_show_pause);
}

void draw_count(Program& program) {
  draw_number_ending_at(program.screen, count_row, count_last_column,
                        show(program).show_count_times, value_colour, colours::black);
}

void count_more(Program& program) {
  // At show_count_limit the key changes nothing; the sum is clamped before it is stored, so the
  // number drawn is within range.
  show(program).show_count_times = std::min(show(program).show_count_times + 1, show_count_limit);
  draw_count(program);
}

void count_less(Program& program) {
  // The count may go down to 0 here, and accept_count is what refuses a 0.
  show(program).show_count_times = std::max(show(program).show_count_times - 1, 0);
  draw_count(program);
}

void accept_count(Program& program) {
  // Returning leaves run_step_keys waiting for the next key, so Enter on 0 has no effect.
  if (show(program).show_count_times == 0) return;
  hand_over(enter_show_pause);
}

constexpr std::array<StepKey, 5> count_keys{{
    {function_key(1), count_more},
    {function_key(2), count_less},
    {enter_key, accept_count},
    {backspace_key, back_to_step2},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_length(Program& program) {
  const PictureList& list = picture_lists[1];
  show_step_pictures(program, list, 3);
  run_step_keys(program, length_keys);
}

void enter_time_entry(Program& program) {
  // The entries clear only the top of the step: the help below stays.
  const PictureList& list = picture_lists[2];
  show_step_pictures(program, list, 2);
  run_time_pair_entry(program, time_entry, accept_time, back_to_step2);
}

void enter_count_entry(Program& program) {
  const PictureList& list = picture_lists[3];
  show_step_pictures(program, list, 2);
  // The count follows the pictures because show_step_pictures first fills the list's area with
  // black.
  draw_count(program);
  run_step_keys(program, count_keys);
}

}  // namespace msgshow
