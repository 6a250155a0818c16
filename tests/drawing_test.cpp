/*
 * Draws into Screen objects in memory and compares the pixels and the cursor with results worked
 * out in the tests. Many cases clear a screen with graphics_screen, draw in a colour nothing else
 * uses and gather it with pixels_of_colour, so a missing pixel and a stray one both make the sets
 * differ. Text is checked cell by cell against the glyph table. Lines and draw_text take their
 * colours, and draw_text also its place, from the Screen, so those are set before the call.
 */
#include "services/drawing/drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "services/drawing/glyphs.h"

namespace msgshow {
namespace {

using Point = std::pair<int, int>;

// The mode is set before the fill, because setting it clears every pixel to 0 and would wipe the
// colour.
std::unique_ptr<Screen> graphics_screen(int colour = 0) {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  screen->pixels.fill(static_cast<uint8_t>(colour));
  return screen;
}

std::set<Point> pixels_of_colour(const Screen& screen, int colour) {
  std::set<Point> points;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (screen.pixel(x, y) == colour) points.insert({x, y});
  return points;
}

// True when the cell (counted from 0) shows the glyph in exactly these colours.
bool cell_shows(const Screen& screen, int column, int row, unsigned char ch, int fg, int bg) {
  for (int r = 0; r < cell_height; ++r)
    for (int c = 0; c < cell_width; ++c) {
      // The high bit is the leftmost pixel: column 0 tests 0x80 and column 7 tests 0x01.
      const bool set = cp437_glyphs[ch][r] & (0x80 >> c);
      if (screen.pixel(column * cell_width + c, row * cell_height + r) != (set ? fg : bg))
        return false;
    }
  return true;
}

// Serves two checks: that a cell still has the colour the screen was filled with, so nothing was
// drawn there, or that it was blanked to one colour.
bool cell_all(const Screen& screen, int column, int row, int colour) {
  for (int r = 0; r < cell_height; ++r)
    for (int c = 0; c < cell_width; ++c)
      if (screen.pixel(column * cell_width + c, row * cell_height + r) != colour) return false;
  return true;
}

TEST(SetGraphicsMode, ClearsEveryPixelAndHomesTheCursor) {
  Screen screen;
  screen.pixels.fill(5);
  screen.cursor_column = 40;
  screen.cursor_row = 12;
  const auto before = screen.changes;
  set_graphics_mode(screen);
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  EXPECT_EQ(pixels_of_colour(screen, 0).size(), size_t{screen_width * screen_height});
  EXPECT_EQ(screen.cursor_column, 0);
  EXPECT_EQ(screen.cursor_row, 0);
  // The whole clear counts as one change, not one for each pixel.
  EXPECT_EQ(screen.changes, before + 1);
}

TEST(SetTextColours, TakesTheLowFourBits) {
  const struct {
    int fg, bg, want_fg, want_bg;
  } cases[] = {{17, 16, 1, 0}, {7, 0, 7, 0}, {31, 15, 15, 15}, {-1, 32, 15, 0}};
  // Values out of range wrap instead of being clamped: 17 is 16 + 1 and leaves 1, 32 leaves 0, and
  // -1 has all bits set and leaves 15.
  for (const auto& c : cases) {
    Screen screen;
    set_text_colours(screen, c.fg, c.bg);
    EXPECT_EQ(screen.foreground_colour, c.want_fg) << c.fg;
    EXPECT_EQ(screen.background_colour, c.want_bg) << c.bg;
  }
}

TEST(DrawLine, SetsThePixelsOfTheSteppingRuleWhicheverEndComesFirst) {
  // The longer extent is walked pixel by pixel and the other coordinate is rounded. From (0,0) to
  // (5,2) the exact heights are 0, 0.4, 0.8, 1.2, 1.6 and 2, which give 0, 0, 1, 1, 2, 2.
  const struct {
    int x1, y1, x2, y2;
    std::set<Point> pixels;
  } cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},  // a tie steps the minor coordinate
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 3, 3, 2, {{0, 3}, {1, 3}, {2, 2}, {3, 2}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},  // equal extents run along y
      {2, 4, 6, 4, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
      {1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
  };
  // The offset keeps the lines clear of the screen's edges, so clipping plays no part here.
  const int ox = 100, oy = 50;
  for (const auto& c : cases) {
    std::set<Point> want;
    for (auto [x, y] : c.pixels) want.insert({x + ox, y + oy});
    // Ties are what make the direction matter. Stepping (0,0) to (2,1) from its far end would put
    // the middle pixel at (1,0) instead of (1,1), so the rule must not depend on which end is
    // given first.
    for (bool reversed : {false, true}) {
      auto screen = graphics_screen();
      set_text_colours(*screen, 14, 0);
      if (reversed)
        draw_line(*screen, c.x2 + ox, c.y2 + oy, c.x1 + ox, c.y1 + oy);
      else
        draw_line(*screen, c.x1 + ox, c.y1 + oy, c.x2 + ox, c.y2 + oy);
      EXPECT_EQ(pixels_of_colour(*screen, 14), want)
          << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << (reversed ? " reversed" : "");
    }
  }
}

// The stepping rule depends only on the differences of the end points, so a
// line moved partly off the screen must show the same pixels, moved.
TEST(DrawLine, OffScreenPartsAreClippedWithoutChangingThePixelsOnScreen) {
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{10, 10, 600, 300}, {20, 470, 630, 5}, {300, 2, 320, 470},
               {600, 3, 7, 477},   {5, 5, 634, 474},  {639, 0, 0, 479}};
  // The last two shifts push every line wholly off the screen, so the expected set is empty. The
  // others cut lines, where restarting the steps from a rounded point on the edge could move
  // pixels by one.
  const Point shifts[] = {{-300, -100}, {250, 180}, {-20, 300}, {-5000, 0}, {0, -4000}};
  for (const auto& l : lines) {
    auto whole = graphics_screen();
    set_text_colours(*whole, 9, 0);
    draw_line(*whole, l.x1, l.y1, l.x2, l.y2);
    for (auto [sx, sy] : shifts) {
      auto moved = graphics_screen();
      set_text_colours(*moved, 9, 0);
      draw_line(*moved, l.x1 + sx, l.y1 + sy, l.x2 + sx, l.y2 + sy);
      std::set<Point> want;
      for (auto [x, y] : pixels_of_colour(*whole, 9))
        if (x + sx >= 0 && x + sx < screen_width && y + sy >= 0 && y + sy < screen_height)
          want.insert({x + sx, y + sy});
      EXPECT_EQ(pixels_of_colour(*moved, 9), want) << l.x1 << "," << l.y1 << " by " << sx;
    }
  }
}

TEST(DrawLine, ExtremeCoordinatesDrawOnlyTheVisiblePart) {
  auto screen = graphics_screen();
  set_text_colours(*screen, 3, 0);
  // The extents are 2^32 - 1, too large for a 32-bit int, so the stepping needs wider arithmetic.
  // It also has to skip the unseen part, since walking it would take billions of steps. The line
  // passes through (0,0), and the screen's height ends the visible diagonal.
  draw_line(*screen, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  std::set<Point> diagonal;
  for (int i = 0; i < screen_height; ++i) diagonal.insert({i, i});
  EXPECT_EQ(pixels_of_colour(*screen, 3), diagonal);

  auto other = graphics_screen();
  set_text_colours(*other, 3, 0);
  draw_line(*other, INT_MIN, 100, INT_MAX, 100);
  draw_line(*other, -1, -50, -1, 900);
  draw_line(*other, 700, 0, 900, 479);
  // Only the level line crosses the screen and it fills one row. The other two lie left and right
  // of it and must not leave pixels on the border.
  EXPECT_EQ(pixels_of_colour(*other, 3).size(), size_t{screen_width});
}

TEST(DrawText, DrawsEveryPixelOfEachCellAndMovesTheCursor) {
  auto screen = graphics_screen(9);
  // Row and column are given from 1, while cell_shows counts from 0, so row 3, column 5 is cell
  // (4, 2).
  draw_text_at(*screen, 3, 5, 14, 1, "Hi!");
  EXPECT_TRUE(cell_shows(*screen, 4, 2, 'H', 14, 1));
  EXPECT_TRUE(cell_shows(*screen, 5, 2, 'i', 14, 1));
  EXPECT_TRUE(cell_shows(*screen, 6, 2, '!', 14, 1));
  EXPECT_TRUE(cell_all(*screen, 7, 2, 9));
  EXPECT_EQ(screen->cursor_column, 7);
  EXPECT_EQ(screen->cursor_row, 2);

  // Text over an older text of the same length replaces it completely.
  draw_text_at(*screen, 3, 5, 2, 0, "abc");
  EXPECT_TRUE(cell_shows(*screen, 4, 2, 'a', 2, 0));
  EXPECT_TRUE(cell_shows(*screen, 6, 2, 'c', 2, 0));

  // Codes 0 to 6, 11, 12, 14 and above show their glyphs.
  draw_text_at(*screen, 10, 1, 7, 0, std::string_view("\x01\x06\x0b\x0c\x0e\xff", 6));
  const unsigned char codes[] = {1, 6, 11, 12, 14, 255};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(cell_shows(*screen, i, 9, codes[i], 7, 0)) << i;
  // The explicit length is needed: without it the view would end at the NUL and nothing would be
  // drawn.
  draw_text_at(*screen, 11, 1, 7, 0, std::string_view("\0", 1));
  EXPECT_TRUE(cell_shows(*screen, 0, 10, 0, 7, 0));
}

TEST(DrawText, ControlCharactersMoveTheCursor) {
  const struct {
    const char* name;
    int column, row;
    std::string_view text;
    int want_column, want_row;
    std::vector<int> blank_columns;  // cells of the start row drawn as blanks
  } cases[] = {
      {"carriage return", 10, 5, "\r", 0, 5, {}},
      {"line feed keeps the column", 10, 5, "\n", 10, 6, {}},
      {"backspace", 10, 5, "\b", 9, 5, {}},
      {"backspace at column 0", 0, 5, "\b", 0, 5, {}},
      {"tab to the next stop", 3, 5, "\t", 8, 5, {3, 4, 5, 6, 7}},
      {"tab on a stop", 16, 5, "\t", 24, 5, {16, 17, 18, 19, 20, 21, 22, 23}},
      {"tab at 72", 72, 5, "\t", 0, 6, {72, 73, 74, 75, 76, 77, 78, 79}},
      {"tab at 79 only starts a new line", 79, 5, "\t", 0, 6, {}},
      {"bell", 10, 5, "\a", 10, 5, {}},
      {"80th character", 79, 5, " ", 0, 6, {79}},
  };
  for (const auto& c : cases) {
    auto screen = graphics_screen(9);
    // The background, 4, differs from the screen's 9, so a cell drawn as a blank shows up while a
    // plain cursor move leaves no trace.
    set_text_colours(*screen, 7, 4);
    screen->cursor_column = c.column;
    screen->cursor_row = c.row;
    draw_text(*screen, c.text);
    EXPECT_EQ(screen->cursor_column, c.want_column) << c.name;
    EXPECT_EQ(screen->cursor_row, c.want_row) << c.name;
    std::set<Point> want;
    // Only a tab and the blank at column 79 draw cells. Stops are eight columns apart, so a tab at
    // 3 blanks columns 3 to 7, and one already on a stop, at 16, goes the full eight to 24.
    for (int column : c.blank_columns)
      for (int y = c.row * cell_height; y < (c.row + 1) * cell_height; ++y)
        for (int x = column * cell_width; x < (column + 1) * cell_width; ++x) want.insert({x, y});
    EXPECT_EQ(pixels_of_colour(*screen, 4), want) << c.name;
    EXPECT_EQ(screen->pending_bells, c.text == "\a" ? 1 : 0) << c.name;
  }
}

TEST(DrawText, NewLineOnTheLastRowScrollsTheScreenUpOneTextRow) {
  for (std::string_view ending : {"\n", "\t"}) {
    auto screen = graphics_screen();
    fill_box(*screen, {0, 16, 639, 31}, 5);  // text row 2
    fill_box(*screen, {0, 464, 639, 479}, 6);
    set_text_colours(*screen, 7, 3);
    // This is the last cell of the grid, so both endings need a new row. A line feed keeps column
    // 79, while a tab there goes to column 0 without drawing a blank.
    place_cursor(*screen, 30, 80);
    draw_text(*screen, ending);
    EXPECT_EQ(screen->cursor_row, 29);
    EXPECT_EQ(screen->cursor_column, ending == "\n" ? 79 : 0);
    EXPECT_EQ(screen->pixel(100, 0), 5);
    EXPECT_EQ(screen->pixel(100, 15), 5);
    EXPECT_EQ(screen->pixel(100, 16), 0);
    EXPECT_EQ(screen->pixel(100, 463), 6);
    // The freed row takes the current background, not 0: 640 * 16 pixels in colour 3, and none
    // elsewhere.
    EXPECT_EQ(pixels_of_colour(*screen, 3).size(), size_t{screen_width * cell_height});
    EXPECT_EQ(screen->pixel(639, 479), 3);
  }
}

TEST(DrawText, WrapsAtColumn80AndScrollsFromTheLastRow) {
  auto screen = graphics_screen();
  set_text_colours(*screen, 15, 2);
  // Row 29 is index 28. The 80 letters fill it and wrap, "BC" takes columns 0 and 1 of the last
  // row, and 78 more letters end at column 79. That last one wraps again and scrolls, so the rows
  // end up at 27 and 28.
  place_cursor(*screen, 29, 1);
  const std::string row_of_a(80, 'A');
  draw_text(*screen, row_of_a + "BC");
  EXPECT_TRUE(cell_shows(*screen, 79, 28, 'A', 15, 2));
  EXPECT_TRUE(cell_shows(*screen, 0, 29, 'B', 15, 2));
  EXPECT_EQ(screen->cursor_row, 29);
  draw_text(*screen, std::string(78, 'D'));  // fills row 30, the last, and scrolls
  EXPECT_EQ(screen->cursor_row, 29);
  EXPECT_EQ(screen->cursor_column, 0);
  EXPECT_TRUE(cell_shows(*screen, 0, 27, 'A', 15, 2));
  EXPECT_TRUE(cell_shows(*screen, 0, 28, 'B', 15, 2));
  EXPECT_TRUE(cell_shows(*screen, 79, 28, 'D', 15, 2));
  for (int column = 0; column < 80; ++column) EXPECT_TRUE(cell_all(*screen, column, 29, 2));
}

TEST(DrawText, CursorPlacedOffTheGridStaysOnTheScreen) {
  const struct {
    int row, column, want_row, want_column;
  } cases[] = {{0, 0, 0, 0}, {31, 81, 29, 79}, {-5, 40, 0, 39}, {12, 8, 11, 7}};
  for (const auto& c : cases) {
    Screen screen;
    place_cursor(screen, c.row, c.column);
    EXPECT_EQ(screen.cursor_row, c.want_row);
    EXPECT_EQ(screen.cursor_column, c.want_column);
  }
  auto screen = graphics_screen();
  // Setting the fields directly goes round place_cursor, so draw_text has to bring the position
  // back to the grid itself: row 1000 becomes 29 and column -3 becomes 0.
  screen->cursor_row = 1000;
  screen->cursor_column = -3;
  set_text_colours(*screen, 7, 1);
  draw_text(*screen, "X");
  EXPECT_TRUE(cell_shows(*screen, 0, 29, 'X', 7, 1));
}

TEST(DrawNumberEndingAt, RightAlignsTheNumberWithItsLeadingBlank) {
  const struct {
    long long value;
    const char* text;
  } cases[] = {{42, " 42"}, {0, " 0"}, {-7, "-7"}, {12345, " 12345"}};
  for (const auto& c : cases) {
    auto screen = graphics_screen(9);
    draw_number_ending_at(*screen, 4, 20, c.value, 11, 1);
    // The number ends in column 20, which is cell 19. " 42" has three characters and so takes
    // cells 17 to 19; cells 16 and 20 must stay untouched.
    const int length = static_cast<int>(std::string_view(c.text).size());
    for (int i = 0; i < length; ++i)
      EXPECT_TRUE(cell_shows(*screen, 20 - length + i, 3, c.text[i], 11, 1)) << c.value;
    EXPECT_TRUE(cell_all(*screen, 20, 3, 9));
    EXPECT_TRUE(cell_all(*screen, 19 - length, 3, 9));
  }
}

TEST(Boxes, FillAndOutlineAreClippedToTheScreen) {
  auto screen = graphics_screen();
  // The corners are in the wrong order and off the screen, so they must be both sorted and
  // clipped.
  fill_box(*screen, {700, 500, -10, -20}, 3);
  EXPECT_EQ(pixels_of_colour(*screen, 3).size(), size_t{screen_width * screen_height});

  screen = graphics_screen();
  fill_box(*screen, {12, 7, 10, 5}, 4);
  std::set<Point> want;
  for (int y = 5; y <= 7; ++y)
    for (int x = 10; x <= 12; ++x) want.insert({x, y});
  EXPECT_EQ(pixels_of_colour(*screen, 4), want);

  screen = graphics_screen();
  // The left side at -5 and the bottom at 600 are off the screen and must vanish, not be drawn
  // along the border. Only the top edge and the right side remain.
  draw_box(*screen, {-5, 10, 100, 600}, 6);
  want.clear();
  for (int x = 0; x <= 100; ++x) want.insert({x, 10});
  for (int y = 10; y < screen_height; ++y) want.insert({100, y});
  EXPECT_EQ(pixels_of_colour(*screen, 6), want);

  screen = graphics_screen();
  draw_box(*screen, {2000, 2000, 3000, 3000}, 6);
  fill_box(*screen, {-30, -30, -1, -1}, 6);
  EXPECT_TRUE(pixels_of_colour(*screen, 6).empty());
}

TEST(DrawCircle, OutlineIsSymmetricAndAtTheRadius) {
  for (int radius : {0, 1, 5, 37, 200}) {
    auto screen = graphics_screen();
    draw_circle(*screen, 320, 240, radius, 12);
    const auto points = pixels_of_colour(*screen, 12);
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(points.count({320 + radius, 240}));
    EXPECT_TRUE(points.count({320, 240 - radius}));
    for (auto [x, y] : points) {
      const int dx = x - 320, dy = y - 240;
      // Mirroring left to right and swapping the axes are enough: as they hold for each point, the
      // other six symmetries of the circle follow from them.
      EXPECT_TRUE(points.count({320 - dx, 240 + dy}) && points.count({320 + dy, 240 + dx}))
          << radius;
      // Squares keep the check in whole numbers. For radius 5 the squared distance must lie
      // between 15 and 30, around the exact 25.
      const int distance2 = dx * dx + dy * dy;
      EXPECT_LE(distance2, radius * radius + radius) << radius;
      EXPECT_GE(distance2, radius * radius - 2 * radius) << radius;
    }
    if (radius == 0) {
      EXPECT_EQ(points.size(), 1u);
    }
  }
}

TEST(DrawCircle, ClipsToTheScreenAndToTheRectangle) {
  auto whole = graphics_screen();
  draw_circle(*whole, 320, 240, 150, 10);
  const auto full = pixels_of_colour(*whole, 10);

  // Centre off the screen: the visible part is the same outline, moved.
  auto moved = graphics_screen();
  draw_circle(*moved, -100, 240, 150, 10);
  std::set<Point> want;
  // The centre went from 320 to -100, which is 420 to the left, so only points with x of at least
  // 420 stay visible.
  for (auto [x, y] : full)
    if (x - 420 >= 0) want.insert({x - 420, y});
  EXPECT_EQ(pixels_of_colour(*moved, 10), want);

  // The rectangle's edges belong to it, as the comparisons below include them.
  const Rect clip{300, 100, 500, 250};
  auto clipped = graphics_screen();
  draw_circle(*clipped, 320, 240, 150, 10, clip);
  want.clear();
  for (auto [x, y] : full)
    if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) want.insert({x, y});
  // Two empty sets would be equal, so this makes sure the clip leaves something to compare.
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(pixels_of_colour(*clipped, 10), want);

  // A clip rectangle partly off the screen keeps to the screen.
  auto edge = graphics_screen();
  draw_circle(*edge, 0, 0, 100, 10, {-200, -200, 80, 120});
  for (auto [x, y] : pixels_of_colour(*edge, 10)) EXPECT_TRUE(x <= 80 && y <= 120);
  EXPECT_TRUE(pixels_of_colour(*edge, 10).count({0, 100}));
}

TEST(DrawCircle, RadiiLargerThanTheScreenDrawOnlyWhatCrossesIt) {
  auto screen = graphics_screen();
  draw_circle(*screen, 320, 240, 639, 10);  // the screen lies inside the circle
  // The square of this radius does not fit in an int, and a negative radius must draw nothing.
  draw_circle(*screen, 320, 240, INT_MAX, 10);
  draw_circle(*screen, 320, 240, -4, 10);
  EXPECT_TRUE(pixels_of_colour(*screen, 10).empty());

  // The same screen is used again, since the check above has shown that it is still empty. From
  // the corner, radius 639 just reaches the last column, while (0, 479) lies inside the circle.
  draw_circle(*screen, 0, 0, 639, 10);
  const auto points = pixels_of_colour(*screen, 10);
  EXPECT_TRUE(points.count({639, 0}));
  EXPECT_TRUE(points.count({0, 479}) == false);
  for (auto [x, y] : points) EXPECT_NEAR(std::hypot(x, y), 639.0, 1.0);
}

TEST(ScrollTextWindow, MovesTheWindowUpAndFillsTheFreedRows) {
  // Each row is filled with its number modulo 8, so a cell's colour tells which row it came from.
  auto screen = graphics_screen();
  for (int row = 0; row < graphics_text_rows; ++row)
    fill_box(*screen, {0, row * 16, 639, row * 16 + 15}, row % 8);
  // Takes the row first, unlike cell_all, which takes the column first.
  auto expect_cell = [&](int row, int column, int colour) {
    EXPECT_TRUE(cell_all(*screen, column, row, colour)) << row << "," << column;
  };

  // Moves rows 3 to 8, columns 10 to 20, up by two and fills the freed rows with 12. Row 6 gets
  // row 8, whose colour is 8 % 8 = 0. The cells just outside the window must keep their own
  // colours.
  scroll_text_window(*screen, 2, 12, 3, 10, 8, 20);
  for (int column : {10, 15, 20}) {
    expect_cell(3, column, 5);  // from row 5
    expect_cell(6, column, 0);  // from row 8
    expect_cell(7, column, 12);
    expect_cell(8, column, 12);
  }
  expect_cell(3, 9, 3);
  expect_cell(3, 21, 3);
  expect_cell(2, 10, 2);
  expect_cell(9, 10, 1);

  // A count of 0 does not mean no movement: it fills the whole window.
  scroll_text_window(*screen, 0, 13, 0, 0, 1, 79);
  for (int column : {0, 79}) {
    expect_cell(0, column, 13);
    expect_cell(1, column, 13);
    expect_cell(2, column, 2);
  }

  // A window reaching past the grid is cut to it.
  scroll_text_window(*screen, 1, 14, 28, 70, 40, 100);
  // The window is cut to rows 28 and 29 and columns 70 to 79, so row 28 takes the colour of row
  // 29, 29 % 8 = 5. Column 69 lies outside and is unchanged.
  expect_cell(28, 79, 5);
  expect_cell(29, 79, 14);
  expect_cell(29, 69, 5);
}

}  // namespace
}  // namespace msgshow
