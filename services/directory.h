#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/files.h"

namespace msgshow {

inline constexpr int directory_entry_width = 12;

// Lists the files matching the pattern into the table from `first_entry` on,
// one 12-character entry each (the name, then blanks). Attribute 0 or more lists
// ordinary files plus those whose hidden, system or directory bits it holds; -a
// lists only files whose attribute bits equal a. Never writes past the table's
// end, never prompts, never throws: the result code says how it went (0 done,
// 2 empty pattern or no match, 3 path not found, 19 to 31 device errors).
int list_directory(FileLayer& files, std::string_view pattern, int attribute,
                   std::vector<std::string>& table, int first_entry);

}  // namespace msgshow
