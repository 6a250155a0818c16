/*
 * Changes a pair of numbers, such as hours and minutes, by keys. The key loop first looks a key up
 * among the four that change a value, applies the change straight to the show settings and redraws
 * both numbers; any other key goes to the leaving keys or is ignored. Since the settings are
 * changed at once, leaving with Backspace or Esc does not undo an entry.
 */
#include "showsetup/time_pair.h"

#include <algorithm>
#include <array>
#include <string>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"

namespace msgshow {

// 2:59 becomes 3:00: the smaller unit reaches 60, returns to 0 and passes one on.
void add_smaller_unit(int& larger, int& smaller) {
  ++smaller;
  if (smaller >= smaller_unit_count) {
    smaller = 0;
    add_larger_unit(larger);
  }
}

void remove_smaller_unit(int& larger, int& smaller) {
  --smaller;
  if (smaller >= 0) return;
  // 2:00 becomes 1:59, while 0:00 stays as it is because there is nothing to borrow from.
  if (larger > 0) {
    smaller = smaller_unit_count - 1;
    --larger;
  } else {
    smaller = 0;
  }
}

void add_larger_unit(int& larger) {
  larger = std::min(larger + 1, larger_unit_limit);
}

void remove_larger_unit(int& larger) {
  larger = std::max(larger - 1, 0);
}

namespace {

constexpr Colour value_colour = colours::yellow;

using UnitChange = void (*)(int& larger, int& smaller);

// The two larger-unit functions take one number, so lambdas adapt them to the common signature and
// drop the smaller unit.
constexpr std::array<KeyBinding<UnitChange>, 4> unit_keys{{
    {function_key(1), add_smaller_unit},
    {function_key(2), remove_smaller_unit},
    {function_key(3), [](int& larger, int&) { add_larger_unit(larger); }},
    {function_key(4), [](int& larger, int&) { remove_larger_unit(larger); }},
}};

void draw_time_pair(Program& program, const TimePairEntry& entry) {
  const ShowSettings& show = program.state.show;
  draw_number_ending_at(program.screen, entry.row, entry.larger_last_column, show.*entry.larger,
                        value_colour, colours::black);
  draw_number_ending_at(program.screen, entry.row, entry.smaller_last_column, show.*entry.smaller,
                        value_colour, colours::black);
}

}  // namespace

void run_time_pair_entry(Program& program, const TimePairEntry& entry, StepAction accept,
                         StepAction back) {
  // Built on each call because accept and back differ from screen to screen.
  const std::array<StepKey, 3> leaving_keys{{
      {enter_key, accept},
      {backspace_key, back},
      {escape_key, leave_to_main_menu},
  }};
  ShowSettings& show = program.state.show;
  draw_time_pair(program, entry);
  for (;;) {
    const std::string key = program.platform.wait_key();
    if (const UnitChange change = action_for(unit_keys, key, nullptr)) {
      change(show.*entry.larger, show.*entry.smaller);
      draw_time_pair(program, entry);
    } else {
      // An accept that refuses the value returns here, and the loop waits for another key.
      action_for(leaving_keys, key, ignore_key)(program);
    }
  }
}

}  // namespace msgshow
