#pragma once

#include <cstdint>
#include <string_view>

#include "services/files.h"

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

}  // namespace msgshow
