/*
 * Fills a temporary folder with tiny files and checks which names collect_message_names puts into
 * the table and where sort_message_names leaves them. Collecting comes first, since sorting takes
 * the count it returns; the sorted names start at index 8 and the returned end is the index of the
 * last one. The first two tests use a fixture, while the limit test makes a new folder and table
 * for each case so that no file carries over.
 */
#include "messages/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/setup_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A folder of small message files, listed and sorted as the screens do.
class NameListTest : public testing::Test {
 protected:
  // Collecting gets only the FileLayer and the table, so the folder must be set here before list()
  // runs.
  void SetUp() override { files.working_directory = folder.path(); }

  void put(const std::vector<std::string>& file_names) {
    for (const std::string& name : file_names) std::ofstream(folder.path() / name) << " 6 \r\n";
  }
  // Lists and sorts; the names end at indexes 8 to `end`.
  CollectedNames list() {
    const CollectedNames collected = collect_message_names(files, names);
    end = sort_message_names(names, collected.count);
    return collected;
  }

  TemporaryFolder folder{"msgshow-names"};
  FileLayer files;
  std::vector<std::string> names = std::vector<std::string>(name_table_entries);
  int end = 0;
};

TEST_F(NameListTest, OffersOnlyFilesAShowCanOpen) {
  // Names come back in capitals and padded with blanks to eight, so alpha.m32 is ALPHA plus three
  // blanks. The directory AAA.M32 would sort first if it were listed, which the check of index 8
  // would show.
  put({"BETA.M32", "alpha.m32", "SALE$.M32", "NOTES.TXT"});
  std::filesystem::create_directory(folder.path() / "AAA.M32");
  ASSERT_EQ(list().count, 2);
  EXPECT_EQ(names[8], "ALPHA   ");
  EXPECT_EQ(names[end], "BETA    ");
}

TEST_F(NameListTest, ANameInSeveralCasesIsListedOnceAndCountsOnce) {
  // On a file system that ignores case the first three are one file; the expected count is 2 there
  // too.
  put({"demo.m32", "DEMO.M32", "Demo.m32", "other.M32"});
  ASSERT_EQ(list().count, 2);
  EXPECT_EQ(names[8], "DEMO    ");
  EXPECT_EQ(names[end], "OTHER   ");
}

// M001 onward written in a scrambled order: the names kept are the first 301
// in the order the list shows, whatever order the folder gives.
TEST(NameListLimit, KeepsTheFirstNamesInListOrderAndTellsWhenMoreExist) {
  struct Case {
    const char* what;
    int messages;
    std::vector<std::string> others;  // files that are no further messages
    bool more;
  };
  const Case cases[] = {
      {"as many as are listed", 301, {}, false},
      {"one more", 302, {}, true},
      {"more than the listing table holds", 400, {}, true},
      {"another case, a name no show opens, another file",
       301,
       {"m150.m32", "SALE$.M32", "NOTES.TXT"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder("msgshow-names");
    FileLayer files;
    files.working_directory = folder.path();
    std::vector<std::string> file_names = c.others;
    for (const std::string& name : numbered_names(c.messages)) file_names.push_back(name + ".M32");
    for (const std::string& name : scrambled(file_names)) {
      std::ofstream(folder.path() / name) << " 6 \r\n";
    }
    std::vector<std::string> names(name_table_entries);
    const CollectedNames collected = collect_message_names(files, names);
    const int end = sort_message_names(names, collected.count);
    EXPECT_EQ(collected.more_exist, c.more);
    // The range includes both ends, so 301 names from index 8 end at 308, which is 7 + 301.
    ASSERT_EQ(end, 7 + max_listed_names);
    const std::vector<std::string> kept(names.begin() + 8, names.begin() + end + 1);
    std::vector<std::string> expected = numbered_names(max_listed_names);
    for (std::string& name : expected) name.resize(padded_name_length, ' ');
    EXPECT_EQ(kept, expected);
  }
}

}  // namespace
}  // namespace msgshow
