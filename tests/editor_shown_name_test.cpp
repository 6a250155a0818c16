/*
 * Draws a message name at row 1, column 7 of the status area and compares the stored name, the
 * shown name, the eight cells and their colours. Every case starts with a longer name on the
 * screen, so any cell left unwiped shows up.
 */
#include <gtest/gtest.h>

#include "editor/shown_name.h"
#include "services/drawing/drawing.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

struct ShownNameCase {
  const char* message_name;
  const char* shown;
};

class ShownNameTest : public ::testing::TestWithParam<ShownNameCase> {};

TEST_P(ShownNameTest, TrimsTheNameAndWipesTheLongerOneBefore) {
  Scenario s;
  set_graphics_mode(s.program().screen);
  // A longer name from before, which the eight blanks must wipe.
  draw_text_at(s.program().screen, 1, 7, 15, 0, "LONGNAME");
  s.state().editor.message_name = GetParam().message_name;
  draw_shown_name(s.program());

  const std::string shown = GetParam().shown;
  EXPECT_EQ(s.state().editor.shown_name, shown);
  // A name of blanks is stored empty; "Unnamed" is only what the screen shows.
  EXPECT_EQ(s.state().editor.message_name, shown == "Unnamed" ? "" : shown);
  std::string expected = shown;
  expected.resize(8, ' ');
  EXPECT_EQ(s.text_at(1, 7, 8), expected);
  EXPECT_EQ(s.colours_at(1, 7), (Colours{15, 0}));
  // The wiped cells after a short name are black on black.
  if (shown.size() < 8) {
    // Column 7 starts at x 48. After "DEMO" the black part runs from 80 to 111.
    EXPECT_TRUE(s.all_pixels(6 * 8 + 8 * static_cast<int>(shown.size()), 0, 6 * 8 + 63, 15, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ShownNameTest,
                         ::testing::Values(ShownNameCase{"  DEMO ", "DEMO"},
                                           ShownNameCase{"", "Unnamed"},
                                           ShownNameCase{"   ", "Unnamed"},
                                           ShownNameCase{"ABCDEFGH", "ABCDEFGH"}));

}  // namespace
}  // namespace msgshow
