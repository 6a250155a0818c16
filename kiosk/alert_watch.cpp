#include "kiosk/alert_watch.h"

#include "kiosk/alert_file.h"

namespace msgshow {

bool alert_file_changed(const FileLayer& files, AlertWatch& watch) {
  // The path is made once: the look itself allocates nothing.
  if (watch.path.empty()) watch.path = files.working_directory / std::string(alert_file_name);
  const FileStamp stamp = stamp_of_path(watch.path);
  if (stamp == watch.stamp) return false;
  watch.stamp = stamp;
  return true;
}

}  // namespace msgshow
