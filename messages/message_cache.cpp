#include "messages/message_cache.h"

#include <utility>

#include "messages/message_file.h"

namespace msgshow {
namespace {

void forget_bytes(MessageFileCache& cache, CachedMessageFile& file) {
  cache.bytes_held -= file.bytes.size();
  file.bytes.clear();
  file.stamp = {};
}

void keep_bytes(MessageFileCache& cache, CachedMessageFile& file, const FileStamp& stamp,
                std::string bytes) {
  if (!is_settled(stamp) || cache.bytes_held + bytes.size() > most_cached_message_bytes) return;
  cache.bytes_held += bytes.size();
  file.bytes = std::move(bytes);
  file.stamp = stamp;
}

// A name the folder has no file for: the read says why in its own words, and
// the same is said again while the folder stays as it is.
void read_without_file(FileLayer& files, std::string_view name, Document& document,
                       CachedMessageFile& file) {
  const FileStamp& folder = file.lookup.folder;
  if (file.missing && folder.exists && folder == file.missing_in) throw *file.missing;
  try {
    read_message_file(files, name, document);
  } catch (const DiskError& failure) {
    file.missing = failure;
    file.missing_in = folder;
    throw;
  }
  file.lookup = {};  // it came meanwhile
}

// The read itself; `in_document` when the document holds the message as the
// cache last filled it.
void read_through_cache(FileLayer& files, std::string_view name, const std::string& file_name,
                        bool in_document, Document& document, MessageFileCache& cache) {
  CachedMessageFile& file = cache.files[file_name];
  const FileStamp stamp = stamp_of(files, file_name, file.lookup);
  if (!stamp.exists) {
    forget_bytes(cache, file);
    read_without_file(files, name, document, file);
    return;
  }
  if (stamp == file.stamp) {
    if (!in_document) decode_message_file(file.bytes, document);
    cache.in_document = file_name;
    return;
  }
  forget_bytes(cache, file);
  std::string bytes =
      read_file(files, file.lookup.found, Lookup::working_only, largest_message_file_bytes);
  decode_message_file(bytes, document);
  keep_bytes(cache, file, stamp, std::move(bytes));
  if (file.stamp.exists) cache.in_document = file_name;
}

}  // namespace

void read_message_file(FileLayer& files, std::string_view name, Document& document,
                       MessageFileCache& cache) {
  const std::string file_name = checked_message_file_name(name);
  // Until this read has filled it, the document holds no message for sure.
  const bool in_document = std::exchange(cache.in_document, std::string()) == file_name;
  read_through_cache(files, name, file_name, in_document, document, cache);
}

}  // namespace msgshow
