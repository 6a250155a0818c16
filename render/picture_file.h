#pragma once

#include <filesystem>
#include <string_view>

namespace msgshow {

// The file a picture is written to. The bytes go to a new file beside the
// output, created under a fresh name that nothing else can hold (never through
// a link placed there), and replace the output only when complete; a picture
// that is not completed leaves nothing behind. Failures throw DiskError.
class PictureFile {
 public:
  explicit PictureFile(std::filesystem::path output);
  // Removes the unfinished file unless commit() has put it in place.
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  void write(std::string_view bytes);
  // Makes the bytes durable and renames the file over the output.
  void commit();

 private:
  [[noreturn]] void fail(int error) const;

  std::filesystem::path output_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace msgshow
