#pragma once

#include <string>
#include <vector>

namespace msgshow {

// Sorts entries 1 to `last` in ascending order of character codes (a prefix
// sorts first); entry 0 is never touched.
void sort_names(std::vector<std::string>& names, int last);

}  // namespace msgshow
