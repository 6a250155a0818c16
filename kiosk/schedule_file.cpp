#include "kiosk/schedule_file.h"

#include "kiosk/schedule.h"

namespace msgshow {

std::string sign_schedule_name(std::string_view sign_name) {
  return std::string(sign_schedule_prefix) + std::string(sign_name) +
         std::string(sign_schedule_extension);
}

std::optional<std::string> schedule_file_for(const FileLayer& files, std::string_view sign_name) {
  std::optional<std::filesystem::path> found;
  if (!sign_name.empty()) found = find_file(files, sign_schedule_name(sign_name));
  if (!found) found = find_file(files, schedule_file_name);
  if (!found) return std::nullopt;
  return found->filename().string();
}

std::string read_schedule_file(FileLayer& files, std::string_view name) {
  std::string bytes = read_file(files, name, Lookup::working_only, largest_schedule_file_bytes);
  if (!bytes.empty() && bytes.back() != '\n')
    throw DiskError{std::string(name) + ": the last line has no line end (still being written?)"};
  return bytes;
}

}  // namespace msgshow
