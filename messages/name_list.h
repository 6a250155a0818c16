#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/files/files.h"

namespace msgshow {

inline constexpr int max_listed_names = 301;
inline constexpr int padded_name_length = 8;

// The listed form of a directory entry: the name before the first ".M32" found at
// positions 1 to 9, padded with blanks to 8 characters; empty when there is none.
std::string listed_message_name(std::string_view entry);

// What a listing gave: the names kept, and whether the folder holds further
// messages that were left out.
struct CollectedNames {
  std::vector<std::string> names;  // padded to 8, in list order, at most 301
  bool more_exist = false;
};

// Lists the *.M32 files (not folders, and only valid message names), a name
// that several files share in different cases once, and keeps the first 301
// of them in list order with their padding.
CollectedNames collect_message_names(FileLayer& files);

// Puts padded names in list order: ascending character codes of the padded
// form, so a name that is a prefix of another comes first.
void sort_listed_names(std::vector<std::string>& names);

// The entry as the lists show it: 8 blanks for an index outside the list.
std::string shown_name(const std::vector<std::string>& names, int index);

// The file a listed name stands for: the name without its blanks, then ".M32".
std::string message_file_name(std::string_view listed_name);

}  // namespace msgshow
