/*
 * Reduces a file or folder to a comparable stamp taken from its stat result; a failed stat gives a
 * stamp that does not exist. Repeated lookups keep their state in the caller's NameLookup, where
 * the working folder's stamp tells whether the remembered name still holds. That folder stamp is
 * kept only once settled, so a folder changed moments ago does not vouch for an earlier search.
 */
#include "services/files/file_stamp.h"

#include <sys/stat.h>

#include <chrono>

namespace msgshow {
namespace {

// The coarsest time of change a file system keeps (FAT: two seconds), with room to spare.
constexpr int64_t coarsest_change_ns = 3'000'000'000;

FileStamp stamp_of_status(const struct stat& status) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.changed_ns =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return stamp;
}

// The stamp of a regular file at the path (through links, as a lookup takes
// it); one that does not exist for anything else.
FileStamp regular_file_stamp(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return stamp_of_status(status);
}

}  // namespace

FileStamp stamp_of_path(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return stamp_of_status(status);
}

FileStamp stamp_of(const FileLayer& files, std::string_view name) {
  const auto path = find_file(files, name);
  return path ? stamp_of_path(*path) : FileStamp{};
}

FileStamp stamp_of(const FileLayer& files, std::string_view name, NameLookup& lookup) {
  if (lookup.name != name) lookup = {std::string(name), {}, {}};
  const std::filesystem::path& folder = files.working_directory;
  // Only an exact-case hit may skip the folder check. If DEMO.M32 was found as demo.m32, a
  // DEMO.M32 added later takes precedence, and only a new search notices it.
  if (!lookup.found.empty() && lookup.found == name) {
    const FileStamp stamp = regular_file_stamp(folder / lookup.found);
    if (stamp.exists) return stamp;
    // An existing folder never equals this empty stamp, which forces the search below.
    lookup.folder = {};  // gone: look again
  }
  if (!working_folder_unchanged(files, lookup.folder)) {
    const auto path = find_file(files, name);
    lookup.found = path ? path->filename().string() : std::string();
  }
  return lookup.found.empty() ? FileStamp{} : regular_file_stamp(folder / lookup.found);
}

FileStamp working_folder_stamp(const FileLayer& files) {
  return stamp_of_path(files.working_directory.empty() ? std::filesystem::path(".")
                                                       : files.working_directory);
}

bool is_settled(const FileStamp& stamp) {
  const int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  // A change 2 s ago is unsettled, one 4 s ago settled; a time in the future gives a negative age
  // and stays unsettled.
  return stamp.exists && now_ns - stamp.changed_ns > coarsest_change_ns;
}

bool working_folder_unchanged(const FileLayer& files, FileStamp& seen) {
  const FileStamp folder = working_folder_stamp(files);
  // Two empty stamps compare equal, so without the exists test a missing folder would pass as
  // unchanged.
  if (folder.exists && folder == seen) return true;
  seen = is_settled(folder) ? folder : FileStamp{};
  return false;
}

}  // namespace msgshow
