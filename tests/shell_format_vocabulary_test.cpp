/*
 * Checks the tables of format names: equal widths within a table, colour names against the
 * palette's values, and position names built from their parts. The tests read shared tables and
 * change nothing, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/format_vocabulary.h"
#include "services/drawing/palette.h"

namespace msgshow {
namespace {

// Names of one table overwrite each other on screen, so they share one width.
template <class Names>
void expect_one_width(const Names& names, size_t first, size_t width, const char* table) {
  for (size_t i = first; i < names.size(); ++i) {
    EXPECT_EQ(names[i].size(), width) << table << " " << i << " \"" << names[i] << '"';
  }
}

TEST(FormatVocabulary, EveryNameOfATableHasTheSameWidth) {
  expect_one_width(colour_names, 0, 10, "colour");
  // Entry 0 of the speed, justify and font tables is skipped, so it may have another width.
  expect_one_width(speed_names, 1, 4, "speed");
  expect_one_width(justify_names, 1, 6, "justify");
  expect_one_width(font_names, 1, 7, "font");
  for (int justify = 1; justify <= 3; ++justify)
    expect_one_width(position_names[justify], 0, 13, "position");
  for (int size = 1; size <= 2; ++size) expect_one_width(size_names[size], 0, 12, "size");
}

// A colour's name says what the screen shows for its number.
TEST(FormatVocabulary, EachColourNameIsTheColourThePaletteShows) {
  const std::map<std::string, uint32_t> looks = {
      {"Black", 0x000000},   {"Blue", 0x0000AA},       {"Green", 0x00AA00},
      {"Cyan", 0x00AAAA},    {"Red", 0xAA0000},        {"Magenta", 0xAA00AA},
      {"Brown", 0xAA5500},   {"Lt-Grey", 0xAAAAAA},    {"Dk-Grey", 0x555555},
      {"Lt-Blue", 0x5555FF}, {"Lt-Green", 0x55FF55},   {"Lt-Cyan", 0x55FFFF},
      {"Lt-Red", 0xFF5555},  {"Lt-Magenta", 0xFF55FF}, {"Yellow", 0xFFFF55},
      {"White", 0xFFFFFF},
  };
  for (size_t number = 0; number < colour_names.size(); ++number) {
    std::string name(colour_names[number]);
    // Padding must go before the lookup: "Blue      " becomes "Blue". For an all-blank name npos +
    // 1 wraps to 0, and the emptied name then fails the count check.
    name.erase(name.find_last_not_of(' ') + 1);
    SCOPED_TRACE(std::to_string(number) + " " + name);
    ASSERT_EQ(looks.count(name), 1u);
    EXPECT_EQ(looks.at(name), standard_palette[number] & 0xFFFFFF);
  }
}

// In these samples a 2 as second argument adds "-Top" and a 2 as third adds "-Bottom".
TEST(FormatVocabulary, PositionNameFollowsTopAndBottom) {
  EXPECT_EQ(position_name(1, 1, 1), "Left         ");
  EXPECT_EQ(position_name(2, 2, 1), "Center-Top   ");
  EXPECT_EQ(position_name(3, 1, 2), "Right-Bottom ");
}

}  // namespace
}  // namespace msgshow
