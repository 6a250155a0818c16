/*
 * Writes the console password's hash to a file in the working folder and reads it back, refusing a
 * file whose type, permissions or content don't fit.
 */
#include "console/password_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "services/password_hash.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr size_t largest_hash_file_bytes = 512;

}  // namespace

void store_console_password(FileLayer& files, std::string_view password) {
  write_file(files, console_password_file, hash_password(password) + "\n",
             fs::perms::owner_read | fs::perms::owner_write, PermissionRule::exact);
}

std::string read_console_password_hash(FileLayer& files) {
  const std::string name(console_password_file);
  const fs::path path = files.working_directory / name;
  struct stat status {};
  // lstat doesn't follow a symbolic link, so a link fails the plain file test below even when it
  // points to a good file.
  if (::lstat(path.c_str(), &status) != 0)
    throw DiskError{"no console password is stored in " + name + "; " +
                    std::string(set_password_hint)};
  if (!S_ISREG(status.st_mode))
    throw DiskError{name + " is not a plain file; " + std::string(set_password_hint)};
  // Mode 0644 is refused for its group and other read bits; 0600 passes.
  if ((status.st_mode & (S_IWGRP | S_IWOTH | S_IRGRP | S_IROTH)) != 0)
    throw DiskError{name + " may be read or changed by others than its owner; chmod 600 " + name +
                    " first"};
  // The size limit bounds the read, and the loop takes off the line end that
  // store_console_password adds.
  std::string hash = read_file(files, name, Lookup::working_only, largest_hash_file_bytes);
  while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r')) hash.pop_back();
  if (!is_usable_password_hash(hash))
    throw DiskError{name + " does not hold a password hash; " + std::string(set_password_hint)};
  return hash;
}

}  // namespace msgshow
