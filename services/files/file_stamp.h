#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

// Which file a name stood for: its identity, size and time of change, so
// that a replaced or rewritten file is noticed with one look at the folder.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changed_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the working folder's file of that name (found in any case);
// one that does not exist when there is none.
FileStamp stamp_of(const FileLayer& files, std::string_view name);

// Where a name was last found in the working folder, so that its stamp is
// taken again without a new look through the folder.
struct NameLookup {
  std::string name;   // the name looked up
  std::string found;  // the file's name as the folder has it; empty for none
  FileStamp folder;   // the folder then; one that does not exist: look again
};

// As stamp_of, but the name is looked up in the folder again (which lists it
// for a name in another case than its file's, or one without a file) only
// when the folder's stamp has changed; a file under the name itself stands
// for it for as long as it is there.
FileStamp stamp_of(const FileLayer& files, std::string_view name, NameLookup& lookup);

// The stamp of whatever is at the path, a folder too.
FileStamp stamp_of_path(const std::filesystem::path& path);

// The stamp of the working folder itself: its time of change moves whenever a
// file in it is added, removed or renamed.
FileStamp working_folder_stamp(const FileLayer& files);

// True when a stamp says for certain that what it stands for (a file's bytes,
// a folder's list of files) has not changed since while it stays the same: its
// time of change, which some file systems keep in whole seconds or two, lies
// more than that far behind now.
bool is_settled(const FileStamp& stamp);

// True when the working folder has the stamp `seen` holds, so that what was
// looked up in it then (which files it has, under which names) still holds.
// Otherwise `seen` takes the folder's stamp now, or one that does not exist
// while the folder changed moments ago (it may change again without a new
// stamp), and the answer is false: look again.
bool working_folder_unchanged(const FileLayer& files, FileStamp& seen);

}  // namespace msgshow
