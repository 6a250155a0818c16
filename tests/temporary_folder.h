#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace msgshow {

// A fresh folder under the system's temporary directory (or under `parent`),
// removed with all it holds when this goes away. Used by tests and benchmarks.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "msgshow",
                           const std::filesystem::path& parent = {}) {
    std::string pattern = ((parent.empty() ? std::filesystem::temp_directory_path() : parent) /
                           (std::string(prefix) + "-XXXXXX"))
                              .string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace msgshow
