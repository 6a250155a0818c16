#include "messages/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

TEST(MessageNameList, OffersOnlyFilesAShowCanOpen) {
  TemporaryFolder folder("msgshow-names");
  for (const char* name : {"BETA.M32", "alpha.m32", "SALE$.M32", "NOTES.TXT"}) {
    std::ofstream(folder.path() / name) << " 6 \r\n";
  }
  std::filesystem::create_directory(folder.path() / "AAA.M32");
  FileLayer files;
  files.working_directory = folder.path();
  std::vector<std::string> names(name_table_entries);

  const int count = collect_message_names(files, names);
  const int end = sort_message_names(names, count);

  ASSERT_EQ(count, 2);
  EXPECT_EQ(names[8], "ALPHA   ");
  EXPECT_EQ(names[end], "BETA    ");
}

TEST(MessageNameList, ANameInSeveralCasesIsListedOnceAndCountsOnce) {
  TemporaryFolder folder("msgshow-names");
  for (const char* name : {"demo.m32", "DEMO.M32", "Demo.m32", "other.M32"}) {
    std::ofstream(folder.path() / name) << " 6 \r\n";
  }
  FileLayer files;
  files.working_directory = folder.path();
  std::vector<std::string> names(name_table_entries);

  const int count = collect_message_names(files, names);
  const int end = sort_message_names(names, count);

  ASSERT_EQ(count, 2);
  EXPECT_EQ(names[8], "DEMO    ");
  EXPECT_EQ(names[end], "OTHER   ");
}

}  // namespace
}  // namespace msgshow
