#pragma once

#include <cstdint>
#include <string>

namespace msgshow {

// Which show file a show came from: its identity, size and time of change, so
// that a replaced or rewritten file is noticed with one look at the folder.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changed_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A show started with --quickshow: it follows its show file, skips messages
// that cannot be read at the moment, never stops on a file error, and starts
// again when it ends by itself.
struct KioskState {
  int kiosk_show = 0;  // 1 from the --quickshow start until the main menu
  FileStamp show_file_stamp;
  std::string show_file_bytes;  // the show file the running show was read from
};

}  // namespace msgshow
