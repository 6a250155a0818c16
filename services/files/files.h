#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace msgshow {

// Every failure of file work. Not a std::exception on purpose: nothing but a
// disk guard (or main) catches it.
struct DiskError {
  std::string message;
  // A short sentence for the screen when the general disk-error text does not
  // say enough (a read-only file); empty otherwise.
  std::string notice = {};
};

// `list` is the reading of the working directory by a listing.
enum class FileOperation { open, read, write, rename, remove, list };

// A failure a test injects: `skip` operations of the kind succeed, the next one
// fails; the fault is then used up and later operations succeed again.
struct InjectedFault {
  FileOperation operation = FileOperation::open;
  int skip = 0;
};

// Where the program's files live. Names are matched the DOS way: an exact match
// first, then case-insensitively, so DEMO.M32 finds demo.m32.
struct FileLayer {
  // Messages, the show file and the configuration are read and written here.
  std::filesystem::path working_directory = ".";
  // Data files that ship with the program (fonts, pictures, title) are read from
  // the working directory first, then from here. Empty: no fallback.
  std::filesystem::path data_directory;
  std::optional<InjectedFault> fault;
};

enum class Lookup {
  working_only,   // messages, show file, configuration
  data_fallback,  // shipped data files
};

// The path of an existing file of that name, or nothing.
std::optional<std::filesystem::path> find_file(const FileLayer& files, std::string_view name,
                                               Lookup lookup = Lookup::working_only);
bool file_exists(const FileLayer& files, std::string_view name);
// True when the working directory has anything at all under exactly that
// name: a file, a folder, a FIFO, a link (one that leads nowhere too).
bool anything_named(const FileLayer& files, std::string_view name);

// The most a read takes from a file when its reader names no bound of its own:
// far more than a file of any of the program's formats holds.
inline constexpr size_t largest_outside_file_bytes = size_t{1} << 20;

// The whole content of a regular file of at most `byte_limit` bytes. Throws
// DiskError when it is missing, is not a regular file (a FIFO, a device or a
// folder: the open never waits for a writer), cannot be read, is larger than
// the limit, or there is no memory for it.
std::string read_file(FileLayer& files, std::string_view name, Lookup lookup = Lookup::working_only,
                      size_t byte_limit = largest_outside_file_bytes);

// The start of a file up to and including its `line_count`-th line end (all of
// it when it has fewer); the rest of a long file is never read. Fails as
// read_file, and when those lines take more than `byte_limit` bytes.
std::string read_file_lines(FileLayer& files, std::string_view name, size_t line_count,
                            Lookup lookup = Lookup::working_only,
                            size_t byte_limit = largest_outside_file_bytes);

// The first `byte_count` bytes of a file (all of it when it is shorter); the
// rest is never read. Fails as read_file otherwise.
std::string read_file_start(FileLayer& files, std::string_view name, size_t byte_count,
                            Lookup lookup = Lookup::working_only);

// True for a file or folder with no write permission bit set: read-only to
// the program, whoever runs it (root too).
bool is_read_only(const std::filesystem::path& path);

// Writes the file into the working directory: the bytes go to a temporary file
// in the same directory, which replaces the target only when complete. An
// existing file of the same name in another case is the one replaced; a
// read-only one, or a read-only working directory, is refused. A regular file
// replaced keeps its mode (without set-id bits) and, for root, its owner,
// unless the rule is `exact` (a file holding a secret); anything else (a new
// file, a link or another entry replaced, a secret) gets `permissions` under
// the umask, as a newly made file does.
enum class PermissionRule { new_files_only, exact };
inline constexpr std::filesystem::perms new_file_permissions =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
    std::filesystem::perms::others_read | std::filesystem::perms::others_write;
void write_file(FileLayer& files, std::string_view name, std::string_view bytes,
                std::filesystem::perms permissions = new_file_permissions,
                PermissionRule rule = PermissionRule::new_files_only);

// Files in `folder` of the working directory (signs/), reached only as a real
// folder of it: opened through the working directory's descriptor, never
// through a link. `folder` and `name` must be plain names. Each throws
// DiskError, saying why, when the folder is a link or no folder, and as
// write_file and read_file do.
//
// Writes the file by its exact name as write_file does; makes the folder
// (its mode under the umask) when missing. A file that is `unsynced` (a
// picture soon replaced) is not waited for on the disk: readers still only
// ever see it whole, a power cut may lose it.
enum class Durability { synced, unsynced };
void write_file_in_folder(FileLayer& files, std::string_view folder, std::string_view name,
                          std::string_view bytes, Durability durability = Durability::synced);

// A regular file of the folder (never through a link) of at most
// `byte_limit` bytes, with its times as this machine's file system has them.
struct FileInFolder {
  std::string bytes;
  int64_t modified_ns = 0;  // since 1970-01-01 UTC: when its content was last set
  int64_t changed_ns = 0;   // when it last changed here (a rename into place too)
};
FileInFolder read_file_in_folder(FileLayer& files, std::string_view folder, std::string_view name,
                                 size_t byte_limit = largest_outside_file_bytes);

// Every name in the folder, of any kind, in the order it gives them.
std::vector<std::string> list_folder(FileLayer& files, std::string_view folder);

// Deletes a file of the working directory. Throws DiskError when it cannot,
// and refuses a read-only file or a file of a read-only working directory.
void remove_file(FileLayer& files, std::string_view name);

// The names of the files (not folders) in the working directory that match a
// pattern with * and ? (case ignored) and have DOS shape (1 to 8 characters,
// optional dot and up to 3, no blanks), upper-cased, in the order the directory
// gives them. Throws DiskError when the directory cannot be read.
std::vector<std::string> list_dos_names(FileLayer& files, std::string_view pattern);

// Matches a name against a pattern with * (any run) and ? (any one character),
// case ignored for a to z. A pattern ending in ".*" also matches a name without
// an extension, so "*.*" lists every file.
bool matches_pattern(std::string_view name, std::string_view pattern);

// One entry of a DOS-style listing of the working directory.
struct DosEntry {
  std::string name;  // upper-cased
  std::filesystem::path path;
  bool directory = false;
};

// True when this program may not write the entry (its read-only attribute).
bool is_read_only(const DosEntry& entry);

enum class ListingStatus { done, folder_missing, folder_unreadable };

struct DosListing {
  ListingStatus status = ListingStatus::done;
  std::vector<DosEntry> entries;  // files and folders, in directory order
};

// The entries of DOS shape in the working directory that match the pattern
// (regular files and folders; anything else is left out). Never throws: a
// missing or unreadable working directory is reported in the status.
DosListing list_dos_entries(FileLayer& files, std::string_view pattern);

// Reads a text file's lines one after another. A line ends at LF; a CR just
// before it is dropped; no other byte is special.
class LineReader {
 public:
  explicit LineReader(std::string content) : content_(std::move(content)) {}
  // The next line; throws DiskError when the file has ended.
  std::string next_line();
  bool at_end() const { return position_ >= content_.size(); }
  // True when the line last taken ran to the end without a line end: the
  // file was cut inside it.
  bool last_line_cut() const { return last_line_cut_; }

 private:
  std::string content_;
  size_t position_ = 0;
  bool last_line_cut_ = false;
};

// Every file (not folder) of the working directory whose name is `name` in any
// case of a to z, smallest name first: DEMO.M32, Demo.M32 and demo.m32 alike.
// Throws DiskError for a name that is not a plain file name.
std::vector<std::filesystem::path> find_case_variants(const FileLayer& files,
                                                      std::string_view name);

}  // namespace msgshow
