#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

#include "messages/document.h"
#include "services/files/files.h"

namespace msgshow {

// A message file's identity for its picture: its size and when it was changed.
struct FileVersion {
  int64_t size = -1;
  int64_t changed_ns = 0;
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The pictures of the folder's messages as the program's renderer makes them,
// kept for the messages seen last so that a list shown again is not drawn
// again; a changed file is drawn afresh.
class MessagePictures {
 public:
  static constexpr size_t most_kept = 96;

  // The PNG of a message file of the folder (its name as it is found). Throws
  // DiskError when the message cannot be read or drawn.
  std::string picture(FileLayer& files, std::string_view message_name, FileVersion version);

 private:
  struct Kept {
    std::string name;
    FileVersion version;
    std::string png;
  };
  std::mutex lock_;
  std::list<Kept> kept_;  // the most recently used first
};

// The version of a message file, or a size of -1 when there is none.
FileVersion message_file_version(const FileLayer& files, std::string_view message_name);

// A tag for the HTTP cache that changes with the version.
std::string version_tag(FileVersion version);

}  // namespace msgshow
