/*
 * Locates the running program's folder and, given such a folder, the data files that belong to it.
 */
#include "services/files/data_location.h"

#include <system_error>

namespace msgshow {

std::filesystem::path executable_directory(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, argv0 is resolved against the current directory, with no search
  // of PATH.
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

std::filesystem::path data_directory_for(const std::filesystem::path& executable_folder) {
  const std::filesystem::path build_tree = executable_folder / "data";
  std::error_code error;
  if (std::filesystem::is_directory(build_tree, error)) return build_tree;
  return (executable_folder / MSGSHOW_DATA_FROM_BINARY).lexically_normal();
}

}  // namespace msgshow
