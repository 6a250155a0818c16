// What drawing marks as changed: every pixel it writes, on the framebuffer and
// on the text screen's picture, so that showing only the marked area gives the
// picture drawn.
#include "services/drawing/changed_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/drawing/text_screen.h"
#include "tests/patterned_screen.h"

namespace msgshow {
namespace {

// The corners of a rectangle belong to it, hence the comparisons with equality. The height is that
// of the graphics picture, so rows below a shorter text picture can be asked about too.
bool marked(const ChangedArea& area, int x, int y) {
  for (const Rect& r : area.rectangles(screen_height)) {
    if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return true;
  }
  return false;
}

// Whether a box is wholly marked.
bool all_marked(const ChangedArea& area, Rect box) {
  // Asked pixel by pixel because a box may be covered by several rectangles together without lying
  // inside one of them.
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x)
      if (!marked(area, x, y)) return false;
  return true;
}

// One drawing step with the name that failure messages print. The tests prepare the screen and
// call draw on it, so a step must not rely on what another step left behind.
struct Figure {
  const char* name;
  std::function<void(Screen&)> draw;
};

// An image of the screen's top-left corner in other colours, to put back.
std::vector<int16_t> corner_image(int width, int height) {
  auto other = std::make_unique<Screen>();
  // Neighbouring pixels get different colours: (5, 2) gives 17 % 16 = 1 and (6, 2) gives 4.
  // Putting the image over the test screen therefore changes pixels that can be compared.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) other->pixel(x, y) = static_cast<uint8_t>((x * 3 + y) % 16);
  std::vector<int16_t> table(image_values(width, height));
  capture_image(*other, {0, 0, width - 1, height - 1}, table, 0);
  return table;
}

TEST(ChangedArea, EveryDrawingPrimitiveMarksEveryPixelItWrites) {
  const std::vector<int16_t> image = corner_image(37, 21);
  // Many figures reach past the 640 by 480 picture, since clipping is where the marked box and the
  // drawn pixels can drift apart. "line from far" runs from -1073741824 to 1073741823, a width of
  // 2147483647, the largest value an int of 32 bits holds.
  const Figure figures[] = {
      {"pixel", [](Screen& s) { plot_pixel(s, 10, 20, 14); }},
      {"corner pixel", [](Screen& s) { plot_pixel(s, 639, 479, 3); }},
      {"level line", [](Screen& s) { draw_line(s, 5, 100, 600, 100); }},
      {"upright line", [](Screen& s) { draw_line(s, 300, 470, 300, 3); }},
      {"shallow line", [](Screen& s) { draw_line(s, 0, 0, 639, 50); }},
      {"steep line", [](Screen& s) { draw_line(s, 3, 0, 60, 479); }},
      {"diagonal back", [](Screen& s) { draw_line(s, 600, 470, 2, 3); }},
      {"short line", [](Screen& s) { draw_line(s, 7, 7, 9, 12); }},
      {"line through", [](Screen& s) { draw_line(s, -300, -100, 900, 520); }},
      {"line leaving", [](Screen& s) { draw_line(s, 100, 100, 5000, -3000); }},
      {"line from far", [](Screen& s) { draw_line(s, INT_MIN / 2, 240, INT_MAX / 2, 250); }},
      {"box",
       [](Screen& s) {
         // The corners are given in reverse order. ChangedArea::mark takes such a box as nothing,
         // so the drawing has to put them in order before it marks.
         draw_box(s, {500, 400, 20, 30}, 14);
       }},
      {"clipped box",
       [](Screen& s) {
         // Only the right side, at column 50, crosses the picture; the other three sides lie
         // outside it.
         draw_box(s, {-10, -10, 50, 700}, 14);
       }},
      {"filled box",
       [](Screen& s) {
         fill_box(s, {-10, 200, 700, 215}, 14);
       }},
      {"clear", [](Screen& s) { clear_screen(s); }},
      {"circle", [](Screen& s) { draw_circle(s, 320, 240, 100, 14); }},
      {"circle past edges", [](Screen& s) { draw_circle(s, 10, 470, 300, 14); }},
      {"clipped circle",
       [](Screen& s) {
         // The circle's top is at row 240 - 150 = 90, above the clip's first row 100, and its
         // sides at columns 170 and 470 are outside the clip as well, so just short pieces of it
         // are drawn.
         draw_circle(s, 320, 240, 150, 14, {250, 100, 400, 300});
       }},
      {"text", [](Screen& s) { draw_text_at(s, 5, 70, 14, 1, "wraps onto the next row"); }},
      {"text scrolling", [](Screen& s) { draw_text_at(s, 30, 78, 14, 1, "ab\ncd\tef"); }},
      {"glyphs", [](Screen& s) { draw_text_at(s, 1, 1, 14, 1, ""), draw_glyphs(s, "\r\n\t\a"); }},
      {"number", [](Screen& s) { draw_number_ending_at(s, 12, 40, -1234, 14, 1); }},
      {"scrolled window", [](Screen& s) { scroll_text_window(s, 2, 14, 3, 10, 20, 60); }},
      {"window filled", [](Screen& s) { scroll_text_window(s, 0, 14, 3, 10, 20, 60); }},
      {"image", [&](Screen& s) { put_image(s, 301, 97, image, 0, PutMode::as_stored); }},
      {"image across corner",
       [&](Screen& s) { put_image(s, 620, -7, image, 0, PutMode::exclusive_or); }},
      {"graphics mode", [](Screen& s) { set_graphics_mode(s); }},
  };
  for (const Figure& f : figures) {
    auto screen = std::make_unique<Screen>();
    set_graphics_mode(*screen);
    draw_test_pattern(*screen);
    set_text_colours(*screen, 14, 0);
    // Must follow the whole preparation: the mode change and the pattern leave marks of their own,
    // and with those still set the check below would pass for a figure that marks nothing.
    screen->changed.clear();
    const auto before = std::make_unique<Screen>(*screen);
    f.draw(*screen);
    int changed = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        // A pixel written in the colour it had already needs no mark, so the comparison is by
        // result and not by what was written.
        if (screen->pixel(x, y) == before->pixel(x, y)) continue;
        ++changed;
        // ASSERT leaves the test at the first unmarked pixel instead of reporting thousands of
        // them; the figures after it are then not tried.
        ASSERT_TRUE(marked(screen->changed, x, y)) << f.name << " at " << x << "," << y;
      }
    }
    // Without this a figure that changed nothing would pass, as there would be no pixel to check.
    EXPECT_GT(changed, 0) << f.name << " drew nothing";
  }
}

// Drawing what the screen shows already marks nothing, so a picture drawn
// again as it was leaves nothing to compare or show.
TEST(ChangedArea, DrawingWhatIsThereAlreadyMarksNothing) {
  // Only figures that give the same picture when drawn twice belong here. An exclusive-or image
  // would flip its pixels back, and a scroll would move the rows on again.
  const Figure figures[] = {
      {"filled box",
       [](Screen& s) {
         fill_box(s, {-10, 200, 700, 215}, 14);
       }},
      {"clear", [](Screen& s) { clear_screen(s); }},
      {"level line", [](Screen& s) { draw_line(s, 5, 100, 600, 100); }},
      {"shallow line", [](Screen& s) { draw_line(s, 0, 0, 639, 50); }},
      {"steep line", [](Screen& s) { draw_line(s, 3, 0, 60, 479); }},
      {"box",
       [](Screen& s) {
         draw_box(s, {500, 400, 20, 30}, 14);
       }},
      {"circle", [](Screen& s) { draw_circle(s, 10, 470, 300, 14); }},
      {"text", [](Screen& s) { draw_text_at(s, 5, 70, 14, 1, "wraps onto the next row"); }},
      {"pixel", [](Screen& s) { plot_pixel(s, 10, 20, 14); }},
  };
  for (const Figure& f : figures) {
    auto screen = std::make_unique<Screen>();
    set_graphics_mode(*screen);
    draw_test_pattern(*screen);
    set_text_colours(*screen, 14, 0);
    f.draw(*screen);
    // The first drawing puts the figure there and its marks are dropped; what remains after the
    // second comes from the repeat alone.
    screen->changed.clear();
    f.draw(*screen);
    EXPECT_TRUE(screen->changed.empty()) << f.name;
  }

  auto screen = std::make_unique<Screen>();
  set_text_mode(*screen);
  locate_text_cursor(*screen, 4, 7);
  write_text_screen(*screen, "text");
  screen->changed.clear();
  // Writing moved the cursor on to column 7 + 4 = 11, so it has to be set back for the second text
  // to fall on the same cells.
  locate_text_cursor(*screen, 4, 7);
  write_text_screen(*screen, "text");
  EXPECT_TRUE(screen->changed.empty()) << "text screen";
}

// A fill over a picture of its own colour but for a few pixels marks only
// the tile around them: redrawing a message's background leaves its text to
// compare, not the screen.
TEST(ChangedArea, AFillMarksOnlyWhereItChangesPixels) {
  auto screen = std::make_unique<Screen>();
  fill_box(*screen, {0, 0, 639, 479}, 1);
  fill_box(*screen, {300, 200, 310, 205}, 14);
  // A new screen starts with everything marked, so the marks are cleared once the two fills are in
  // place.
  screen->changed.clear();
  fill_box(*screen, {0, 0, 639, 479}, 1);
  // Tiles are 32 pixels wide and 8 rows high. Columns 300 to 310 lie in tile 9, 288 to 319, and
  // rows 200 to 205 in band 25, 200 to 207.
  EXPECT_EQ(screen->changed.rectangles(screen_height), (std::vector<Rect>{{288, 200, 319, 207}}));
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) ASSERT_EQ(screen->pixel(x, y), 1) << x << "," << y;
}

TEST(ChangedArea, TheTextScreenMarksTheCellsItWrites) {
  // "abcd" from column 78 has room for three letters before the row ends, and "xy" starts in
  // column 80, so its second letter has no room on that row.
  const Figure writes[] = {
      {"cells", [](Screen& s) { locate_text_cursor(s, 4, 7), write_text_screen(s, "text"); }},
      {"past column 80",
       [](Screen& s) { locate_text_cursor(s, 9, 78), write_text_screen(s, "abcd"); }},
      {"scrolling", [](Screen& s) { locate_text_cursor(s, 25, 80), write_text_screen(s, "xy"); }},
      {"cleared", [](Screen& s) { clear_text_screen(s); }},
  };
  for (const Figure& w : writes) {
    auto screen = std::make_unique<Screen>();
    set_text_mode(*screen);
    for (int row = 1; row <= text_screen_rows; ++row) {
      locate_text_cursor(*screen, row, 1);
      // Every row gets its own letter, B for row 1, C for row 2. With equal rows a scroll would
      // change hardly any cell and the test would see little of it.
      write_text_screen(*screen, std::string(text_columns, static_cast<char>('A' + row)));
    }
    screen->changed.clear();
    const auto before = std::make_unique<Screen>(*screen);
    w.draw(*screen);
    int changed = 0;
    for (int row = 0; row < text_screen_rows; ++row) {
      for (int column = 0; column < text_columns; ++column) {
        // Cells are counted from 0 here, while the cursor's rows and columns above start at 1.
        if (screen->cell(row, column) == before->cell(row, column)) continue;
        ++changed;
        const int x = column * cell_width;
        const int y = row * cell_height;
        // The cell's whole box must be marked, since a new character or colour may change any
        // pixel in it; the -1 keeps the box from reaching into the next cell.
        ASSERT_TRUE(all_marked(screen->changed, {x, y, x + cell_width - 1, y + cell_height - 1}))
            << w.name << " at row " << row << " column " << column;
      }
    }
    EXPECT_GT(changed, 0) << w.name << " wrote nothing";
  }
}

TEST(ChangedArea, MarksTilesAndGivesTheirRunsJoinedDownwards) {
  ChangedArea area;
  EXPECT_EQ(area.rectangles(400), (std::vector<Rect>{{0, 0, 639, 399}}))
      << "a new picture is new everywhere";
  area.clear();
  EXPECT_TRUE(area.empty());
  EXPECT_TRUE(area.rectangles(480).empty());
  area.mark({100, 5, 130, 6});      // tiles 3 and 4 of band 0
  area.mark({30, 7, 40, 12});       // tiles 0 and 1 of bands 0 and 1
  area.mark({300, 10, 300, 30});    // tile 9 of bands 1 to 3
  area.mark({-50, 470, 700, 900});  // cut to the picture
  area.mark({10, 300, 5, 301});     // corners out of order: nothing
  EXPECT_FALSE(area.empty());
  // Marks grow to whole tiles: columns 30 to 40 and rows 7 to 12 become 0 to 63 and 0 to 15. Bands
  // with the same run of tiles join into one rectangle, while the unmarked tile 2 keeps the first
  // two apart. The list runs from top to bottom, and within a band from left to right.
  EXPECT_EQ(
      area.rectangles(480),
      (std::vector<Rect>{{0, 0, 63, 15}, {96, 0, 159, 7}, {288, 8, 319, 31}, {0, 464, 639, 479}}));
  // A shorter picture's rows only.
  EXPECT_EQ(area.rectangles(10),
            (std::vector<Rect>{{0, 0, 63, 9}, {96, 0, 159, 7}, {288, 8, 319, 9}}));
}

TEST(JoinedRectangles, JoinsNeighboursWhereThatCostsLessThanAnotherRectangle) {
  struct Case {
    const char* name;
    std::vector<Rect> rectangles;
    // The extra pixels a join may take in. "near enough" encloses 30 x 16 = 480 pixels for two
    // rectangles of 80, so 320 extra; equal to the cost, it still joins.
    long long cost;
    // The limit on the number of rectangles, which wins over the cost. With three rectangles and
    // room for two, joining the first pair adds 240 - 160 = 80 pixels and the last pair 1920 - 160
    // = 1760, so the first pair joins even at cost 0.
    size_t most;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {"none", {}, 100, 4, {}},
      {"same columns, touching", {{0, 0, 9, 7}, {0, 8, 9, 15}}, 0, 4, {{0, 0, 9, 15}}},
      {"far apart", {{0, 0, 9, 7}, {600, 8, 609, 15}}, 100, 4, {{0, 0, 9, 7}, {600, 8, 609, 15}}},
      {"near enough", {{0, 0, 9, 7}, {20, 8, 29, 15}}, 320, 4, {{0, 0, 29, 15}}},
      {"a gap of rows", {{0, 0, 9, 7}, {0, 100, 9, 107}}, 100, 4, {{0, 0, 9, 7}, {0, 100, 9, 107}}},
      {"too many: the cheapest pair joins",
       {{0, 0, 9, 7}, {0, 16, 9, 23}, {0, 200, 9, 207}},
       0,
       2,
       {{0, 0, 9, 23}, {0, 200, 9, 207}}},
      {"at most one", {{0, 0, 9, 7}, {600, 400, 609, 407}}, 0, 1, {{0, 0, 609, 407}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined_rectangles(c.rectangles, c.cost, c.most), c.expected) << c.name;
  }
}

// The pixels of the rectangles that none of the spans holds.
long long stray_pixels(const std::vector<Rect>& rectangles, const std::vector<Rect>& spans) {
  long long stray = 0;
  for (const Rect& r : rectangles)
    stray += static_cast<long long>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
  // A span is one row high, so its width is its pixel count. The difference is right only when the
  // rectangles don't overlap and the spans lie inside them; an overlap would be counted twice.
  for (const Rect& s : spans) stray -= s.x2 - s.x1 + 1;
  return stray;
}

TEST(RectanglesOfSpans, CoverTheSpansAlongTheirLineWithFewStrayPixels) {
  std::vector<Rect> block, arcs, slant, apart;
  for (int y = 10; y < 30; ++y) block.push_back({40, y, 90, y});
  // y / 8 moves each side one column every eight rows, from 0 to 4. Joining the two sides would
  // take in at least 290 stray pixels in each row, far over the cost of 100 used below.
  for (int y = 0; y < 40; ++y) {
    arcs.push_back({100 + y / 8, y, 101 + y / 8, y});  // a circle's sides, steep
    arcs.push_back({400 - y / 8, y, 401 - y / 8, y});
    slant.push_back({2 * y, y, 2 * y + 1, y});  // two pixels across a row down
  }
  // One rectangle over both would hold only 5 stray pixels, yet two are expected at cost 1000: a
  // row without a span always ends a rectangle.
  apart = {{5, 0, 9, 0}, {5, 2, 9, 2}};  // a row between goes on in a new one
  struct Case {
    const char* name;
    // A reference, so the vectors above have to outlive the cases.
    const std::vector<Rect>& spans;
    long long cost;
    size_t fewest;
    size_t most;
  };
  // On the slant, n rows enclose 2n x n pixels, of which 2n belong to spans. Five rows leave 50 -
  // 10 = 40 stray, just the cost, and six leave 60, so 40 rows need at least 8 rectangles. At cost
  // 0 each row stands alone.
  const Case cases[] = {
      {"a filled block", block, 100, 1, 1},  // one rectangle, nothing stray
      {"two steep sides", arcs, 100, 2, 4},  // never joined across the middle
      {"a slant", slant, 40, 4, 8},          // steps of a few rows
      {"a slant at no cost", slant, 0, 40, 40},
      {"rows apart", apart, 1000, 2, 2},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> rectangles = rectangles_of_spans(c.spans, c.cost);
    EXPECT_GE(rectangles.size(), c.fewest) << c.name;
    EXPECT_LE(rectangles.size(), c.most) << c.name;
    for (const Rect& s : c.spans) {
      // A single rectangle has to hold the span whole; two that share it don't count. Testing y1
      // is enough because a span has one row.
      EXPECT_TRUE(std::any_of(rectangles.begin(), rectangles.end(),
                              [&](const Rect& r) {
                                return r.x1 <= s.x1 && s.x2 <= r.x2 && r.y1 <= s.y1 && s.y1 <= r.y2;
                              }))
          << c.name << ": the span at row " << s.y1 << " is not covered";
    }
    // Each rectangle holds at most the cost in stray pixels.
    EXPECT_LE(stray_pixels(rectangles, c.spans), c.cost * static_cast<long long>(rectangles.size()))
        << c.name;
  }
}

}  // namespace
}  // namespace msgshow
