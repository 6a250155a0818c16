// The title file: the title's 73 lines and the exit screen's 66 as the program
// shows them, from any file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/drawing/screen.h"
#include "services/drawing/text_screen.h"
#include "services/files/files.h"
#include "shell/title_file.h"

namespace {

// Made once per process, so parallel runs do not overwrite each other's title file. mkdtemp
// replaces the X's in place, which is why the pattern is a writable string.
std::filesystem::path folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "msgshow-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  {
    // The enclosing block closes the stream, and so flushes it, before TitleFile reads the file.
    // Truncating keeps a longer earlier input from leaving its tail behind.
    std::ofstream out(folder() / std::string(title_file), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FileLayer files;
  files.working_directory = folder();
  static Screen screen;
  set_text_mode(screen);
  try {
    TitleFile title(files);
    // One TitleFile serves both calls, and a DiskError from the first skips the second.
    title.show_lines(screen, title_screen_lines);
    title.show_lines(screen, exit_screen_lines);
  } catch (const DiskError&) {
  }
  return 0;
}
