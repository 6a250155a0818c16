/*
 * Keeps drawn PNGs in a list ordered by last use and tells versions of a message file apart by
 * size and change time. The caller takes the version first and passes it in; a picture is reused
 * only if both name and version match.
 */
#include "console/message_pictures.h"

#include <sys/stat.h>

#include <cstdio>

#include "messages/message_file.h"
#include "messages/name_list.h"
#include "render/message_picture.h"

namespace msgshow {

std::string MessagePictures::picture(FileLayer& files, std::string_view message_name,
                                     FileVersion version) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->name != message_name || it->version != version) continue;
      // splice moves the entry to the front without copying the PNG.
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().png;
    }
  }
  // Reading and drawing run without the lock, so a slow drawing doesn't hold up other requests.
  // Two requests may draw the same message at once.
  Document document;
  read_message_file(files, message_name, document);
  std::string png = message_picture_png(files, document);
  const std::lock_guard<std::mutex> hold(lock_);
  // Drops an older version, or the entry of a request that drew the same message meanwhile, so a
  // name is kept once.
  kept_.remove_if([&](const Kept& kept) { return kept.name == message_name; });
  kept_.push_front({std::string(message_name), version, png});
  if (kept_.size() > most_kept) kept_.pop_back();
  return png;
}

FileVersion message_file_version(const FileLayer& files, std::string_view message_name) {
  const std::optional<std::filesystem::path> path =
      find_file(files, message_file_name(message_name));
  struct stat status {};
  if (!path || ::stat(path->c_str(), &status) != 0) return {};
  return {static_cast<int64_t>(status.st_size),
          static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::string version_tag(FileVersion version) {
  char tag[64];
  // The quotes belong to an HTTP entity tag. Size 255 and time 16 give "ff-10".
  std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(version.size),
                static_cast<unsigned long long>(version.changed_ns));
  return tag;
}

}  // namespace msgshow
