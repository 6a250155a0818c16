/*
 * Checks the prompts and the disk-error box by reading text, colours and pixels back from the
 * scenario's screen, and the ranges of the random figure values. Input is scripted: keys are
 * queued before the call, and a wait that outlasts them ends in ScriptFinished. Rows and columns
 * passed to the helpers count from 1, while the cursor fields of the screen count from 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "services/drawing/drawing.h"
#include "services/drawing/random_figures.h"
#include "services/keys.h"
#include "shell/disk_guard.h"
#include "shell/prompts.h"
#include "shell/screens.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

struct PromptOnGraphics : ::testing::Test {
  Scenario s;
  PromptOnGraphics() { set_graphics_mode(s.program().screen); }
};

TEST_F(PromptOnGraphics, SaveFirstQuestionStartsAtRow12Column8WhereverTheCursorWas) {
  place_cursor(s.program().screen, 20, 40);
  draw_save_first_prompt(s.program());
  const std::string line = "Do You Want To Save This Message First? (Y)es, (N)o, or (C)ancel. ";
  EXPECT_EQ(s.text_at(12, 8, static_cast<int>(line.size())), line);
  // Words in 11, brackets in 15, key letters in 14.
  const std::pair<int, int> colours[] = {{8, 11},  {48, 15}, {49, 14}, {50, 15}, {51, 11}, {56, 14},
                                         {58, 11}, {64, 15}, {65, 14}, {66, 15}, {67, 11}};
  // Each pair is the column where a colour run starts. The text begins at column 8 and its first
  // bracket is character 40 counted from 0, so that bracket is in column 48 and the Y in 49.
  for (auto [column, colour] : colours) {
    EXPECT_EQ(s.colours_at(12, column), (Colours{colour, 0})) << "column " << column;
  }
}

TEST_F(PromptOnGraphics, YesNoHintStartsAtTheCursorAndLeavesItAfterTheFinalO) {
  // Colours 2 and 5 differ from those the hint uses, so the checks show that it sets its own.
  set_text_colours(s.program().screen, 2, 5);
  place_cursor(s.program().screen, 7, 20);
  draw_yes_no_hint(s.program());
  EXPECT_EQ(s.text_at(7, 20, 14), "(Y)es or (N)o ");
  EXPECT_EQ(s.colours_at(7, 21), (Colours{14, 0}));
  EXPECT_EQ(s.colours_at(7, 24), (Colours{11, 0}));
  EXPECT_EQ(s.colours_at(7, 32), (Colours{11, 0}));
  EXPECT_EQ(s.screen().cursor_row, 6);
  // The final o is in column 32, counted from 1. The field counts from 0, so 32 means column 33,
  // the one just after it.
  EXPECT_EQ(s.screen().cursor_column, 32);
}

TEST_F(PromptOnGraphics, ClearScreenBlanksEveryPixelButKeepsCursorAndColours) {
  Screen& screen = s.program().screen;
  fill_box(screen, {0, 0, 639, 479}, 9);
  set_text_colours(screen, 3, 4);
  place_cursor(screen, 5, 6);
  clear_screen(s.program().screen);
  // The blank colour is 0 even though the background colour is 4 at the time of the call.
  EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0));
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_column, 5);
  EXPECT_EQ(screen.foreground_colour, 3);
  EXPECT_EQ(screen.background_colour, 4);
}

// Over many draws every value stays in its range and reaches both ends of it.
TEST(RandomFigures, ValuesCoverTheirRangesForCellAndScreen) {
  struct Case {
    void (*draw)(Random&, FigureValues&);
    int x, y, radius;
  };
  // The numbers are the highest values allowed, both ends included: x runs from 0 to 209 for a
  // cell and from 0 to 639 for the screen.
  const Case cases[] = {{random_cell_figure, 209, 96, 210}, {random_screen_figure, 639, 479, 639}};
  for (const Case& c : cases) {
    Scenario s;
    FigureValues& shell = s.state().shell.figure;
    std::set<int> x1, x2, y1, y2, colour, radius;
    for (int i = 0; i < 200000; ++i) {
      c.draw(s.program().random, shell);
      x1.insert(shell.figure_x1);
      x2.insert(shell.figure_x2);
      y1.insert(shell.figure_y1);
      y2.insert(shell.figure_y2);
      colour.insert(shell.figure_colour);
      radius.insert(shell.figure_radius);
    }
    // A set is sorted, so its first and last elements are the extremes. The set must not be empty,
    // which the draws above ensure.
    const auto covers = [](const std::set<int>& seen, int last) {
      return *seen.begin() == 0 && *seen.rbegin() == last;
    };
    EXPECT_TRUE(covers(x1, c.x) && covers(x2, c.x)) << c.x;
    EXPECT_TRUE(covers(y1, c.y) && covers(y2, c.y)) << c.y;
    EXPECT_TRUE(covers(radius, c.radius)) << c.radius;
    // Sixteen different values with ends 0 and 15 mean that every colour turned up, not just the
    // extremes.
    EXPECT_EQ(colour.size(), 16u);
    EXPECT_TRUE(covers(colour, 15));
  }
}

// The disk-error box: shown over whatever was there, only Enter takes it away,
// the screen comes back exactly, and the main menu is next.
struct DiskErrorBox : ::testing::Test {
  Scenario s;
  // Must stay below s: members are initialised in declaration order, and this reference is taken
  // from it.
  Program& program = s.program();

  void paint_pattern() {
    set_graphics_mode(program.screen);
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x) program.screen.pixel(x, y) = (x / 7 + y / 5) % 16;
  }
  // Runs a function that fails at once under the guard and returns the step the guard hands over
  // to. A null result means that the guard came back without a hand-over; ScriptFinished passes
  // through to the caller.
  Entry recover(RecoveryForm form) {
    try {
      with_disk_guard(
          program, [] { throw DiskError{"a damaged file"}; }, form);
    } catch (const HandOver& next) {
      return next.next;
    }
    return nullptr;
  }
};

TEST_F(DiskErrorBox, ShowsTheFixedMessageUntilEnter) {
  paint_pattern();
  s.keys(keys::escape, keys::space, "x", keys::up);
  // None of the four keys is Enter, so the box is still waiting, and still on screen, when the
  // script runs out.
  EXPECT_THROW(recover(RecoveryForm::ordinary), ScriptFinished);
  EXPECT_EQ(s.text_at(8, 5, 72),
            "There has been a disk error.  There may not be enough disk space, a file");
  EXPECT_EQ(s.text_at(9, 7, 70),
            "may be missing or corrupted, or a drive may not be ready to be used.  ");
  EXPECT_EQ(s.text_at(11, 29, 23), "Press Enter To Continue");
  EXPECT_EQ(s.colours_at(8, 5), (Colours{9, 0}));
  EXPECT_EQ(s.colours_at(11, 29), (Colours{11, 0}));
  EXPECT_EQ(s.colours_at(11, 35), (Colours{15, 0}));
  EXPECT_EQ(s.pixel(22, 100), 11);
  EXPECT_EQ(s.pixel(620, 186), 11);
  EXPECT_TRUE(s.all_pixels(23, 101, 619, 111, 0));  // above the first line
}

TEST_F(DiskErrorBox, EnterRestoresTheScreenExactlyAndGoesToTheMainMenu) {
  paint_pattern();
  // A copy, not a reference, because the box draws over these same pixels.
  const auto before = program.screen.pixels;
  s.keys(keys::escape, keys::enter);
  EXPECT_EQ(recover(RecoveryForm::ordinary), &enter_main_menu);
  EXPECT_TRUE(program.screen.pixels == before);
  EXPECT_EQ(s.platform().keys_left(), 0u);
}

TEST_F(DiskErrorBox, StartUpFormSwitchesToTheGraphicsScreenFirst) {
  s.keys(keys::enter);
  // No pattern is painted here: the scenario starts in text mode, so the guard itself has to make
  // the switch.
  EXPECT_EQ(program.screen.mode, DisplayMode::text);
  EXPECT_EQ(recover(RecoveryForm::start_up), &enter_main_menu);
  EXPECT_EQ(program.screen.mode, DisplayMode::graphics);
  EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0));
}

}  // namespace
}  // namespace msgshow
