#include "messages/name_list.h"

#include <algorithm>

#include "messages/message_file.h"
#include "services/directory.h"
#include "services/sort_names.h"
#include "services/text_helpers.h"

namespace msgshow {

namespace {
constexpr std::string_view listing_pattern = "*.M32";
// Read-only, hidden and system files. Folders are left out: a folder named
// like a message could never be opened, and as the first name its preview
// would fail at every visit.
constexpr int listing_attribute = 7;
constexpr std::string_view extension = ".M32";
constexpr int last_extension_position = 9;
}  // namespace

std::string listed_message_name(std::string_view entry) {
  for (int p = 1; p <= last_extension_position; ++p) {
    if (entry.size() >= static_cast<size_t>(p - 1) + extension.size() &&
        entry.substr(p - 1, extension.size()) == extension) {
      std::string name(entry.substr(0, p - 1));
      name.resize(padded_name_length, ' ');
      return name;
    }
  }
  return {};
}

int collect_message_names(FileLayer& files, std::vector<std::string>& names) {
  std::vector<std::string> listing(name_table_entries);
  list_directory(files, listing_pattern, listing_attribute, listing, 1);
  int count = 0;
  for (int i = 1; i <= listing_entries_examined && count < max_listed_names; ++i) {
    std::string name = listed_message_name(listing[i]);
    // A file whose name the program could not have given it (made outside it,
    // such as SALE$.M32) is never opened by a show, so it is not offered.
    if (name.empty() || !is_valid_message_name(name)) continue;
    // The listing gives names in capitals, so DEMO.M32 and demo.m32 read
    // alike: the name is listed once, and opening it takes DEMO.M32 first.
    const auto taken = names.begin() + first_listed_index;
    if (std::find(taken, taken + count, name) != taken + count) continue;
    names[first_listed_index + count] = std::move(name);
    ++count;
  }
  return count;
}

int sort_message_names(std::vector<std::string>& names, int count) {
  const int name_list_end = first_listed_index + count;
  sort_names(names, name_list_end);
  return name_list_end;
}

std::string shown_name(const std::vector<std::string>& names, int index) {
  std::string name = index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "";
  name.resize(padded_name_length, ' ');
  return name;
}

std::string message_file_name(std::string_view listed_name) {
  return std::string(trim_blanks(listed_name)) + std::string(extension);
}

}  // namespace msgshow
