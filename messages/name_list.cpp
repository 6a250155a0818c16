#include "messages/name_list.h"

#include <algorithm>

#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace msgshow {

namespace {
constexpr std::string_view listing_pattern = "*.M32";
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

CollectedNames collect_message_names(FileLayer& files) {
  // Every match of the folder is looked at, not as many as a listing table
  // holds, so the names kept do not depend on the order the folder gives.
  CollectedNames collected;
  std::vector<std::string>& found = collected.names;
  for (const DosEntry& entry : list_dos_entries(files, listing_pattern).entries) {
    // A folder named like a message could never be opened, and as the first
    // name its preview would fail at every visit.
    if (entry.directory) continue;
    std::string name = listed_message_name(entry.name);
    // A file whose name the program could not have given it (made outside it,
    // such as SALE$.M32) is never opened by a show, so it is not offered.
    if (name.empty() || !is_valid_message_name(name)) continue;
    found.push_back(std::move(name));
  }
  // Sorted first, so the names kept are the first of the list as shown. The
  // listing gives names in capitals, so DEMO.M32 and demo.m32 read alike: the
  // name is listed once.
  sort_listed_names(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  collected.more_exist = found.size() > static_cast<size_t>(max_listed_names);
  if (collected.more_exist) found.resize(static_cast<size_t>(max_listed_names));
  return collected;
}

void sort_listed_names(std::vector<std::string>& names) {
  // Equal entries are equal texts, so any sort gives the same list.
  std::sort(names.begin(), names.end());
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
