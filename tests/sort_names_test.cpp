/*
 * Checks sort_names against fixed tables and against std::sort. Entry 0, and any entry past
 * `last`, lies outside the range to be sorted, so comparing whole vectors also catches a routine
 * that disturbs its neighbours. The fixed cases pin byte order and blank padding; the last test
 * runs four shapes of table at nine sizes through sorted_reference.
 */
#include "services/text/sort_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

using Names = std::vector<std::string>;

// What the routine must give: entries 1 to last in std::sort's order, the rest as they were.
Names sorted_reference(Names names, int last) {
  // The end iterator is one past `last`: last = 3 sorts entries 1, 2 and 3, so `names` must hold
  // at least last + 1 entries.
  std::sort(names.begin() + 1, names.begin() + last + 1);
  return names;
}

TEST(SortNames, SortsOnlyEntriesOneToLast) {
  Names names{"ZZ", "C", "B", "A", "0"};
  sort_names(names, 3);
  EXPECT_EQ(names, (Names{"ZZ", "A", "B", "C", "0"}));

  Names single{"Z", "Y", "A"};
  sort_names(single, 1);
  EXPECT_EQ(single, (Names{"Z", "Y", "A"}));
}

TEST(SortNames, OrdersByCharacterCodes) {
  Names names{"", "b", "B", "", "BA", "A\xff", "A ", "a", "", "1"};
  sort_names(names, 9);
  EXPECT_EQ(names, (Names{"", "", "", "1", "A ", "A\xff", "B", "BA", "a", "b"}))
      << "empty entries first, capitals before small letters, a prefix before its longer names, "
         "codes above 127 after ASCII";
}

TEST(SortNames, PaddedNamesSortAsTheBareNames) {
  Names bare{"", "BOB", "AL", "ALBERT", "B", "ALAN", "BO", "ZED", "A"};
  Names padded = bare;
  // A blank sorts below every letter, so padded "B" still comes before padded "BO", as the shorter
  // bare name does.
  for (size_t i = 1; i < padded.size(); ++i) padded[i].resize(8, ' ');
  const int last = static_cast<int>(bare.size()) - 1;
  sort_names(bare, last);
  sort_names(padded, last);
  for (size_t i = 1; i < bare.size(); ++i) EXPECT_EQ(trim_blanks(padded[i]), bare[i]) << i;
}

TEST(SortNames, RandomAndPatternedTablesMatchTheReferenceOrder) {
  std::mt19937 random(20240);
  auto random_name = [&] {
    // A small alphabet and short names give many equal entries and shared prefixes.
    std::string name(random() % 4, ' ');
    for (char& c : name) c = "AB a\xff"[random() % 5];
    return name;
  };
  for (int last : {2, 3, 4, 7, 16, 17, 100, 355, 5000}) {
    Names shapes[4];
    // Entry 0 and entry last + 1 are filled too and must come back unmoved.
    for (Names& names : shapes) names.assign(static_cast<size_t>(last) + 2, "");
    for (int i = 0; i <= last + 1; ++i) {
      shapes[0][i] = random_name();
      shapes[1][i] = std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i);
      // In the sorted range this runs from 99999 down, five digits throughout, so text order and
      // number order agree.
      shapes[2][i] = std::to_string(100000 - i);  // descending
      shapes[3][i] = "SAME";
    }
    std::sort(shapes[1].begin() + 1, shapes[1].end() - 1);  // already ascending
    for (Names& names : shapes) {
      SCOPED_TRACE(last);
      Names expected = sorted_reference(names, last);
      sort_names(names, last);
      EXPECT_EQ(names, expected);
    }
  }
}

}  // namespace
}  // namespace msgshow
