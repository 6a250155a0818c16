#include <gtest/gtest.h>

#include "editor/format_vocabulary.h"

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
  expect_one_width(speed_names, 1, 4, "speed");
  expect_one_width(justify_names, 1, 6, "justify");
  expect_one_width(font_names, 1, 7, "font");
  for (int justify = 1; justify <= 3; ++justify)
    expect_one_width(position_names[justify], 0, 13, "position");
  for (int size = 1; size <= 2; ++size) expect_one_width(size_names[size], 0, 12, "size");
}

TEST(FormatVocabulary, PositionNameFollowsTopAndBottom) {
  EXPECT_EQ(position_name(1, 1, 1), "Left         ");
  EXPECT_EQ(position_name(2, 2, 1), "Center-Top   ");
  EXPECT_EQ(position_name(3, 1, 2), "Right-Bottom ");
}

}  // namespace
}  // namespace msgshow
