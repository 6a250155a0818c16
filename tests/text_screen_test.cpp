/*
 * Drives the text-mode routines on a plain Screen and reads the result back from its cells and
 * cursor fields. Outside the test of set_text_mode itself, that call comes first, to start from
 * blank cells. The locate calls count rows and columns from 1, while the cursor fields and
 * screen.cell count from 0.
 */
#include "services/drawing/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace msgshow {
namespace {

std::string row_text(const Screen& screen, int row) {  // row counted from 1
  std::string text;
  // Blanks are kept, so the result has text_columns characters and column 31 is at offset 30.
  for (int column = 0; column < text_columns; ++column)
    text += static_cast<char>(screen.cell(row - 1, column).character);
  return text;
}

TEST(TextScreen, SetTextModeClearsToBlanksInColour7AndHomesTheCursor) {
  Screen screen;
  screen.mode = DisplayMode::graphics;
  // Cells, mode and cursor all start with other values, so anything left unset shows.
  screen.cells.fill({'x', 30});
  screen.text_cursor_row = 9;
  screen.text_cursor_column = 33;
  set_text_mode(screen);
  EXPECT_EQ(screen.mode, DisplayMode::text);
  for (const TextCell& cell : screen.cells) ASSERT_EQ(cell, (TextCell{' ', 7}));
  EXPECT_EQ(screen.text_cursor_row, 0);
  EXPECT_EQ(screen.text_cursor_column, 0);
}

TEST(TextScreen, WritesCharactersWithTheirColourIncludingBlink) {
  Screen screen;
  set_text_mode(screen);
  locate_text_cursor(screen, 24, 31);
  set_text_screen_colour(screen, 13);
  write_text_screen(screen, "Press ");
  set_text_screen_colour(screen, 31);
  write_text_screen(screen, "Q ");
  EXPECT_EQ(row_text(screen, 24).substr(30, 8), "Press Q ");
  EXPECT_EQ(screen.cell(23, 30), (TextCell{'P', 13}));
  EXPECT_EQ(screen.cell(23, 36), (TextCell{'Q', 31}));
  // Eight characters from column 31 end in column 38; the next free one is 39, which is 38 counted
  // from 0.
  EXPECT_EQ(screen.text_cursor_column, 38);

  set_text_screen_colour(screen, 33);  // out of range: low five bits
  EXPECT_EQ(screen.text_colour, 1);
}

TEST(TextScreen, TextPastColumn80ContinuesOnTheNextRow) {
  Screen screen;
  set_text_mode(screen);
  locate_text_cursor(screen, 3, 78);
  // Columns 78 to 80 take "ABC" and "DE" goes to row 4, leaving the cursor at row 3, column 2,
  // counted from 0.
  write_text_screen(screen, "ABCDE");
  EXPECT_EQ(row_text(screen, 3).substr(77), "ABC");
  EXPECT_EQ(row_text(screen, 4).substr(0, 3), "DE ");
  EXPECT_EQ(screen.text_cursor_row, 3);
  EXPECT_EQ(screen.text_cursor_column, 2);
}

TEST(TextScreen, WritingBelowRow25ScrollsUpButFillingTheLastCellDoesNot) {
  Screen screen;
  set_text_mode(screen);
  locate_text_cursor(screen, 1, 1);
  write_text_screen(screen, "top");
  locate_text_cursor(screen, 2, 1);
  write_text_screen(screen, "second");
  locate_text_cursor(screen, 25, 79);
  // This fills row 25 to its last cell. The scroll waits for the next character; otherwise "top"
  // would already be lost here.
  write_text_screen(screen, "yz");
  EXPECT_EQ(row_text(screen, 1).substr(0, 3), "top");
  EXPECT_EQ(row_text(screen, 25).substr(78), "yz");

  write_text_screen(screen, "next");
  EXPECT_EQ(row_text(screen, 1).substr(0, 6), "second");
  EXPECT_EQ(row_text(screen, 24).substr(78), "yz");
  EXPECT_EQ(row_text(screen, 25), "next" + std::string(76, ' '));
  EXPECT_EQ(screen.cell(24, 10), (TextCell{' ', 7}));
  EXPECT_EQ(screen.text_cursor_row, 24);
}

TEST(TextScreen, CursorOutsideTheScreenIsKeptOnIt) {
  Screen screen;
  set_text_mode(screen);
  locate_text_cursor(screen, 40, 99);
  EXPECT_EQ(screen.text_cursor_row, 24);
  EXPECT_EQ(screen.text_cursor_column, 79);
  locate_text_cursor(screen, 0, -3);
  EXPECT_EQ(screen.text_cursor_row, 0);
  EXPECT_EQ(screen.text_cursor_column, 0);
  // Setting the fields directly bypasses the limits of locate_text_cursor, so the write must cope
  // itself. Row -7 becomes the top row, and column 500 counts as past the end, so 'k' lands at the
  // start of row 2.
  screen.text_cursor_row = -7;
  screen.text_cursor_column = 500;
  write_text_screen(screen, "k");
  EXPECT_EQ(row_text(screen, 2)[0], 'k');
}

}  // namespace
}  // namespace msgshow
