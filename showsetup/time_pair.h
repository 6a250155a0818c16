#pragma once

#include "showsetup/step_keys.h"

namespace msgshow {

// Hours and minutes of the timed show, minutes and seconds of the pause: the
// smaller unit runs 0 to 59 and carries into the larger, which runs 0 to 999.
inline constexpr int larger_unit_limit = 999;
inline constexpr int smaller_unit_count = 60;

// One more of the smaller unit; 59 carries into the larger (which stays at most 999).
void add_smaller_unit(int& larger, int& smaller);
// One less of the smaller unit; below 0 it borrows from the larger, or stays 0.
void remove_smaller_unit(int& larger, int& smaller);
void add_larger_unit(int& larger);
void remove_larger_unit(int& larger);

// A two-unit entry of a set-up screen: the show's two values it sets and the
// columns where their numbers end on its row.
struct TimePairEntry {
  int ShowSettings::*larger;
  int ShowSettings::*smaller;
  int row;
  int larger_last_column;
  int smaller_last_column;
};

// Shows both numbers, then takes keys: F1 and F2 add and remove one of the
// smaller unit, F3 and F4 one of the larger, Enter runs `accept` (which leaves
// the screen or returns to refuse), Backspace `back`, Esc the main menu.
[[noreturn]] void run_time_pair_entry(Program& program, const TimePairEntry& entry,
                                      StepAction accept, StepAction back);

}  // namespace msgshow
