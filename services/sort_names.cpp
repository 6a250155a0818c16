#include "services/sort_names.h"

#include <algorithm>
#include <array>

namespace msgshow {
namespace {

struct Range {
  int low = 0;
  int high = 0;
};

constexpr size_t stack_pairs = 16;

}  // namespace

void sort_names(std::vector<std::string>& names, int last) {
  last = static_cast<int>(std::min<long long>(last, static_cast<long long>(names.size()) - 1));
  if (last < 2) return;

  std::array<Range, stack_pairs> stack;
  size_t depth = 0;
  // The larger part waits on the stack, so 16 pairs cover tables far beyond
  // 65,536 entries; a range that would not fit is sorted on the spot instead.
  auto push = [&](int low, int high) {
    if (depth < stack.size())
      stack[depth++] = {low, high};
    else
      std::sort(names.begin() + low, names.begin() + high + 1);
  };

  std::string pivot;
  push(1, last);
  while (depth > 0) {
    auto [low, high] = stack[--depth];
    do {
      int i = low;
      int j = high;
      pivot = names[static_cast<size_t>((low + high) / 2)];
      do {
        while (names[static_cast<size_t>(i)] < pivot) ++i;
        while (pivot < names[static_cast<size_t>(j)]) --j;
        if (i <= j) {
          std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]);
          ++i;
          --j;
        }
      } while (j >= i);
      if (j - low < high - i) {
        if (i < high) push(i, high);
        high = j;
      } else {
        if (j > low) push(low, j);
        low = i;
      }
    } while (high > low);
  }
}

}  // namespace msgshow
