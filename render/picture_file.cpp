#include "render/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "services/files/files.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

// Names are tried until one is free: a clash with a name already there (a
// file, a folder or a planted link) only means another try.
constexpr int name_attempts = 100;
constexpr int name_letters = 6;
constexpr std::string_view letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// ".OUT.png.Xy3kQ9" beside OUT, the way the program names its other
// temporary files.
fs::path fresh_name(const fs::path& output, std::mt19937& random) {
  std::string name = "." + output.filename().string() + ".";
  std::uniform_int_distribution<size_t> letter(0, letters.size() - 1);
  for (int i = 0; i < name_letters; ++i) name += letters[letter(random)];
  return output.parent_path() / name;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void sync_folder_of(const fs::path& output) {
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PictureFile::PictureFile(fs::path output) : output_(std::move(output)) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < name_attempts && fd_ < 0; ++attempt) {
    temporary_ = fresh_name(output_, random);
    // A new picture gets the usual permissions, as the umask leaves them.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) fail(errno);
  }
  if (fd_ < 0) fail(EEXIST);
}

PictureFile::~PictureFile() {
  if (committed_) return;
  if (fd_ >= 0) ::close(fd_);
  ::unlink(temporary_.c_str());
}

void PictureFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void PictureFile::commit() {
  if (::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  if (::rename(temporary_.c_str(), output_.c_str()) != 0) fail(errno);
  committed_ = true;
  sync_folder_of(output_);
}

void PictureFile::fail(int error) const {
  throw DiskError{"cannot write " + output_.string() + ": " + std::strerror(error)};
}

}  // namespace msgshow
