/*
 * Steps a pair of units up or down by one, in place, with the carry and borrow between them and
 * the limits at both ends.
 */
#include "showsetup/time_pair.h"

#include <algorithm>

namespace msgshow {

void add_smaller_unit(int& larger, int& smaller) {
  ++smaller;
  if (smaller >= smaller_unit_count) {
    // At the upper limit the carry is capped: 999:59 becomes 999:00.
    smaller = 0;
    add_larger_unit(larger);
  }
}

void remove_smaller_unit(int& larger, int& smaller) {
  --smaller;
  if (smaller >= 0) return;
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

}  // namespace msgshow
