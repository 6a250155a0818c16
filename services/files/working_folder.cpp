/*
 * Creates a working folder and seeds it with sample messages, at most once per folder: a marker
 * file records that the seeding finished, and a later call that finds it stops before copying.
 */
#include "services/files/working_folder.h"

#include <string>
#include <system_error>

#include "services/files/files.h"

namespace msgshow {

namespace fs = std::filesystem;

void prepare_working_folder(const fs::path& folder, const fs::path& samples) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    throw DiskError{"cannot make the folder " + folder.string() + ": " +
                    (error ? error.message() : "a file of that name is in the way")};
  }
  if (fs::exists(folder / samples_seeded_marker)) return;
  FileLayer target;
  target.working_directory = folder;
  FileLayer source;
  source.working_directory = samples;
  for (const fs::directory_entry& entry : fs::directory_iterator(samples, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().extension() != ".M32") continue;
    if (file_exists(target, name)) continue;
    write_file(target, name, read_file(source, name));
  }
  // The marker goes in last, so a copy that throws leaves none, and the next call resumes, passing
  // over the samples already there.
  write_file(target, samples_seeded_marker, "");
}

}  // namespace msgshow
