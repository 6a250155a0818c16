// The preview rows Step 1 and the browser share, with each screen's layout.

#include "messages/preview_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

// Draws the same message files under two layouts and compares the screen's text, colours and
// pixels, and the tables handed back, with what the files hold. Each test loops over both layouts
// with a new Scenario for each case, so no screen carries over. The drawing goes through
// preview(), which pairs show_preview's returned key with the tables it filled.
const PreviewLayout step1_layout{22, 8, 3, {16, 110, 272, 462}, true};
const PreviewLayout browser_layout{14, 9, 3, {16, 128, 280, 351}, false};

std::vector<TestLine> numbered_lines(int count) {
  std::vector<TestLine> lines;
  // The second colour, n % 8, is 1, 2 and 3 for the first three rows, so a misplaced row shows in
  // its colours too.
  for (int n = 1; n <= count; ++n) lines.push_back({"ROW" + std::to_string(n), 14, n % 8});
  return lines;
}

struct Shown {
  std::optional<std::string> key;
  std::vector<std::string> text;
  std::vector<FormatRecord> format;
};

Shown preview(Scenario& s, const PreviewLayout& layout, std::string_view listed_name) {
  Shown shown;
  // A screen already in graphics mode is left alone, so a pixel painted by the test beforehand is
  // still there when the preview draws.
  if (s.screen().mode != DisplayMode::graphics) set_graphics_mode(s.program().screen);
  shown.key = show_preview(s.program(), layout, listed_name, shown.text, shown.format);
  return shown;
}

TEST(PreviewRows, EachLayoutShowsItsRowsFromItsFirstRowUpToItsLastLine) {
  for (const PreviewLayout& layout : {step1_layout, browser_layout}) {
    SCOPED_TRACE(layout.first_row);
    Scenario s({{"LONG.M32", message_bytes(numbered_lines(30))}});
    const Shown shown = preview(s, layout, "LONG    ");
    EXPECT_FALSE(shown.key);
    const int rows = layout.lines;
    for (int n = 1; n <= rows; ++n) {
      const std::string text = "ROW" + std::to_string(n);
      EXPECT_EQ(s.text_at(layout.first_row + n - 1, layout.column, 32),
                text + std::string(32 - text.size(), ' '));
      EXPECT_EQ(s.colours_at(layout.first_row + n - 1, layout.column), (Colours{14, n % 8}));
    }
    // Thirty lines meet three rows, so ROW4 would land here, on row 25 or 17, if drawing went on.
    EXPECT_EQ(s.text_at(layout.first_row + rows, layout.column, 6), "      ");
    EXPECT_EQ(shown.text.size(), static_cast<size_t>(rows));
    EXPECT_EQ(shown.format.size(), static_cast<size_t>(rows));
  }
}

TEST(PreviewRows, AFileThatCannotBeReadShowsOneLineInEveryLayout) {
  // The first file announces 12 lines but holds one; the second is one byte over the limit.
  const std::pair<const char*, std::string> files[] = {
      {"ends early", " 12 \r\nONE\r\n"},
      {"too large", std::string(largest_message_file_bytes + 1, ' ')},
  };
  for (const PreviewLayout& layout : {step1_layout, browser_layout}) {
    for (const auto& [what, bytes] : files) {
      SCOPED_TRACE(what);
      Scenario s({{"BAD.M32", bytes}});
      set_graphics_mode(s.program().screen);
      s.program().screen.pixel(20, layout.area.y2) = 5;  // an old preview
      const Shown shown = preview(s, layout, "BAD     ");
      EXPECT_FALSE(shown.key);
      EXPECT_EQ(s.text_at(layout.first_row, layout.column, 28), "This message cannot be read.");
      // The check runs from pixel row 352 or 224 down to 462 or 351, where the old pixel was
      // painted.
      EXPECT_TRUE(
          s.all_pixels(layout.area.x1, layout.first_row * 16, layout.area.x2, layout.area.y2, 0));
    }
    Scenario s;  // the file has gone since the listing
    preview(s, layout, "GONE    ");
    EXPECT_EQ(s.text_at(layout.first_row, layout.column, 28), "This message cannot be read.");
  }
}

TEST(PreviewRows, AWaitingKeyAbandonsTheReadingOnlyWhereTheLayoutSaysSo) {
  for (const PreviewLayout& layout : {step1_layout, browser_layout}) {
    Scenario s({{"LONG.M32", message_bytes(numbered_lines(30))}});
    s.keys("x");
    const Shown shown = preview(s, layout, "LONG    ");
    EXPECT_EQ(shown.key, "x");
    // Without key checks while reading, the records are all in the tables.
    EXPECT_EQ(shown.text[1], layout.keys_while_reading ? "" : "ROW2");
    // The waiting key keeps the first row blank in both layouts, even where the records were read
    // in full.
    EXPECT_EQ(s.text_at(layout.first_row, layout.column, 4), "    ");
  }
}

}  // namespace
}  // namespace msgshow
