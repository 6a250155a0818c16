#include "messages/message_cache.h"

#include <filesystem>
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

void look_up(FileLayer& files, const std::string& file_name, CachedMessageFile& file) {
  const std::optional<std::filesystem::path> path = find_file(files, file_name);
  file.found = path ? path->filename().string() : std::string();
  file.missing.reset();
  file.looked_up = true;
}

// Where the folder has the file of that name. A file under the name itself is
// where it was while it is there; another name (another case, or none) only
// while the folder keeps its stamp, as a file may have come under the name.
void find_in_folder(FileLayer& files, const std::string& file_name, MessageFileCache& cache,
                    CachedMessageFile& file) {
  const bool under_its_name = file.looked_up && file.found == file_name;
  if (!under_its_name && !working_folder_unchanged(files, cache.folder)) {
    for (auto& entry : cache.files) entry.second.looked_up = false;
  }
  if (!file.looked_up) look_up(files, file_name, file);
}

// A name the folder has no file for: the read says why in its own words, and
// the same is said again while the folder stays as it is.
void read_without_file(FileLayer& files, std::string_view name, Document& document,
                       CachedMessageFile& file) {
  if (file.missing) throw *file.missing;
  try {
    read_message_file(files, name, document);
  } catch (const DiskError& failure) {
    file.missing = failure;
    throw;
  }
  file.looked_up = false;  // it came meanwhile
}

// The read itself; `in_document` when the document holds the message as the
// cache last filled it.
void read_through_cache(FileLayer& files, std::string_view name, const std::string& file_name,
                        bool in_document, Document& document, MessageFileCache& cache) {
  CachedMessageFile& file = cache.files[file_name];
  find_in_folder(files, file_name, cache, file);
  if (file.found.empty()) {
    read_without_file(files, name, document, file);
    return;
  }

  FileStamp stamp = stamp_of_path(files.working_directory / file.found);
  if (stamp.exists && stamp == file.stamp) {
    if (!in_document) decode_message_file(file.bytes, document);
    cache.in_document = file_name;
    return;
  }
  // Changed or gone: the name may stand for another file now.
  forget_bytes(cache, file);
  look_up(files, file_name, file);
  if (file.found.empty()) {
    read_without_file(files, name, document, file);
    return;
  }
  stamp = stamp_of_path(files.working_directory / file.found);
  std::string bytes =
      read_file(files, file.found, Lookup::working_only, largest_message_file_bytes);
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
