#include "services/files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace msgshow {
namespace {

constexpr std::string_view unique_part_template = "XXXXXX";
constexpr std::string_view unique_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// True when the entry of the open directory is a regular file of this user
// last changed before `latest` (seconds since the epoch).
bool is_own_file_older_than(int directory_fd, const char* name, time_t latest) {
  struct stat status {};
  if (::fstatat(directory_fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < latest;
}

// Removes the stale temporary files of the open folder; closes it.
void remove_stale_in_open_folder(int folder_fd, bool (*is_written_name)(std::string_view),
                                 std::chrono::seconds age) {
  // The listing owns the descriptor from here on.
  std::unique_ptr<DIR, DirectoryCloser> listing(::fdopendir(folder_fd));
  if (!listing) {
    ::close(folder_fd);
    return;
  }
  const time_t latest = ::time(nullptr) - static_cast<time_t>(age.count());
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::optional<std::string_view> target = temporary_name_target(entry->d_name);
    if (!target || !is_written_name(*target)) continue;
    if (is_own_file_older_than(folder_fd, entry->d_name, latest))
      ::unlinkat(folder_fd, entry->d_name, 0);
  }
}

int open_working_folder(const FileLayer& files) {
  const std::filesystem::path folder =
      files.working_directory.empty() ? std::filesystem::path(".") : files.working_directory;
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

std::string fresh_temporary_name(std::string_view target) {
  unsigned char random[unique_part_template.size()];
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's randomness the time serves: the name is made
    // afresh (O_EXCL) whatever it is.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (size_t k = 0; k < sizeof random; ++k)
      random[k] = static_cast<unsigned char>(now.tv_nsec >> (5 * k));
  }
  std::string name = "." + std::string(target) + ".";
  for (unsigned char r : random) name += unique_characters[r % unique_characters.size()];
  return name;
}

std::optional<std::string_view> temporary_name_target(std::string_view name) {
  // A dot, a target of at least one character, a dot, the unique part.
  const size_t unique_size = unique_part_template.size();
  if (name.size() < unique_size + 3 || name.front() != '.') return std::nullopt;
  const std::string_view unique = name.substr(name.size() - unique_size);
  if (name[name.size() - unique_size - 1] != '.' ||
      !std::all_of(unique.begin(), unique.end(), is_letter_or_digit))
    return std::nullopt;
  return name.substr(1, name.size() - unique_size - 2);
}

void remove_stale_temporary_files(FileLayer& files, bool (*is_written_name)(std::string_view),
                                  std::chrono::seconds age) {
  const int folder_fd = open_working_folder(files);
  if (folder_fd >= 0) remove_stale_in_open_folder(folder_fd, is_written_name, age);
}

void remove_stale_temporary_files_in(FileLayer& files, std::string_view folder,
                                     bool (*is_written_name)(std::string_view),
                                     std::chrono::seconds age) {
  const int parent_fd = open_working_folder(files);
  if (parent_fd < 0) return;
  const int folder_fd = ::openat(parent_fd, std::string(folder).c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ::close(parent_fd);
  if (folder_fd >= 0) remove_stale_in_open_folder(folder_fd, is_written_name, age);
}

}  // namespace msgshow
