#include "messages/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A folder of small message files, listed and sorted as the screens do.
class NameListTest : public testing::Test {
 protected:
  void SetUp() override { files.working_directory = folder.path(); }

  void put(std::initializer_list<const char*> file_names) {
    for (const char* name : file_names) std::ofstream(folder.path() / name) << " 6 \r\n";
  }
  // The listed names, sorted from index 8; returns how many.
  int list() {
    const int count = collect_message_names(files, names);
    end = sort_message_names(names, count);
    return count;
  }

  TemporaryFolder folder{"msgshow-names"};
  FileLayer files;
  std::vector<std::string> names = std::vector<std::string>(name_table_entries);
  int end = 0;
};

TEST_F(NameListTest, OffersOnlyFilesAShowCanOpen) {
  put({"BETA.M32", "alpha.m32", "SALE$.M32", "NOTES.TXT"});
  std::filesystem::create_directory(folder.path() / "AAA.M32");
  ASSERT_EQ(list(), 2);
  EXPECT_EQ(names[8], "ALPHA   ");
  EXPECT_EQ(names[end], "BETA    ");
}

TEST_F(NameListTest, ANameInSeveralCasesIsListedOnceAndCountsOnce) {
  put({"demo.m32", "DEMO.M32", "Demo.m32", "other.M32"});
  ASSERT_EQ(list(), 2);
  EXPECT_EQ(names[8], "DEMO    ");
  EXPECT_EQ(names[end], "OTHER   ");
}

}  // namespace
}  // namespace msgshow
