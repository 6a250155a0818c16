/*
 * Writes real files into a temporary folder, points a FileLayer at it and compares what
 * collect_message_names returns: upper case names, filled with blanks to eight characters. The
 * limit test builds its own folder for each case, while the last two tests hand plain strings to
 * sort_listed_names and touch no files.
 */
#include "messages/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/text/text_helpers.h"
#include "tests/setup_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A folder of small message files, listed and sorted as the screens do.
class NameListTest : public testing::Test {
 protected:
  void SetUp() override { files.working_directory = folder.path(); }

  void put(const std::vector<std::string>& file_names) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test lists the folder.
    for (const std::string& name : file_names) std::ofstream(folder.path() / name) << " 6 \r\n";
  }
  // Lists the folder as the screens do.
  std::vector<std::string> list() { return collect_message_names(files).names; }

  TemporaryFolder folder{"msgshow-names"};
  FileLayer files;
};

TEST_F(NameListTest, OffersOnlyFilesAShowCanOpen) {
  put({"BETA.M32", "alpha.m32", "SALE$.M32", "NOTES.TXT"});
  // A folder with a fitting name. Were it listed, AAA would sort before ALPHA and show up as
  // names[0].
  std::filesystem::create_directory(folder.path() / "AAA.M32");
  const std::vector<std::string> names = list();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "ALPHA   ");
  EXPECT_EQ(names.back(), "BETA    ");
}

TEST_F(NameListTest, ANameInSeveralCasesIsListedOnceAndCountsOnce) {
  // Where the file system tells case apart these are four files, elsewhere two; the list has two
  // names either way.
  put({"demo.m32", "DEMO.M32", "Demo.m32", "other.M32"});
  const std::vector<std::string> names = list();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "DEMO    ");
  EXPECT_EQ(names.back(), "OTHER   ");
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
    const CollectedNames collected = collect_message_names(files);
    EXPECT_EQ(collected.more_exist, c.more);
    ASSERT_EQ(collected.names.size(), static_cast<size_t>(max_listed_names));
    const std::vector<std::string>& kept = collected.names;
    std::vector<std::string> expected = numbered_names(max_listed_names);
    // Listed names are padded, so the bare M001 must become "M001" and four blanks before the
    // comparison.
    for (std::string& name : expected) name.resize(padded_name_length, ' ');
    EXPECT_EQ(kept, expected);
  }
}

TEST(ListOrder, ByCharacterCodesWithAPrefixFirst) {
  // "A\xff" comes after "A " only if bytes compare as unsigned; as a signed char, 0xff would be -1
  // and sort first.
  std::vector<std::string> names{"b", "B", "BA", "A\xff", "A ", "a", "", "1"};
  sort_listed_names(names);
  EXPECT_EQ(names, (std::vector<std::string>{"", "1", "A ", "A\xff", "B", "BA", "a", "b"}))
      << "capitals before small letters, a prefix before its longer names, codes above 127 after "
         "ASCII";
}

// A blank has a lower code than a letter, so padding keeps a prefix first: "AL" against "ALAN" is
// decided at the third character, blank before A.
TEST(ListOrder, PaddedNamesSortAsTheBareNames) {
  std::vector<std::string> bare{"BOB", "AL", "ALBERT", "B", "ALAN", "BO", "ZED", "A"};
  std::vector<std::string> padded = bare;
  for (std::string& name : padded) name.resize(8, ' ');
  sort_listed_names(bare);
  sort_listed_names(padded);
  for (size_t i = 0; i < bare.size(); ++i) EXPECT_EQ(trim_blanks(padded[i]), bare[i]) << i;
}

}  // namespace
}  // namespace msgshow
