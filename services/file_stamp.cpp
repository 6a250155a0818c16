#include "services/file_stamp.h"

#include <sys/stat.h>

namespace msgshow {

FileStamp stamp_of(const FileLayer& files, std::string_view name) {
  FileStamp stamp;
  const auto path = find_file(files, name);
  struct stat status {};
  if (!path || ::stat(path->c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.changed_ns =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace msgshow
