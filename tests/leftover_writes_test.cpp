// The start-up clean-up of temporary files that writes cut short left behind.

#include "shell/leftover_writes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "services/files/temporary_files.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

// Older than any write still going on.
constexpr time_t an_hour = 3600;

// What a write killed before its rename leaves: a file named as the write's
// temporary file, a dot, the target, a dot and six letters or digits (here
// made by mkstemp from its template).
fs::path leftover_of(const fs::path& folder, std::string_view target) {
  std::string path = (folder / ("." + std::string(target) + ".XXXXXX")).string();
  const int fd = ::mkstemp(path.data());
  if (fd >= 0) ::close(fd);
  return path;
}

fs::path file(const fs::path& path) {
  // The unnamed stream closes at the end of this statement, so the byte is written before aged()
  // sets the file's time; a later flush would make the file look new again.
  std::ofstream(path) << "x";
  return path;
}

// Last changed an hour ago; a link's own time, not its target's.
fs::path aged(const fs::path& path) {
  // Access time first, then modification time, both 3600 seconds back.
  const timespec times[2] = {{std::time(nullptr) - an_hour, 0}, {std::time(nullptr) - an_hour, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  return path;
}

TEST(LeftoverWrites, OnlyTheProgramsOwnStaleTemporaryFilesAreRemoved) {
  TemporaryFolder temporary;
  const fs::path& folder = temporary.path();
  FileLayer files;
  files.working_directory = folder;

  const fs::path link_target = aged(file(folder / "KEPT.M32"));
  fs::create_directory(folder / ".DEMO.M32.folder");
  fs::create_symlink(link_target, folder / ".DEMO.M32.linked");
  struct Case {
    const char* what;
    fs::path path;
    bool removed;
  };
  std::vector<Case> cases = {
      {"a message's", aged(leftover_of(folder, "DEMO.M32")), true},
      {"a message's in small letters", aged(leftover_of(folder, "demo.m32")), true},
      {"the show file's", aged(leftover_of(folder, "fileco32.dat")), true},
      {"a named show's", aged(leftover_of(folder, "BREAKFST.SHW")), true},
      {"a named show's in small letters", aged(leftover_of(folder, "lunch.shw")), true},
      {"a name too long for a show", aged(leftover_of(folder, "TOOLONGNAME.SHW")), false},
      {"the configuration's", aged(leftover_of(folder, "CONFIG32.DAT")), true},
      {"the editor's recovery copy's", aged(leftover_of(folder, ".msgshow-recovery")), true},
      {"the alert's", aged(leftover_of(folder, "alert.txt")), true},
      {"the recovery copy itself", aged(file(folder / ".msgshow-recovery")), false},
      {"a damaged copy set aside", aged(file(folder / ".msgshow-recovery.damaged-1")), false},
      {"a write still going on", leftover_of(folder, "LIVE.M32"), false},
      {"not a file the program writes", aged(leftover_of(folder, "NOTES.TXT")), false},
      {"a name too long for a message", aged(leftover_of(folder, "TOOLONGNAME.M32")), false},
      {"five characters", aged(file(folder / ".DEMO.M32.abcde")), false},
      {"a character mkstemp never uses", aged(file(folder / ".DEMO.M32.abc-ef")), false},
      {"no leading dot", aged(file(folder / "DEMO.M32.abcdef")), false},
      {"the message itself", link_target, false},
      {"a folder", aged(folder / ".DEMO.M32.folder"), false},
      {"a link", aged(folder / ".DEMO.M32.linked"), false},
  };
  // The signs' status files and pictures in signs/.
  const fs::path signs = folder / "signs";
  fs::create_directory(signs);
  cases.insert(cases.end(),
               {
                   {"a sign's status", aged(leftover_of(signs, "hall.txt")), true},
                   {"a sign's picture", aged(leftover_of(signs, "hall.png")), true},
                   {"a status write still going on", leftover_of(signs, "cafe.txt"), false},
                   {"not a sign's file", aged(leftover_of(signs, "notes.md")), false},
                   {"not a sign's name", aged(leftover_of(signs, "a b.txt")), false},
                   {"a message's in signs/", aged(leftover_of(signs, "DEMO.M32")), false},
               });
  const fs::path theirs = aged(leftover_of(folder, "THEIRS.M32"));
  const uid_t someone_else = ::geteuid() + 4242;
  if (::lchown(theirs.c_str(), someone_else, someone_else) == 0)
    cases.push_back({"another user's", theirs, false});

  remove_leftover_writes(files);
  for (const Case& c : cases) {
    EXPECT_NE(fs::exists(fs::symlink_status(c.path)), c.removed)
        << c.what << ": " << c.path.filename();
  }
}

// A signs/ that is a link leads outside the working folder: nothing there is touched.
TEST(LeftoverWrites, NoneAreRemovedThroughASignsFolderThatIsALink) {
  TemporaryFolder temporary, outside;
  FileLayer files;
  files.working_directory = temporary.path();
  fs::create_directory_symlink(outside.path(), temporary.path() / "signs");
  const fs::path leftover = aged(leftover_of(outside.path(), "hall.txt"));
  remove_leftover_writes(files);
  EXPECT_TRUE(fs::exists(leftover));
}

}  // namespace
}  // namespace msgshow
