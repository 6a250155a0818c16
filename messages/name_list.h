#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/files/files.h"

namespace msgshow {

inline constexpr int name_table_entries = 356;  // indexes 0 to 355
inline constexpr int first_listed_index = 7;    // where collected names start before sorting
inline constexpr int max_listed_names = 301;
inline constexpr int padded_name_length = 8;

// The listed form of a directory entry: the name before the first ".M32" found at
// positions 1 to 9, padded with blanks to 8 characters; empty when there is none.
std::string listed_message_name(std::string_view entry);

// What a listing gave: how many names it stored, and whether the folder holds
// further messages that were left out.
struct CollectedNames {
  int count = 0;
  bool more_exist = false;
};

// Lists the *.M32 files (not folders, and only valid message names), a name
// that several files share in different cases once, and stores the first 301
// of them in list order (the order sort_message_names gives) with their padding
// at indexes 7 onward of `names`, which must hold 356 entries.
CollectedNames collect_message_names(FileLayer& files, std::vector<std::string>& names);

// Sorts entries 1 to 7 + count; the names end at indexes 8 to the returned
// name_list_end (7 + count).
int sort_message_names(std::vector<std::string>& names, int count);

// The entry as the lists show it: 8 blanks for an empty or missing entry.
std::string shown_name(const std::vector<std::string>& names, int index);

// The file a listed name stands for: the name without its blanks, then ".M32".
std::string message_file_name(std::string_view listed_name);

}  // namespace msgshow
