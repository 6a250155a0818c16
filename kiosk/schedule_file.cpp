#include "kiosk/schedule_file.h"

#include <vector>

#include "kiosk/schedule.h"

namespace msgshow {

std::string sign_schedule_name(std::string_view sign_name) {
  return std::string(sign_schedule_prefix) + std::string(sign_name) +
         std::string(sign_schedule_extension);
}

std::optional<std::string> schedule_file_for(const FileLayer& files, std::string_view sign_name) {
  std::vector<std::string> names;
  if (!sign_name.empty()) names.push_back(sign_schedule_name(sign_name));
  names.emplace_back(schedule_file_name);
  for (const std::string& name : names) {
    if (const std::optional<std::filesystem::path> found = find_file(files, name))
      return found->filename().string();
    // Not a file to read (a FIFO, a folder, a link that leads nowhere): the
    // schedule all the same, whose read says why it cannot be.
    if (anything_named(files, name)) return name;
  }
  return std::nullopt;
}

std::string read_schedule_file(FileLayer& files, std::string_view name) {
  std::string bytes = read_file(files, name, Lookup::working_only, largest_schedule_file_bytes);
  if (!bytes.empty() && bytes.back() != '\n')
    throw DiskError{std::string(name) + ": the last line has no line end (still being written?)"};
  return bytes;
}

}  // namespace msgshow
