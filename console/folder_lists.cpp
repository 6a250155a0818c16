/*
 * Lists the messages, show files and schedules of the working folder and tells when a file
 * changed. Each call reads the folder anew. Shows and schedules are sorted first and get their
 * shared file put in front afterwards, so sorting cannot move it.
 */
#include "console/folder_lists.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "console/request_names.h"
#include "kiosk/schedule.h"
#include "messages/name_list.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "showsetup/show_file.h"

namespace msgshow {

MessageNames folder_message_names(FileLayer& files) {
  const CollectedNames collected = collect_message_names(files);
  MessageNames result;
  result.more_exist = collected.more_exist;
  for (const std::string& name : collected.names) result.names.emplace_back(trim_blanks(name));
  return result;
}

std::vector<std::string> folder_show_files(FileLayer& files) {
  std::vector<std::string> shows;
  for (const std::string& name : list_dos_names(files, "*" + std::string(named_show_extension)))
    if (is_named_show_file_name(name)) shows.push_back(name);
  // std::unique removes only equal neighbours, so the sort has to come first.
  std::sort(shows.begin(), shows.end());
  shows.erase(std::unique(shows.begin(), shows.end()), shows.end());
  if (file_exists(files, show_file_name)) shows.insert(shows.begin(), std::string(show_file_name));
  return shows;
}

std::vector<std::string> folder_schedule_files(const FileLayer& files) {
  std::vector<std::string> schedules;
  bool shared = false;
  // With an error code instead of exceptions, an unreadable folder gives an empty list, and a walk
  // that breaks off gives the names found so far.
  std::error_code error;
  for (std::filesystem::directory_iterator it(files.working_directory, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!it->is_regular_file(error)) continue;
    // Compared in lower case, so "Schedule.TXT" counts as the shared schedule too; it is listed
    // once, under its standard name.
    if (lower_case(name) == schedule_file_name) {
      shared = true;
    } else if (request_schedule_file(name)) {
      schedules.push_back(name);
    }
  }
  std::sort(schedules.begin(), schedules.end());
  if (shared) schedules.insert(schedules.begin(), std::string(schedule_file_name));
  return schedules;
}

std::string file_changed_text(const FileLayer& files, const std::string& name) {
  const std::optional<std::filesystem::path> path = find_file(files, name);
  struct stat status {};
  if (!path || ::stat(path->c_str(), &status) != 0) return {};
  std::tm local{};
  const std::time_t when = status.st_mtim.tv_sec;
  // localtime_r fills our own buffer, where localtime would share one between the server's
  // threads.
  if (localtime_r(&when, &local) == nullptr) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace msgshow
