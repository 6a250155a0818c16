#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "messages/document.h"
#include "services/file_stamp.h"
#include "services/files.h"

namespace msgshow {

// A message file as a show last read it, under the name the show gives it.
struct CachedMessageFile {
  NameLookup lookup;                 // where the folder has the file
  std::optional<DiskError> missing;  // why the name without a file could not be read,
  FileStamp missing_in;              // in the folder as this stamp has it
  FileStamp stamp;                   // of the file `bytes` came from; none: read again
  std::string bytes;
};

// The message files a show has read. A file is read again only when its
// stamp has changed, and a name is looked up in the folder again only when
// the folder's has (a name in another case than its file's, or one without a
// file, lists the folder). Dropped with the program state.
struct MessageFileCache {
  std::map<std::string, CachedMessageFile, std::less<>> files;  // by NAME.M32
  size_t bytes_held = 0;
  // The NAME.M32 the document holds as the last read through the cache left
  // it; empty when it may hold anything else.
  std::string in_document;
};

// The most bytes the cache holds; a message past that is read every time.
inline constexpr size_t most_cached_message_bytes = size_t{1} << 20;

// Reads NAME.M32 into the document as read_message_file does, and fails as it
// does. The bytes come from the cache while the file keeps the stamp it had
// when they were read and had settled by then (a file changed moments ago may
// change again without a new stamp: it is read again until it has settled);
// a document that holds that message already, as `cache.in_document` says, is
// left as it is.
void read_message_file(FileLayer& files, std::string_view name, Document& document,
                       MessageFileCache& cache);

}  // namespace msgshow
