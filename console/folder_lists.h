#pragma once

#include <string>
#include <vector>

#include "services/files/files.h"

namespace msgshow {

// The message names of the folder as the program's lists give them: bare,
// sorted, each once, at most the 301 a list holds.
struct MessageNames {
  std::vector<std::string> names;
  bool more_exist = false;
};
MessageNames folder_message_names(FileLayer& files);

// The show files of the folder: fileco32.dat first when it is there, then
// every NAME.SHW by name (upper-cased).
std::vector<std::string> folder_show_files(FileLayer& files);

// The schedules of the folder: schedule.txt first when it is there, then every
// schedule-NAME.txt by name, as the folder has them.
std::vector<std::string> folder_schedule_files(const FileLayer& files);

// When a file of the folder was last changed, local time "2026-12-21 07:42";
// empty when it cannot be told.
std::string file_changed_text(const FileLayer& files, const std::string& name);

}  // namespace msgshow
