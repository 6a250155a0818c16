#include "services/text/sort_names.h"

#include <algorithm>

namespace msgshow {

void sort_names(std::vector<std::string>& names, int last) {
  const long long end = std::min<long long>(last, static_cast<long long>(names.size()) - 1);
  if (end < 2) return;
  // Equal entries are equal texts, so any sort gives the same table.
  std::sort(names.begin() + 1, names.begin() + end + 1);
}

}  // namespace msgshow
