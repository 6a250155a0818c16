/*
 * Puts real files, links and FIFOs into a temporary folder, works on them through the file layer,
 * and checks both the error thrown and what is left on the disk. The fixture makes that folder the
 * working directory of a file layer; its helpers go to the disk directly, so a mistake in the
 * layer cannot hide itself. A fault set in the layer makes one chosen operation fail, which
 * reaches the paths that a healthy disk never takes. Name patterns and the line reader are tested
 * without a folder.
 */
#include "services/files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <thread>

#include "services/text/name_rules.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a file layer whose working directory it is.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override { files.working_directory = folder; }

  // The stream is a temporary that closes at the end of the statement, so the bytes can be read as
  // soon as this returns. An existing file is overwritten in place and keeps its mode.
  void put(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Gives an empty string for a file that cannot be opened, so a missing file fails a comparison
  // with real content and does not throw.
  std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A set, because a directory is listed in no fixed order. Comparing all the names also reveals
  // temporary files left behind.
  std::set<std::string> folder_names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Members are initialised in the order they are declared: folder takes its path from temporary
  // and has to stay below it.
  TemporaryFolder temporary{"msgshow-files"};
  fs::path folder = temporary.path();
  FileLayer files;
};

TEST_F(FilesTest, FindsNamesExactlyFirstThenIgnoringCase) {
  put(folder / "demo.m32", "lower");
  put(folder / "Other.M32", "mixed");
  // The path that comes back has the spelling on the disk, not the one asked for.
  EXPECT_EQ(find_file(files, "DEMO.M32"), folder / "demo.m32");
  EXPECT_EQ(find_file(files, "other.m32"), folder / "Other.M32");
  EXPECT_EQ(read_file(files, "Demo.M32"), "lower");

  // With both spellings present each request gets its exact match; the search that ignores case is
  // only the second choice.
  put(folder / "DEMO.M32", "upper");
  EXPECT_EQ(read_file(files, "DEMO.M32"), "upper");
  EXPECT_EQ(read_file(files, "demo.m32"), "lower");

  // A missing file is an ordinary answer for a lookup and does not throw, while reading one does.
  EXPECT_FALSE(find_file(files, "MISSING.M32"));
  EXPECT_FALSE(file_exists(files, "DEMO.M3"));
  fs::create_directory(folder / "FOLDER.M32");
  EXPECT_FALSE(file_exists(files, "FOLDER.M32")) << "a folder is not a file";
}

TEST_F(FilesTest, ReadingLinesTakesTheStartOfAFileUpToItsNthLineEnd) {
  put(folder / "SHORT.TXT", "one\r\ntwo\nthree");
  // The last line has no line end but still counts as the third. Zero lines give nothing, and
  // asking for nine gives the whole file. Line ends come back as they are stored.
  const std::pair<size_t, std::string_view> cases[] = {{0, ""},
                                                       {1, "one\r\n"},
                                                       {2, "one\r\ntwo\n"},
                                                       {3, "one\r\ntwo\nthree"},
                                                       {9, "one\r\ntwo\nthree"}};
  for (auto [lines, start] : cases) EXPECT_EQ(read_file_lines(files, "SHORT.TXT", lines), start);

  // Ten megabytes of lines: only the first ones come back.
  std::string big;
  for (int i = 0; i < 1'000'000; ++i) big += "line " + std::to_string(i % 10) + "\n";
  put(folder / "BIG.TXT", big);
  EXPECT_EQ(read_file_lines(files, "BIG.TXT", 3), "line 0\nline 1\nline 2\n");
  // The bound is passed here and equals the size of the file; a file of exactly that size must
  // still be read.
  EXPECT_EQ(read_file(files, "BIG.TXT", Lookup::working_only, big.size()).size(), big.size());

  EXPECT_THROW(read_file_lines(files, "MISSING.TXT", 1), DiskError);
  // The file exists and was read a moment ago, so this error can only come from the fault.
  files.fault = InjectedFault{FileOperation::read, 0};
  EXPECT_THROW(read_file_lines(files, "SHORT.TXT", 1), DiskError);
}

// Each read takes at most its bound: a whole file larger than it is refused,
// lines beyond it are refused, a start is cut at it.
TEST_F(FilesTest, ReadsTakeNoMoreThanTheirBound) {
  // Twelve bytes in two lines of six: the bounds 12 and 6 fit exactly, while 11 and 5 are one byte
  // short.
  put(folder / "TEN.TXT", "1234\r\n6789\r\n");
  struct Case {
    const char* what;
    std::function<std::string()> read;
    std::optional<std::string> expected;  // nothing: refused
  };
  const Case cases[] = {
      {"a whole file of the bound",
       [&] { return read_file(files, "TEN.TXT", Lookup::working_only, 12); }, "1234\r\n6789\r\n"},
      {"a whole file above it",
       [&] { return read_file(files, "TEN.TXT", Lookup::working_only, 11); }, std::nullopt},
      {"lines within it",
       [&] { return read_file_lines(files, "TEN.TXT", 1, Lookup::working_only, 6); }, "1234\r\n"},
      {"lines beyond it",
       [&] { return read_file_lines(files, "TEN.TXT", 1, Lookup::working_only, 5); }, std::nullopt},
      {"a start", [&] { return read_file_start(files, "TEN.TXT", 3); }, "123"},
      {"a start longer than the file", [&] { return read_file_start(files, "TEN.TXT", 99); },
       "1234\r\n6789\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.expected) {
      EXPECT_EQ(c.read(), *c.expected);
    } else {
      EXPECT_THROW(c.read(), DiskError);
    }
  }

  // A file that says it is empty and then gives more (one that grows while it
  // is read) is bounded by the read itself, not by its size.
  fs::create_symlink("/proc/self/maps", folder / "GROWS.TXT");
  // Makes sure of the premise: with any other size the file could be refused by its size alone,
  // and the bound on the read would go untested.
  ASSERT_EQ(fs::file_size(folder / "GROWS.TXT"), 0u);
  EXPECT_THROW(read_file(files, "GROWS.TXT", Lookup::working_only, 10), DiskError);
}

// A file-sync engine replaces files by renames. A FIFO renamed over a file at
// the moment it is read is refused; the read never waits for a writer.
TEST_F(FilesTest, AFifoSwappedInForAFileIsRefusedAndNeverWaitedFor) {
  const fs::path pipe = folder / "pipe";
  // The mode lets the owner read and write, so that an open is not turned away for lack of
  // permission.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string whole = "whole\r\n";
  put(folder / "DEMO.M32", whole);
  std::atomic<bool> stop = false;
  // Each round puts the FIFO and then a regular file in place of DEMO.M32. Both come by rename
  // from a second name, so the name itself is never absent in between.
  std::thread swapper([&] {
    // The FIFO keeps its own name too, so that a read caught in it can be let go.
    while (!stop) {
      ::link(pipe.c_str(), (folder / "to-pipe").c_str());
      ::rename((folder / "to-pipe").c_str(), (folder / "DEMO.M32").c_str());
      // Written in full under another name before the rename, so that a reader finds all seven
      // bytes or the FIFO, never half a file.
      put(folder / "to-file", whole);
      ::rename((folder / "to-file").c_str(), (folder / "DEMO.M32").c_str());
    }
  });
  // All three ways of reading, since each of them could be the one that opens the FIFO and waits.
  const std::function<std::string()> reads[] = {
      [&] { return read_file(files, "DEMO.M32"); },
      [&] { return read_file_lines(files, "DEMO.M32", 1); },
      [&] { return read_file_start(files, "DEMO.M32", whole.size()); },
  };
  std::atomic<int> reads_done = 0;
  // Needs a thread of its own: a deferred task would not start until its result was asked for, and
  // the timed waits below would watch nothing.
  auto reading = std::async(std::launch::async, [&] {
    for (int round = 0; round < 5000 && !stop; ++round) {
      for (const auto& read : reads) {
        try {
          // A read that succeeds must give the whole content. An empty or partial result is a
          // failure, even though an error is allowed.
          EXPECT_EQ(read(), whole);
        } catch (const DiskError&) {
          // The FIFO, or no file at the moment of the rename.
        }
        ++reads_done;
      }
    }
  });
  // A read that waits makes no progress; a slow machine (a sanitizer build
  // among many tests) still does. Not a measure of speed.
  bool finished = true;
  // Looks at the counter every five seconds and gives up when it has not moved. As seen starts at
  // -1, the first look can never match, so a read that hangs from the start is found at the second
  // look, after ten seconds.
  for (int seen = -1; reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready;) {
    const int now = reads_done;
    if (now == seen) {
      finished = false;
      break;
    }
    seen = now;
  }
  // Tells both threads to end. It must come before the waits below, which would otherwise last
  // until the 5000 rounds are over.
  stop = true;
  while (reading.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    // A writer that comes and goes lets a waiting open through to an empty read.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  // A thread that is still joinable when it is destroyed ends the whole program, so the join comes
  // before the result is judged.
  swapper.join();
  EXPECT_TRUE(finished) << "a read waited for a writer of the FIFO";
}

// Root may write anything; the folder's mode bits still decide, as a file's do.
TEST_F(FilesTest, AReadOnlyFolderGetsNoNewReplacedOrDeletedFile) {
  put(folder / "OLD.M32", "kept");
  // Mode 0550: the folder can be listed and entered but not written.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a new file", [&] { write_file(files, "NEW.M32", "new"); }},
      {"a replaced file", [&] { write_file(files, "OLD.M32", "new"); }},
      {"a deleted file", [&] { remove_file(files, "OLD.M32"); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    try {
      change();
      ADD_FAILURE() << "the read-only folder was changed";
    } catch (const DiskError& error) {
      // The message has to name the folder as the cause, because the file's own mode would allow
      // the change.
      EXPECT_NE(error.message.find("folder is read-only"), std::string::npos) << error.message;
    }
    // Neither NEW.M32 nor a temporary file may have appeared.
    EXPECT_EQ(folder_names(), (std::set<std::string>{"OLD.M32"}));
    EXPECT_EQ(content(folder / "OLD.M32"), "kept");
  }
  // Gives the write bit back; without it, a user other than root could not delete what is in the
  // folder.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FilesTest, DataFilesFallBackToTheDataDirectoryOnly) {
  fs::path data = folder / "data";
  fs::create_directory(data);
  files.data_directory = data;
  put(data / "roman.F32", "shipped");
  // In this folder the spelling matches the request exactly, in the working one only without
  // regard to case. The working folder still goes first.
  put(data / "both.bit", "shipped");
  put(folder / "BOTH.BIT", "local");

  EXPECT_EQ(read_file(files, "ROMAN.F32", Lookup::data_fallback), "shipped");
  EXPECT_EQ(read_file(files, "both.bit", Lookup::data_fallback), "local");
  // Without the fallback, a file found only in the data directory counts as missing. The read
  // below passes no lookup at all and must behave the same.
  EXPECT_FALSE(find_file(files, "roman.F32", Lookup::working_only));
  EXPECT_THROW(read_file(files, "roman.F32"), DiskError);
}

TEST_F(FilesTest, MissingFileFailsNamingTheFile) {
  try {
    read_file(files, "NOPE.M32");
    // Reached only when nothing was thrown, so a silent success is a failure too.
    FAIL() << "no DiskError";
  } catch (const DiskError& error) {
    EXPECT_NE(error.message.find("NOPE.M32"), std::string::npos) << error.message;
  }
}

TEST_F(FilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
  fs::create_directory(folder / "sub");
  put(folder / "sub" / "X.M32", "inside");
  // The subfolder and its file exist, so sub/X.M32 is refused for its form and not because it is
  // missing. A backslash is refused as well, although the platform allows it in a name. The length
  // 3 keeps the zero byte and the B after it in the last name, which would otherwise end at the A.
  const std::string_view names[] = {
      "", ".", "..", "sub/X.M32", "../x", "sub\\X.M32", std::string_view("A\0B", 3)};
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    // Even a lookup throws here: a name of this form is an error, not merely a file that was not
    // found.
    EXPECT_THROW(find_file(files, name), DiskError);
    EXPECT_THROW(read_file(files, name), DiskError);
    EXPECT_THROW(write_file(files, name, "x"), DiskError);
    EXPECT_THROW(remove_file(files, name), DiskError);
  }
  EXPECT_EQ(content(folder / "sub" / "X.M32"), "inside");
  EXPECT_EQ(folder_names(), (std::set<std::string>{"sub"}));
}

TEST_F(FilesTest, WriteCreatesTheFileWithItsPermissionsAndNoLeftovers) {
  // Asks for mode 0600, which the file must have in the end, whatever temporary file the bytes
  // went through.
  write_file(files, "config32.dat", "1,2,3", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(content(folder / "config32.dat"), "1,2,3");
  EXPECT_EQ(fs::status(folder / "config32.dat").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
  write_file(files, "DEMO.M32", std::string(30000, 'x'));
  EXPECT_EQ(content(folder / "DEMO.M32"), std::string(30000, 'x'));
  // The exact set of names shows that writing left no helper file behind.
  EXPECT_EQ(folder_names(), (std::set<std::string>{"config32.dat", "DEMO.M32"}));
}

TEST_F(FilesTest, WriteReplacesTheExistingFileOfAnyCase) {
  put(folder / "demo.m32", "old");
  write_file(files, "DEMO.M32", "new");
  EXPECT_EQ(content(folder / "demo.m32"), "new");
  // The file keeps its spelling on the disk. A second DEMO.M32 beside it would leave two files
  // that differ only in case.
  EXPECT_EQ(folder_names(), (std::set<std::string>{"demo.m32"}));
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissions) {
  // The modes are 0600, 0760 and 0200. None of them is the 0644 that a new file gets under the
  // common umask 022, so a mode that was not carried over shows.
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_write,
                         fs::perms::owner_write}) {
    SCOPED_TRACE(static_cast<int>(mode));
    put(folder / "fileco32.dat", "old");
    fs::permissions(folder / "fileco32.dat", mode);
    write_file(files, "fileco32.dat", "new");
    EXPECT_EQ(content(folder / "fileco32.dat"), "new");
    EXPECT_EQ(fs::status(folder / "fileco32.dat").permissions() & fs::perms::mask, mode);
  }
}

// The mode bits decide, whoever runs the tests: root may write anything, and
// still a file without a write bit is neither replaced nor deleted.
TEST_F(FilesTest, ReadOnlyFilesAreNeitherReplacedNorDeleted) {
  struct Case {
    const char* name;
    fs::perms mode;
    // Read-only means that owner, group and others all lack the write bit. One such bit is enough
    // to make the file writable here, whoever it belongs to.
    bool read_only;
  };
  const Case cases[] = {
      {"no write bit", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       true},
      {"no bits at all", fs::perms::none, true},
      {"only the group may write", fs::perms::owner_read | fs::perms::group_write, false},
      {"only others may write", fs::perms::others_write, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(folder / "demo.m32", "kept");
    fs::permissions(folder / "demo.m32", c.mode);
    EXPECT_EQ(is_read_only(folder / "demo.m32"), c.read_only);
    // For a writable file only the answer of is_read_only is of interest; the refusals below do
    // not apply to it.
    if (!c.read_only) {
      fs::remove(folder / "demo.m32");
      continue;
    }
    // The plus turns each lambda into a plain function pointer. Two lambdas have different types
    // and could not share one list without it.
    for (auto operation : {+[](FileLayer& f) { write_file(f, "DEMO.M32", "new"); },
                           +[](FileLayer& f) { remove_file(f, "DEMO.M32"); }}) {
      try {
        operation(files);
        ADD_FAILURE() << "a read-only file was changed";
      } catch (const DiskError& error) {
        EXPECT_NE(error.message.find("read-only"), std::string::npos) << error.message;
        // The notice uses the name as it was asked for, in capitals, although the file on the disk
        // is demo.m32.
        EXPECT_EQ(error.notice, "DEMO.M32 is read-only.");
      }
      EXPECT_EQ(content(folder / "demo.m32"), "kept");
      EXPECT_EQ(fs::status(folder / "demo.m32").permissions() & fs::perms::mask, c.mode);
      // The write has to be refused without leaving a temporary file next to the old one.
      EXPECT_EQ(folder_names(), (std::set<std::string>{"demo.m32"}));
    }
    fs::permissions(folder / "demo.m32", fs::perms::owner_all);
    fs::remove(folder / "demo.m32");
  }
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileIntactAndNoTemporaryFile) {
  // The three steps at which replacing a file can fail, from opening to the final rename.
  for (FileOperation operation :
       {FileOperation::open, FileOperation::write, FileOperation::rename}) {
    SCOPED_TRACE(static_cast<int>(operation));
    put(folder / "DEMO.M32", "old");
    files.fault = InjectedFault{operation, 0};
    try {
      write_file(files, "DEMO.M32", "new content");
      FAIL() << "no DiskError";
    } catch (const DiskError& error) {
      EXPECT_NE(error.message.find("DEMO.M32"), std::string::npos) << error.message;
    }
    // Holds for a failed rename as well, when the new bytes have already been written: until that
    // step succeeds, the old file must stay untouched under its name.
    EXPECT_EQ(content(folder / "DEMO.M32"), "old");
    EXPECT_EQ(folder_names(), (std::set<std::string>{"DEMO.M32"}));

    // The fault is used up: the next write goes through.
    write_file(files, "DEMO.M32", "new content");
    EXPECT_EQ(content(folder / "DEMO.M32"), "new content");
  }
}

TEST_F(FilesTest, InjectedFaultLetsSkippedOperationsOfItsKindSucceed) {
  // The 2 is the number of writes let through before the fault strikes, so ONE and TWO succeed and
  // THREE fails.
  files.fault = InjectedFault{FileOperation::write, 2};
  put(folder / "A", "a");
  EXPECT_EQ(read_file(files, "A"), "a") << "reads do not count against a write fault";
  EXPECT_NO_THROW(write_file(files, "ONE", "1"));
  EXPECT_NO_THROW(write_file(files, "TWO", "2"));
  EXPECT_THROW(write_file(files, "THREE", "3"), DiskError);
  // A failed first write must not leave an empty or partial file under the new name.
  EXPECT_FALSE(file_exists(files, "THREE"));

  for (FileOperation operation : {FileOperation::open, FileOperation::read}) {
    files.fault = InjectedFault{operation, 0};
    EXPECT_THROW(read_file(files, "A"), DiskError);
    // The same read now succeeds: a fault strikes once and is then gone.
    EXPECT_EQ(read_file(files, "A"), "a");
  }
}

TEST_F(FilesTest, RemoveDeletesIgnoringCaseAndFailsLoudly) {
  put(folder / "demo.m32", "x");
  files.fault = InjectedFault{FileOperation::remove, 0};
  EXPECT_THROW(remove_file(files, "DEMO.M32"), DiskError);
  // After a failed removal the file is still there, so the error tells the truth about the disk.
  EXPECT_TRUE(fs::exists(folder / "demo.m32"));

  remove_file(files, "DEMO.M32");
  EXPECT_FALSE(fs::exists(folder / "demo.m32"));
  // Removing a file that is already gone is an error, not a quiet success.
  EXPECT_THROW(remove_file(files, "DEMO.M32"), DiskError);
}

TEST(DosNames, ShapeAndPatterns) {
  // One to eight characters, then optionally a dot and one to three more. ABCDEFGH.IJK is the
  // longest that passes; ABCDEFGHI has nine characters and M320 four. Blanks, tabs, wildcards, a
  // plus sign and bytes above 127 are refused.
  const std::pair<std::string_view, bool> shapes[] = {{"DEMO.M32", true},
                                                      {"a", true},
                                                      {"ABCDEFGH.IJK", true},
                                                      {"demo", true},
                                                      {"ABCDEFGHI.M32", false},
                                                      {"DEMO.M320", false},
                                                      {"A B.M32", false},
                                                      {".hidden", false},
                                                      {"DEMO.", false},
                                                      {"A.B.C", false},
                                                      {"", false},
                                                      {"X*.M32", false},
                                                      {"\xe9t\xe9.M32", false},
                                                      {"A+B.M32", false},
                                                      {"tab\t.M32", false}};
  for (auto [name, dos] : shapes) EXPECT_EQ(is_dos_name(name), dos) << name;

  struct Case {
    std::string_view name, pattern;
    bool matches;
  };
  // Case does not count. A star also runs across the dot, so *M32 matches X.M32, and *.* takes
  // DEMO, which has no dot. A question mark stands for one character: D?O.* fails on DEMO.M32,
  // where an M follows the E.
  const Case patterns[] = {
      {"DEMO.M32", "*.M32", true},  {"demo.m32", "*.M32", true},  {"DEMO.M32", "*.m32", true},
      {"DEMO.BIT", "*.M32", false}, {"DEMO.M32", "D?MO.*", true}, {"DEMO.M32", "D?O.*", false},
      {"DEMO", "*.*", true},        {"DEMO", "*.M32", false},     {"DEMO.M32", "*", true},
      {"AB", "A*B*", true},         {"DEMO.M32", "", false},      {"X.M32", "*M32", true}};
  for (const Case& c : patterns)
    EXPECT_EQ(matches_pattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, ListingGivesUpperCaseDosNamesOfFilesOnly) {
  for (const char* name :
       {"demo.m32", "BETA.M32", "toolongname.m32", "a b.m32", ".x.m32", "notes.txt", "x.m32.bak"})
    put(folder / name, "");
  // Its name fits the pattern and the DOS form, so only its being a folder can keep it out of the
  // list.
  fs::create_directory(folder / "DIR.M32");
  std::vector<std::string> names = list_dos_names(files, "*.M32");
  // The listing promises no order, hence the sort before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BETA.M32", "DEMO.M32"}));
  EXPECT_TRUE(list_dos_names(files, "*.ZZZ").empty());

  // The fault is used up by the first call. The second error then comes from the folder that does
  // not exist, which must not pass for an empty list.
  files.fault = InjectedFault{FileOperation::list, 0};
  EXPECT_THROW(list_dos_names(files, "*.M32"), DiskError);
  files.working_directory = folder / "missing";
  EXPECT_THROW(list_dos_names(files, "*.M32"), DiskError);
}

TEST(LineReaderTest, SplitsAtLineFeedsDroppingTheCarriageReturnBeforeOne) {
  LineReader reader("one\r\ntwo\n\nthree\rfour\r\nlast");
  // The carriage return within "three\rfour" stays, as no line feed follows it. The empty third
  // line counts, and so does the last one without a line end.
  for (std::string_view expected : {"one", "two", "", "three\rfour", "last"}) {
    ASSERT_FALSE(reader.at_end());
    EXPECT_EQ(reader.next_line(), expected);
  }
  EXPECT_TRUE(reader.at_end());
  EXPECT_THROW(reader.next_line(), DiskError);

  LineReader empty("");
  // An empty input has no lines at all, not one empty line.
  EXPECT_TRUE(empty.at_end());
  EXPECT_THROW(empty.next_line(), DiskError);
}

// The mode bits of a path itself, a link's own when it is one.
mode_t mode_of(const fs::path& path) {
  struct stat status {};
  // lstat does not follow a link. If it fails, the failure is noted and the zeroed mode is
  // returned. The result includes the file type, so callers mask it with 07777 to compare
  // permissions.
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode;
}

// Sets the umask for a test and puts the one before back.
struct UmaskFor {
  // umask gives back the mask it replaces, so one call both sets the new one and saves the old.
  explicit UmaskFor(mode_t mask) : before(::umask(mask)) {}
  // The mask belongs to the whole process. Restoring it in the destructor also covers a test that
  // an ASSERT ends early, so later tests do not inherit it.
  ~UmaskFor() { ::umask(before); }
  mode_t before;
};

// Owner and mode come over only from a regular file being replaced, never
// the set-id bits; a link is replaced by a file of the mode a new file gets,
// and its target is left as it was.
TEST_F(FilesTest, OwnerAndModeComeOnlyFromARegularFileReplacedAndNeverItsSetIdBits) {
  // With this mask a new file gets 0666 less 022, that is 0644, the mode expected in both link
  // cases.
  const UmaskFor mask(022);
  TemporaryFolder outside{"msgshow-files-outside"};
  const fs::path target = outside.path() / "target";
  struct Case {
    const char* what;
    bool link;        // DEMO.M32 is a link to the target
    mode_t mode;      // the mode of what stands there
    mode_t expected;  // the mode of the file written
  };
  const Case cases[] = {
      {"a regular file", false, 0640, 0640},
      {"a regular file with set-id bits", false, 06775, 0775},
      {"a link to a file open to all", true, 0666, 0644},
      {"a link to a file with set-id bits", true, 06777, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the old bytes, owner and mode are given to: the target when DEMO.M32 is a link,
    // otherwise DEMO.M32 itself.
    const fs::path standing = c.link ? target : folder / "DEMO.M32";
    put(standing, "old");
    // Root gives it to nobody first: a change of owner drops set-id bits.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(standing.c_str(), 65534, 65534), 0);
    }
    // chmod is not subject to the umask, so the file has exactly the mode of the case. From 06775
    // the set-id bits 06000 must go, which leaves 0775.
    ASSERT_EQ(::chmod(standing.c_str(), c.mode), 0);
    if (c.link) fs::create_symlink(target, folder / "DEMO.M32");

    write_file(files, "DEMO.M32", "new");
    // mode_of does not follow links, so this proves that the link itself was replaced by a regular
    // file.
    EXPECT_TRUE(S_ISREG(mode_of(folder / "DEMO.M32")));
    EXPECT_EQ(mode_of(folder / "DEMO.M32") & 07777, c.expected);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "DEMO.M32").c_str(), &written), 0);
    if (::geteuid() == 0) {
      // Checked only as root, since other users cannot give files away. A replaced file stays with
      // user 65534; in place of a link, the new file belongs to root, who wrote it.
      EXPECT_EQ(written.st_uid, c.link ? 0u : 65534u);
    }
    if (c.link) {
      EXPECT_EQ(content(target), "old");
      EXPECT_EQ(mode_of(target) & 07777, c.mode);
    }
    // The name must be free again, or creating the link of the next case would fail.
    fs::remove(folder / "DEMO.M32");
    fs::remove(target);
  }
}

// New files and the folder signs/ follow the umask alike.
TEST_F(FilesTest, NewFilesAndFoldersFollowTheUmask) {
  // 022 gives files 0644 and folders 0755, 027 gives 0640 and 0750, and 002 gives 0664 and 0775.
  for (mode_t umask : {022, 027, 002}) {
    SCOPED_TRACE(umask);
    const UmaskFor mask(umask);
    write_file(files, "DEMO.M32", "new");
    write_file_in_folder(files, "signs", "hall.txt", "status");
    EXPECT_EQ(mode_of(folder / "DEMO.M32") & 07777, 0666 & ~umask);
    EXPECT_EQ(mode_of(folder / "signs" / "hall.txt") & 07777, 0666 & ~umask);
    EXPECT_EQ(mode_of(folder / "signs") & 07777, 0777 & ~umask);
    // Both have to go before the next mask: a replaced file keeps its old mode, and an existing
    // folder would not be made anew.
    fs::remove_all(folder / "signs");
    fs::remove(folder / "DEMO.M32");
  }
}

TEST_F(FilesTest, AFileInAFolderGoesIntoThatFolderOnlyMadeWhenMissing) {
  write_file_in_folder(files, "signs", "hall.txt", "one");
  // The folder is there by now; the second write must use it and replace the file in it.
  write_file_in_folder(files, "signs", "hall.txt", "two");
  EXPECT_EQ(content(folder / "signs" / "hall.txt"), "two");
  EXPECT_EQ(folder_names(), (std::set<std::string>{"signs"}));
  for (const char* outside : {"", ".", "..", "../signs", "a/b"}) {
    // The folder has to be a single plain name: paths, the working folder itself and its parent
    // are refused, and so is a file name that leads out again.
    EXPECT_THROW(write_file_in_folder(files, outside, "x.txt", "x"), DiskError) << outside;
  }
  EXPECT_THROW(write_file_in_folder(files, "signs", "../x.txt", "x"), DiskError);
  put(folder / "plain", "a file");
  // A regular file already has the name, so the folder cannot be made; the file must not be
  // replaced by one.
  EXPECT_THROW(write_file_in_folder(files, "plain", "x.txt", "x"), DiskError);
  EXPECT_EQ(folder_names(), (std::set<std::string>{"signs", "plain"}));
  const FileInFolder read = read_file_in_folder(files, "signs", "hall.txt");
  EXPECT_EQ(read.bytes, "two");
  EXPECT_GT(read.changed_ns, 0);
  EXPECT_EQ(list_folder(files, "signs"), (std::vector<std::string>{"hall.txt"}));
}

// A folder of the working folder that is a link (to a folder outside it, say)
// is neither written through nor read; nor is a file in it that is a link.
TEST_F(FilesTest, AFolderOrAFileThatIsALinkIsNeitherWrittenNorReadThrough) {
  TemporaryFolder outside{"msgshow-files-outside"};
  put(outside.path() / "hall.txt", "outside");
  ::chmod((outside.path() / "hall.txt").c_str(), 0600);
  fs::create_directory_symlink(outside.path(), folder / "signs");
  // Returns the message of the failure, or a text that equals none of the expected ones, so a call
  // that wrongly succeeds fails the comparison.
  const auto said = [](const std::function<void()>& use) {
    try {
      use();
    } catch (const DiskError& failure) {
      return failure.message;
    }
    return std::string("(no failure)");
  };
  EXPECT_EQ(said([&] { write_file_in_folder(files, "signs", "hall.txt", "inside"); }),
            "cannot use signs/: a link, not a folder of the working folder");
  EXPECT_EQ(said([&] { read_file_in_folder(files, "signs", "hall.txt"); }),
            "cannot use signs/: a link, not a folder of the working folder");
  EXPECT_EQ(said([&] { list_folder(files, "signs"); }),
            "cannot use signs/: a link, not a folder of the working folder");
  EXPECT_EQ(content(outside.path() / "hall.txt"), "outside");
  // The mode is compared too, because a write that reached the file through the link could change
  // it even with the content intact.
  EXPECT_EQ(mode_of(outside.path() / "hall.txt") & 07777, 0600u);
  EXPECT_EQ(folder_names(), (std::set<std::string>{"signs"}));

  // Removes the link only; the folder outside and its file stay and are the target of the next
  // link.
  fs::remove(folder / "signs");
  fs::create_directory(folder / "signs");
  fs::create_symlink(outside.path() / "hall.txt", folder / "signs" / "hall.txt");
  EXPECT_EQ(said([&] { read_file_in_folder(files, "signs", "hall.txt"); }),
            "cannot open hall.txt: a link, not a regular file");
  mkfifo((folder / "signs" / "fifo.txt").c_str(), 0600);
  // Nobody writes to this FIFO, so the refusal has to come without waiting for a writer, or the
  // test would hang here.
  EXPECT_EQ(said([&] { read_file_in_folder(files, "signs", "fifo.txt"); }),
            "cannot open fifo.txt: not a regular file");
  // Reading does not make a missing folder, unlike writing.
  EXPECT_EQ(said([&] { read_file_in_folder(files, "missing", "hall.txt"); }),
            "cannot use missing/: No such file or directory");
}

}  // namespace
}  // namespace msgshow
