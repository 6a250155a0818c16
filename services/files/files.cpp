#include "services/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "services/files/temporary_files.h"
#include "services/text/name_rules.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

char ascii_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

std::string errno_text(int error) {
  return std::generic_category().message(error);
}

[[noreturn]] void fail(std::string_view what, std::string_view name, std::string_view reason) {
  throw DiskError{std::string(what) + " " + std::string(name) + ": " + std::string(reason)};
}

// No write permission bit set: read-only, whoever runs the program.
bool mode_is_read_only(mode_t mode) {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A read-only file is never replaced or deleted.
[[noreturn]] void fail_read_only(std::string_view what, std::string_view name) {
  throw DiskError{std::string(what) + " " + std::string(name) + ": the file is read-only",
                  std::string(name) + " is read-only."};
}

// A read-only working directory keeps its files as they are: nothing is
// created, replaced or deleted in it.
[[noreturn]] void fail_read_only_folder(std::string_view what, std::string_view name) {
  throw DiskError{std::string(what) + " " + std::string(name) + ": the folder is read-only",
                  "The folder is read-only."};
}

// Names are bare names of the working directory; anything that could reach
// another folder is refused.
void check_bare_name(std::string_view name, std::string_view what) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    fail(what, name, "not a plain file name");
}

// Counts an operation against an injected fault; true when this one is to fail.
bool fault_fires(FileLayer& files, FileOperation operation) {
  if (!files.fault || files.fault->operation != operation) return false;
  if (files.fault->skip > 0) {
    --files.fault->skip;
    return false;
  }
  files.fault.reset();
  return true;
}

void pass_fault_point(FileLayer& files, FileOperation operation, std::string_view what,
                      std::string_view name) {
  if (fault_fires(files, operation)) fail(what, name, "injected failure");
}

// An empty folder path means the current folder.
fs::path folder_or_current(const fs::path& folder) {
  return folder.empty() ? fs::path(".") : folder;
}

bool is_regular(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// An exact match first; otherwise the case-insensitive match (the smallest name
// when several differ only in case, so the choice does not depend on the
// directory's order).
std::optional<fs::path> find_in(const fs::path& directory, std::string_view name) {
  fs::path exact = directory / std::string(name);
  if (is_regular(exact)) return exact;
  std::error_code error;
  fs::directory_iterator it(folder_or_current(directory), error);
  std::optional<fs::path> found;
  std::string found_name;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (!same_ignoring_case(entry, name) || !is_regular(it->path())) continue;
    if (!found || entry < found_name) {
      found = directory / entry;
      found_name = entry;
    }
  }
  return found;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Hands the descriptor over to whoever closes it instead.
  void release() { fd_ = -1; }
  // Closes now and reports whether the close succeeded.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A temporary file of an open folder that is removed unless it has been
// renamed into place.
struct TemporaryFile {
  int folder_fd;
  std::string name;
  bool kept = false;
  ~TemporaryFile() {
    if (!kept) ::unlinkat(folder_fd, name.c_str(), 0);
  }
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Opens a folder to work inside it by descriptor.
int open_folder(const fs::path& folder) {
  return ::open(folder_or_current(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A fresh temporary file beside `target` in the open folder, under a name
// nothing had (never an existing file, never through a link), with the mode
// a new file gets: `mode` under the umask.
int create_temporary_file(int folder_fd, std::string_view target, mode_t mode, std::string& name) {
  constexpr int tries = 100;
  for (int k = 0; k < tries; ++k) {
    name = fresh_temporary_name(target);
    const int fd = ::openat(folder_fd, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Why there is no regular file to read under `name` in the folder: nothing,
// or something else of that name.
std::string why_not_a_file(const fs::path& folder, std::string_view name) {
  const fs::path path = folder_or_current(folder) / std::string(name);
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "no such file";
  const bool link = S_ISLNK(status.st_mode);
  if (link && ::stat(path.c_str(), &status) != 0)
    return errno == ELOOP ? "a link loop" : "a link that leads nowhere";
  const std::string what = S_ISDIR(status.st_mode)                              ? "a folder"
                           : S_ISFIFO(status.st_mode)                           ? "a FIFO"
                           : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                           : S_ISSOCK(status.st_mode)                           ? "a socket"
                                                                                : "a file";
  return (link ? "a link to " : "") + what + ", not a regular file";
}

bool glob_match(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || ascii_upper(pattern[p]) == ascii_upper(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A folder the file layer makes: open to all, as far as the umask lets it.
constexpr mode_t new_folder_mode = 0777;

int64_t nanoseconds_of(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// How much of a file a read takes: up to its `line_count`-th line end, and at
// most `byte_limit` bytes; a longer file is cut at the limit or refused.
struct ReadShape {
  size_t line_count;
  size_t byte_limit;
  bool cut_at_limit;
};

[[noreturn]] void fail_too_large(std::string_view name, size_t byte_limit) {
  fail("cannot read", name, "larger than " + std::to_string(byte_limit) + " bytes");
}

// Opens a file for reading without waiting: a FIFO without a writer opens at
// once. What was opened is then checked on the descriptor itself, so a name
// swapped between the look-up and the open cannot make a read wait.
int open_without_waiting(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// The status of an open regular file, in blocking mode again for the read;
// anything else (a FIFO, a device, a folder) cannot be read.
struct stat regular_file_status(int fd, std::string_view name) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail("cannot open", name, errno_text(errno));
  if (!S_ISREG(status.st_mode)) fail("cannot open", name, "not a regular file");
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    fail("cannot open", name, errno_text(errno));
  return status;
}

// Reads what the shape asks for from an open regular file of `size` bytes.
std::string read_shaped(int fd, std::string_view name, ReadShape shape, off_t size) {
  const bool counting_lines = shape.line_count != SIZE_MAX;
  // One byte past the limit tells a file that is too large from one that fits.
  const size_t most =
      shape.cut_at_limit || shape.byte_limit == SIZE_MAX ? shape.byte_limit : shape.byte_limit + 1;
  std::string content;
  if (!counting_lines)
    content.reserve(std::min(most, static_cast<size_t>(std::max<off_t>(size, 0))));
  size_t line_ends = 0;
  // Small pieces while lines are counted, so that the start of a long file
  // is all that is read.
  std::vector<char> buffer(
      std::min<size_t>(counting_lines ? 1 << 12 : 1 << 16, std::max<size_t>(most, 1)));
  while (line_ends < shape.line_count && content.size() < most) {
    const size_t wanted = std::min(buffer.size(), most - content.size());
    const ssize_t got = ::read(fd, buffer.data(), wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail("cannot read", name, errno_text(errno));
    }
    if (got == 0) break;
    const std::string_view piece(buffer.data(), static_cast<size_t>(got));
    if (counting_lines)
      line_ends += static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n'));
    content += piece;
  }
  if (counting_lines && line_ends >= shape.line_count) {
    // Only the asked-for lines: cut after the line end that completes them.
    size_t position = 0;
    for (size_t n = 0; n < shape.line_count; ++n) position = content.find('\n', position) + 1;
    content.resize(position);
  }
  if (content.size() > shape.byte_limit) fail_too_large(name, shape.byte_limit);
  return content;
}

std::string read_regular_file(FileLayer& files, std::string_view name, Lookup lookup,
                              ReadShape shape) {
  auto path = find_file(files, name, lookup);
  pass_fault_point(files, FileOperation::open, "cannot open", name);
  if (!path) fail("cannot open", name, why_not_a_file(files.working_directory, name));
  FileDescriptor file(open_without_waiting(*path));
  if (file.get() < 0) fail("cannot open", name, errno_text(errno));
  const struct stat status = regular_file_status(file.get(), name);

  pass_fault_point(files, FileOperation::read, "cannot read", name);
  // The size only short-cuts the refusal; the read itself stays bounded, as
  // the file may grow while it is read.
  const bool whole_file = shape.line_count == SIZE_MAX && !shape.cut_at_limit;
  if (whole_file && static_cast<std::uintmax_t>(status.st_size) > shape.byte_limit)
    fail_too_large(name, shape.byte_limit);
  try {
    return read_shaped(file.get(), name, shape, status.st_size);
  } catch (const std::bad_alloc&) {
    fail("cannot read", name, "not enough memory");
  }
}

// Opens `folder` of the working folder as a real folder of it: never through
// a link, and never anything but a folder; with `make`, makes it when it is
// missing (its mode under the umask, as for files).
int open_inner_folder(FileLayer& files, std::string_view folder, bool make) {
  check_bare_name(folder, "cannot use");
  const std::string shown = std::string(folder) + "/";
  FileDescriptor parent(open_folder(files.working_directory));
  if (parent.get() < 0) fail("cannot use", shown, errno_text(errno));
  const std::string name(folder);
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(parent.get(), name.c_str(), flags);
  if (fd < 0 && errno == ENOENT && make) {
    if (::mkdirat(parent.get(), name.c_str(), new_folder_mode) != 0 && errno != EEXIST)
      fail("cannot create", shown, errno_text(errno));
    fd = ::openat(parent.get(), name.c_str(), flags);
  }
  if (fd >= 0) return fd;
  const int error = errno;
  struct stat status {};
  if (::fstatat(parent.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(status.st_mode))
    fail("cannot use", shown, "a link, not a folder of the working folder");
  if (error == ENOTDIR) fail("cannot use", shown, "not a folder");
  fail("cannot use", shown, errno_text(error));
}

// Writes `bytes` as `file_name` of the open folder: into a fresh temporary
// file, synced (unless it need not be), then renamed over the target. Owner and mode are taken over
// only from a regular file being replaced (never through a link, never the
// set-id bits) and only under the rule new_files_only; anything else gets the
// mode a new file gets, `permissions` under the umask.
void write_in_folder(FileLayer& files, int folder_fd, std::string_view shown,
                     const std::string& file_name, std::string_view bytes, fs::perms permissions,
                     PermissionRule rule, Durability durability) {
  const bool synced = durability == Durability::synced;
  struct stat replaced {};
  const bool exists = ::fstatat(folder_fd, file_name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0;
  const bool replacing_file = exists && S_ISREG(replaced.st_mode);
  if (replacing_file && mode_is_read_only(replaced.st_mode))
    fail_read_only("cannot replace", shown);
  struct stat folder {};
  if (::fstat(folder_fd, &folder) == 0 && mode_is_read_only(folder.st_mode))
    fail_read_only_folder(exists ? "cannot replace" : "cannot create", shown);

  pass_fault_point(files, FileOperation::open, "cannot create", shown);
  std::string temporary_name;
  FileDescriptor file(create_temporary_file(
      folder_fd, file_name, static_cast<mode_t>(permissions & fs::perms::all), temporary_name));
  if (file.get() < 0) fail("cannot create", shown, errno_text(errno));
  TemporaryFile temporary{folder_fd, temporary_name};

  if (replacing_file && rule == PermissionRule::new_files_only &&
      ::fchmod(file.get(), replaced.st_mode & 0777) != 0)
    fail("cannot create", shown, errno_text(errno));
  // Root replacing someone else's file leaves it theirs; for anyone else this
  // fails harmlessly (the file is then the writer's own, as any new file is).
  if (replacing_file && ::geteuid() == 0)
    (void)!::fchown(file.get(), replaced.st_uid, replaced.st_gid);
  pass_fault_point(files, FileOperation::write, "cannot write", shown);
  if (!write_all(file.get(), bytes) || (synced && ::fsync(file.get()) != 0))
    fail("cannot write", shown, errno_text(errno));
  if (!file.close()) fail("cannot write", shown, errno_text(errno));

  pass_fault_point(files, FileOperation::rename, "cannot replace", shown);
  if (::renameat(folder_fd, temporary.name.c_str(), folder_fd, file_name.c_str()) != 0)
    fail("cannot replace", shown, errno_text(errno));
  temporary.kept = true;
  // Makes the rename itself durable; a failure here loses nothing already written.
  if (synced) ::fsync(folder_fd);
}
}  // namespace

std::optional<fs::path> find_file(const FileLayer& files, std::string_view name, Lookup lookup) {
  check_bare_name(name, "cannot find");
  if (auto found = find_in(files.working_directory, name)) return found;
  if (lookup == Lookup::data_fallback && !files.data_directory.empty())
    return find_in(files.data_directory, name);
  return std::nullopt;
}

bool file_exists(const FileLayer& files, std::string_view name) {
  return find_file(files, name).has_value();
}

bool anything_named(const FileLayer& files, std::string_view name) {
  check_bare_name(name, "cannot find");
  struct stat status {};
  return ::lstat((folder_or_current(files.working_directory) / std::string(name)).c_str(),
                 &status) == 0;
}

std::string read_file(FileLayer& files, std::string_view name, Lookup lookup, size_t byte_limit) {
  return read_regular_file(files, name, lookup, {SIZE_MAX, byte_limit, false});
}

std::string read_file_lines(FileLayer& files, std::string_view name, size_t line_count,
                            Lookup lookup, size_t byte_limit) {
  return read_regular_file(files, name, lookup, {line_count, byte_limit, false});
}

std::string read_file_start(FileLayer& files, std::string_view name, size_t byte_count,
                            Lookup lookup) {
  return read_regular_file(files, name, lookup, {SIZE_MAX, byte_count, true});
}

bool is_read_only(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && mode_is_read_only(status.st_mode);
}

void write_file(FileLayer& files, std::string_view name, std::string_view bytes,
                fs::perms permissions, PermissionRule rule) {
  const std::optional<fs::path> existing = find_file(files, name);
  const std::string file_name = existing ? existing->filename().string() : std::string(name);
  FileDescriptor folder(open_folder(files.working_directory));
  if (folder.get() < 0) fail("cannot create", name, errno_text(errno));
  write_in_folder(files, folder.get(), name, file_name, bytes, permissions, rule,
                  Durability::synced);
}

void write_file_in_folder(FileLayer& files, std::string_view folder, std::string_view name,
                          std::string_view bytes, Durability durability) {
  check_bare_name(name, "cannot create");
  FileDescriptor inner(open_inner_folder(files, folder, true));
  write_in_folder(files, inner.get(), name, std::string(name), bytes, new_file_permissions,
                  PermissionRule::new_files_only, durability);
}

FileInFolder read_file_in_folder(FileLayer& files, std::string_view folder, std::string_view name,
                                 size_t byte_limit) {
  check_bare_name(name, "cannot open");
  FileDescriptor inner(open_inner_folder(files, folder, false));
  pass_fault_point(files, FileOperation::open, "cannot open", name);
  FileDescriptor file(::openat(inner.get(), std::string(name).c_str(),
                               O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0)
    fail("cannot open", name, errno == ELOOP ? "a link, not a regular file" : errno_text(errno));
  const struct stat status = regular_file_status(file.get(), name);
  pass_fault_point(files, FileOperation::read, "cannot read", name);
  if (static_cast<std::uintmax_t>(status.st_size) > byte_limit) fail_too_large(name, byte_limit);
  FileInFolder read;
  read.modified_ns = nanoseconds_of(status.st_mtim);
  read.changed_ns = nanoseconds_of(status.st_ctim);
  try {
    read.bytes = read_shaped(file.get(), name, {SIZE_MAX, byte_limit, false}, status.st_size);
  } catch (const std::bad_alloc&) {
    fail("cannot read", name, "not enough memory");
  }
  return read;
}

std::vector<std::string> list_folder(FileLayer& files, std::string_view folder) {
  FileDescriptor inner(open_inner_folder(files, folder, false));
  const std::string shown = std::string(folder) + "/";
  if (fault_fires(files, FileOperation::list)) fail("cannot read", shown, "injected failure");
  DIR* listing = ::fdopendir(inner.get());
  if (listing == nullptr) fail("cannot read", shown, errno_text(errno));
  inner.release();  // the listing owns it now
  std::unique_ptr<DIR, DirectoryCloser> closer(listing);
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != "..") names.emplace_back(entry_name);
  }
  if (errno != 0) fail("cannot read", shown, errno_text(errno));
  return names;
}

void remove_file(FileLayer& files, std::string_view name) {
  auto path = find_file(files, name);
  pass_fault_point(files, FileOperation::remove, "cannot delete", name);
  if (!path) fail("cannot delete", name, "no such file");
  if (is_read_only(*path)) fail_read_only("cannot delete", name);
  // No notice: the deletion's own message says the file or its folder is
  // write-protected.
  if (is_read_only(folder_or_current(path->parent_path())))
    throw DiskError{"cannot delete " + std::string(name) + ": the folder is read-only"};
  if (::unlink(path->c_str()) != 0) fail("cannot delete", name, errno_text(errno));
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
  if (glob_match(name, pattern)) return true;
  // DOS treats a name without extension as having an empty one.
  return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
         glob_match(name, pattern.substr(0, pattern.size() - 2));
}

DosListing list_dos_entries(FileLayer& files, std::string_view pattern) {
  DosListing listing;
  fs::path directory = folder_or_current(files.working_directory);
  if (fault_fires(files, FileOperation::list)) {
    listing.status = ListingStatus::folder_unreadable;
    return listing;
  }
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    listing.status = ListingStatus::folder_missing;
    return listing;
  }
  fs::directory_iterator it(directory, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!is_dos_name(name) || !matches_pattern(name, pattern)) continue;
    // The entry's type comes with the directory read; only links need a look
    // at what they point to.
    std::error_code type_error;
    bool directory_entry = it->is_directory(type_error);
    bool regular = !type_error && !directory_entry && it->is_regular_file(type_error);
    if (type_error || (!directory_entry && !regular)) continue;
    DosEntry entry;
    for (char c : name) entry.name += ascii_upper(c);
    entry.path = it->path();
    entry.directory = directory_entry;
    listing.entries.push_back(std::move(entry));
  }
  if (error) listing.status = ListingStatus::folder_unreadable;
  return listing;
}

bool is_read_only(const DosEntry& entry) {
  return is_read_only(entry.path);
}

std::vector<std::string> list_dos_names(FileLayer& files, std::string_view pattern) {
  DosListing listing = list_dos_entries(files, pattern);
  if (listing.status == ListingStatus::folder_missing)
    fail("cannot list", files.working_directory.string(), "no such folder");
  if (listing.status == ListingStatus::folder_unreadable)
    fail("cannot list", files.working_directory.string(), "the folder cannot be read");
  std::vector<std::string> names;
  for (DosEntry& entry : listing.entries)
    if (!entry.directory) names.push_back(std::move(entry.name));
  return names;
}

std::string LineReader::next_line() {
  if (at_end()) throw DiskError{"the file ended before all its lines were read"};
  size_t end = content_.find('\n', position_);
  std::string line;
  last_line_cut_ = end == std::string::npos;
  if (end == std::string::npos) {
    line = content_.substr(position_);
    position_ = content_.size();
  } else {
    line = content_.substr(position_, end - position_);
    position_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return line;
}

std::vector<fs::path> find_case_variants(const FileLayer& files, std::string_view name) {
  check_bare_name(name, "cannot find");
  std::vector<fs::path> found;
  std::error_code error;
  fs::directory_iterator it(folder_or_current(files.working_directory), error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (same_ignoring_case(entry, name) && is_regular(it->path()))
      found.push_back(files.working_directory / entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace msgshow
