#include "messages/message_removal.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "messages/name_list.h"

namespace msgshow {
namespace {

constexpr std::string_view write_protected = "The file or its folder is write-protected.";
constexpr std::string_view read_only = "The file is read-only.";
constexpr std::string_view already_gone = "The file is no longer in the folder.";

// Why a file of the name could not be removed.
std::string_view failure_reason(const DiskError& failure, const std::filesystem::path& path) {
  // The file layer's notice says the file itself is read-only.
  if (!failure.notice.empty()) return read_only;
  std::error_code error;
  return std::filesystem::exists(path, error) ? write_protected : already_gone;
}

}  // namespace

std::optional<RemovalFailure> remove_message_files(FileLayer& files, std::string_view listed_name) {
  const std::string file = message_file_name(listed_name);
  // The lists show one name for DEMO.M32, Demo.M32 and demo.m32, so all of
  // them go; otherwise the name would stay listed with another file behind it.
  const std::vector<std::filesystem::path> variants = find_case_variants(files, file);
  if (variants.empty()) return RemovalFailure{file, already_gone};
  for (const std::filesystem::path& path : variants)
    if (is_read_only(path)) return RemovalFailure{path.filename().string(), read_only};
  for (const std::filesystem::path& path : variants) {
    const std::string name = path.filename().string();
    try {
      remove_file(files, name);
    } catch (const DiskError& failure) {
      return RemovalFailure{name, failure_reason(failure, path)};
    }
  }
  return std::nullopt;
}

}  // namespace msgshow
