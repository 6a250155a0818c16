#include "services/directory.h"

namespace msgshow {
namespace {

constexpr int result_done = 0;
constexpr int result_no_match = 2;  // also an empty pattern
constexpr int result_path_not_found = 3;
// A working folder that exists but cannot be read is reported as the device
// error "read fault" (19 + 11); Linux has no other device errors to report.
constexpr int result_unreadable_folder = 19 + 11;

constexpr size_t pattern_limit = 79;

constexpr int read_only_bit = 1;
constexpr int directory_bit = 16;
constexpr int low_attribute_bits = 31;

int attribute_bits(const DosEntry& entry) {
  return (is_read_only(entry) ? read_only_bit : 0) | (entry.directory ? directory_bit : 0);
}

// What the search itself returns: ordinary files always, folders only when the
// attribute asks for them; a negative attribute searches everything and the
// exact comparison happens afterwards.
bool found_by_search(const DosEntry& entry, int attribute) {
  return attribute < 0 || !entry.directory || (attribute & directory_bit) != 0;
}

bool kept(const DosEntry& entry, int attribute) {
  return attribute >= 0 ||
         (attribute_bits(entry) & low_attribute_bits) == -static_cast<long long>(attribute);
}

}  // namespace

int list_directory(FileLayer& files, std::string_view pattern, int attribute,
                   std::vector<std::string>& table, int first_entry) {
  pattern = pattern.substr(0, pattern_limit);
  if (pattern.empty()) return result_no_match;
  // Only the working folder is ever listed.
  if (pattern.find_first_of("/\\:") != std::string_view::npos) return result_path_not_found;

  DosListing listing = list_dos_entries(files, pattern);
  if (listing.status == ListingStatus::folder_missing) return result_path_not_found;
  if (listing.status == ListingStatus::folder_unreadable) return result_unreadable_folder;

  bool any_found = false;
  long long index = first_entry;
  for (const DosEntry& entry : listing.entries) {
    if (!found_by_search(entry, attribute)) continue;
    any_found = true;
    if (!kept(entry, attribute)) continue;
    // Matches beyond the end of the table are left out.
    if (index >= 0 && index < static_cast<long long>(table.size())) {
      std::string& field = table[static_cast<size_t>(index)];
      field = entry.name;
      field.resize(directory_entry_width, ' ');
    }
    ++index;
  }
  return any_found ? result_done : result_no_match;
}

}  // namespace msgshow
