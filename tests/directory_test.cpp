/*
 * Checks list_directory against real files in a temporary folder. Each test creates files, lists
 * them into a table prefilled with a marker text, and then compares the result code and the fields
 * that no longer hold the marker. Writing starts at a given field, so the field before it and
 * those after the last entry must keep the marker.
 */
#include "services/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr int table_fields = 356;

class DirectoryTest : public testing::Test {
 protected:
  // Patterns are resolved against this folder, so the listing does not depend on where the tests
  // are started.
  void SetUp() override { files.working_directory = folder; }

  void put(std::string_view name) { std::ofstream(folder / std::string(name)) << "x"; }

  // Lists into a fresh table from its second field, as the program's callers do.
  int list(std::string_view pattern, int attribute = 23) {
    // Refilling the whole table keeps entries of an earlier call in the same test from counting as
    // written.
    table.assign(table_fields, "untouched");
    return list_directory(files, pattern, attribute, table, 1);
  }
  // The fields that were written, sorted (the directory's own order is not fixed).
  std::vector<std::string> written() const {
    std::vector<std::string> fields;
    for (const std::string& field : table)
      if (field != "untouched") fields.push_back(field);
    std::sort(fields.begin(), fields.end());
    return fields;
  }

  // Members are initialised in declaration order, so temporary must stay above folder, which takes
  // its path.
  TemporaryFolder temporary{"msgshow-dir"};
  fs::path folder = temporary.path();
  FileLayer files;
  std::vector<std::string> table;
};

// A name needs one to eight characters before the dot and no blank. Entries are padded to 12
// characters, so "demo.m32" becomes "DEMO.M32" and four blanks. The three that qualify fill fields
// 1 to 3.
TEST_F(DirectoryTest, ListsDosShapedMatchesUpperCasedAndPadded) {
  for (const char* name : {"demo.m32", "ABCDEFGH.M32", "X.M32", "toolongname.m32", "two words.m32",
                           "notes.txt", ".M32"})
    put(name);
  EXPECT_EQ(list("*.M32"), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"ABCDEFGH.M32", "DEMO.M32    ", "X.M32       "}));
  EXPECT_EQ(table[0], "untouched");
  EXPECT_EQ(table[4], "untouched") << "entries follow one another from the first field";
}

TEST_F(DirectoryTest, NoMatchOrEmptyPatternWritesNothing) {
  put("notes.txt");
  EXPECT_EQ(list("*.M32"), 2);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(list(""), 2);
  EXPECT_TRUE(written().empty());
}

TEST_F(DirectoryTest, FolderProblemsAreResultCodesNeverExceptions) {
  put("A.M32");
  // The folder exists and holds a match, so only the injected fault can cause the 30 expected
  // here.
  files.fault = InjectedFault{FileOperation::list, 0};
  EXPECT_EQ(list("*.M32"), 30) << "an unreadable folder is a read fault";
  EXPECT_EQ(list("sub/*.M32"), 3);
  EXPECT_EQ(list("C:\\MSG\\*.M32"), 3);
  files.working_directory = folder / "missing";
  EXPECT_EQ(list("*.M32"), 3);
  EXPECT_TRUE(written().empty());
}

TEST_F(DirectoryTest, NeverWritesPastTheTable) {
  for (int i = 0; i < 10; ++i) put("F" + std::to_string(i) + ".M32");
  // Four fields with writing from field 1 leave room for three of the ten matches. A full table
  // still counts as success, and the table must not grow.
  table.assign(4, "untouched");
  EXPECT_EQ(list_directory(files, "*.M32", 23, table, 1), 0);
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0], "untouched");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(table[i].substr(0, 1), "F") << i;

  std::vector<std::string> empty;
  EXPECT_EQ(list_directory(files, "*.M32", 23, empty, 0), 0);
  EXPECT_TRUE(empty.empty());
}

TEST_F(DirectoryTest, UsesOnlyTheFirst79CharactersOfThePattern) {
  put("DEMO.M32");
  // 76 stars and "M32" make 79 characters, so the "X" is the 80th and is dropped. If it counted,
  // DEMO.M32 would not match.
  EXPECT_EQ(list(std::string(76, '*') + "M32" + "X"), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"DEMO.M32    "}));
}

TEST_F(DirectoryTest, AttributeSelectsFoldersAndExactBits) {
  put("FILE.M32");
  fs::create_directory(folder / "sub.m32");
  // 23 includes the folder bit 16, so folders are listed beside files, while 0 leaves them out. A
  // negative value asks for entries that have its bits: -16 gives only folders, and -1 only
  // read-only entries.
  EXPECT_EQ(list("*.M32", 23), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"FILE.M32    ", "SUB.M32     "}));
  EXPECT_EQ(list("*.M32", 0), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"FILE.M32    "}));
  EXPECT_EQ(list("*.M32", -16), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"SUB.M32     "}));
  EXPECT_EQ(list("*.M32", -2), 0) << "nothing is hidden, but the search found files";
  EXPECT_TRUE(written().empty());

  // The mode bits decide, so this holds for the superuser too.
  put("LOCKED.M32");
  // Taking away write permission is what makes the file read-only to the listing; FILE.M32 stays
  // writable and is therefore left out.
  fs::permissions(folder / "LOCKED.M32", fs::perms::owner_read);
  EXPECT_EQ(list("*.M32", -1), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"LOCKED.M32  "}));
}

}  // namespace
}  // namespace msgshow
