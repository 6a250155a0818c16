#pragma once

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

}  // namespace msgshow
