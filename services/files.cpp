#include "services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>

#include "services/temporary_files.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view forbidden_in_dos_names = "\"*+,/:;<=>?[\\]|.";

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
  // Closes now and reports whether the close succeeded.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A temporary file that is removed unless it has been renamed into place.
struct TemporaryFile {
  std::string path;
  bool kept = false;
  ~TemporaryFile() {
    if (!kept) ::unlink(path.c_str());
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

// Makes the rename itself durable; a failure here loses nothing already written.
void sync_directory(const fs::path& directory) {
  int fd = ::open(folder_or_current(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  if (!path) fail("cannot open", name, "no such file");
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
  fs::path target = existing.value_or(files.working_directory / std::string(name));
  fs::path directory = target.parent_path();
  mode_t mode = static_cast<mode_t>(permissions & fs::perms::mask);
  struct stat replaced {};
  const bool replacing = existing && ::stat(existing->c_str(), &replaced) == 0;
  if (replacing) {
    if (mode_is_read_only(replaced.st_mode)) fail_read_only("cannot replace", name);
    if (rule == PermissionRule::new_files_only) mode = replaced.st_mode & 07777;
  }

  if (is_read_only(folder_or_current(directory)))
    fail_read_only_folder(replacing ? "cannot replace" : "cannot create", name);

  pass_fault_point(files, FileOperation::open, "cannot create", name);
  std::string pattern = (directory / temporary_name_template(target.filename().string())).string();
  FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (file.get() < 0) fail("cannot create", name, errno_text(errno));
  TemporaryFile temporary{pattern};

  if (::fchmod(file.get(), mode) != 0) fail("cannot create", name, errno_text(errno));
  // Root replacing someone else's file leaves it theirs; for anyone else this
  // fails harmlessly (the file is then the writer's own, as any new file is).
  if (replacing && ::geteuid() == 0) (void)!::fchown(file.get(), replaced.st_uid, replaced.st_gid);
  pass_fault_point(files, FileOperation::write, "cannot write", name);
  if (!write_all(file.get(), bytes) || ::fsync(file.get()) != 0)
    fail("cannot write", name, errno_text(errno));
  if (!file.close()) fail("cannot write", name, errno_text(errno));

  pass_fault_point(files, FileOperation::rename, "cannot replace", name);
  if (::rename(temporary.path.c_str(), target.c_str()) != 0)
    fail("cannot replace", name, errno_text(errno));
  temporary.kept = true;
  sync_directory(directory);
}

void write_file_in_folder(FileLayer& files, std::string_view folder, std::string_view name,
                          std::string_view bytes) {
  if (folder.empty() || folder == "." || folder == ".." ||
      folder.find('/') != std::string_view::npos || name.find('/') != std::string_view::npos ||
      folder.find('\0') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    fail("cannot create", name, "not a plain name");
  FileLayer inner = files;
  inner.working_directory = files.working_directory / std::string(folder);
  std::error_code error;
  fs::create_directory(inner.working_directory, error);
  if (error) fail("cannot create", folder, error.message());
  write_file(inner, name, bytes);
  files.fault = inner.fault;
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

bool is_dos_name(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      auto code = static_cast<unsigned char>(c);
      if (code <= 32 || code >= 127) return false;
      if (forbidden_in_dos_names.find(c) != std::string_view::npos) return false;
    }
  }
  return true;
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
