/*
 * Tests the font code in two steps: load_font turning a file into a FontState, and draw_glyph
 * turning one code's strokes into pixels. Loading is checked on small images written to a
 * temporary folder, drawing on hand-built tables with known strokes, some of them deliberately
 * damaged. The fonts in MSGSHOW_TEST_DATA_DIR are then checked both as stroke tables and as drawn
 * shapes. Drawing tests start from a black screen and collect the non-zero pixels, so they compare
 * coordinates rather than colours.
 */
#include "show/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/drawing/drawing.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

// Value 0 of the buffer holds T itself and the blank's entry lies at T - 2, so 3 is the smallest T
// that keeps the two apart: the blank then uses values 1 and 2.
constexpr int table_start = 3;  // T in the hand-made tables below
constexpr int cell_right = 20;
constexpr int glyph_bottom = 46;

// Builds a font file: the marker, four zero bytes, the data length in bytes (low byte first), then
// each value low byte first. Three values give the length bytes 6 and 0. The length has 16 bits,
// so at most 32767 values fit.
std::string memory_image(const std::vector<int16_t>& values, int marker = 253) {
  const size_t bytes = values.size() * 2;
  std::string image{static_cast<char>(marker),    0, 0, 0, 0, static_cast<char>(bytes & 0xFF),
                    static_cast<char>(bytes >> 8)};
  for (int16_t v : values) {
    image += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    image += static_cast<char>(static_cast<uint16_t>(v) >> 8);
  }
  return image;
}

// A file that cannot be opened gives an empty string, so callers check the size before they index
// the header.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Pixels = std::set<std::pair<int, int>>;

// The lit pixels of the screen, or of the part of it a glyph at (x, y0) can reach.
Pixels lit_pixels(const Screen& screen, int x0 = 0, int y0 = 0, int x1 = screen_width - 1,
                  int y1 = screen_height - 1) {
  Pixels lit;
  // Clamping to the screen lets a caller pass a window that hangs over an edge.
  for (int y = std::max(0, y0); y <= std::min(y1, screen_height - 1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(x1, screen_width - 1); ++x) {
      if (screen.pixel(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

std::unique_ptr<Screen> black_screen() {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  // The strokes need a colour other than 0, because lit_pixels takes 0 for background.
  set_text_colours(*screen, 14, 0);
  return screen;
}

// Looks at the whole of a fresh screen, so a pixel drawn far from the cell also shows up in the
// result.
Pixels drawn(const FontState& font, int code, int x, int y0, int h) {
  auto screen = black_screen();
  draw_glyph(*screen, font, code, x, y0, h);
  return lit_pixels(*screen);
}

// A cheaper form of drawn for long loops: it reuses one screen and scans only around the glyph.
// Only the pixels are cleared, so the screen must come from black_screen with its colours set. The
// window reaches 140 rows below y0, enough for a double-size glyph, whose row 46 lands at 92.
Pixels drawn_near(Screen& screen, const FontState& font, int code, int x, int y0, int h) {
  screen.pixels.fill(0);
  draw_glyph(screen, font, code, x, y0, h);
  return lit_pixels(screen, x - 40, y0 - 40, x + 60, y0 + 140);
}

// A zero-filled buffer with T = 3 and the strokes of one code placed at `at`.
FontState hand_made_font(int code, const std::vector<int16_t>& strokes, int at = 400) {
  FontState font;
  font.font_data.assign(font_data_values, 0);
  font.font_data[0] = table_start;
  font.glyph_table_start = table_start;
  // Each code has two values here: where its first stroke starts and where its last one starts.
  // With T = 3, 'A' (65) has its entry at 3 + 2 * 32 = 67.
  const int entry = table_start + 2 * (code - 33);
  font.font_data[entry] = static_cast<int16_t>(at);
  // The second value is the start of the last stroke, not the end of the data: eight values at 400
  // are two strokes, and the entry reads 400, 404.
  font.font_data[entry + 1] = static_cast<int16_t>(at + strokes.size() - 4);
  std::copy(strokes.begin(), strokes.end(), font.font_data.begin() + at);
  return font;
}

class FontFiles : public testing::Test {
 protected:
  // The folder carries the test's name, so tests with different names do not share files, and it
  // is emptied first in case an earlier run stopped before TearDown.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("msgshow_fonts_" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    files.working_directory = folder;
  }
  void TearDown() override { fs::remove_all(folder); }

  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  fs::path folder;
  FileLayer files;
};

TEST_F(FontFiles, EachFontNumberLoadsItsOwnFile) {
  const std::pair<int, const char*> fonts[] = {
      {1, "arial.F32"}, {2, "archi.F32"}, {3, "roman.F32"}, {4, "feltpen.F32"}};
  // Each file gets its own T, 11 to 14, so loading the wrong one shows in glyph_table_start.
  for (auto [number, name] : fonts) put(name, memory_image({int16_t(10 + number), 7, 8, 9}));
  FontState font;
  for (auto [number, name] : fonts) {
    load_font(files, number, font);
    EXPECT_EQ(font_file_name(number), std::string(name));
    EXPECT_EQ(font.loaded_font, number);
    EXPECT_EQ(font.glyph_table_start, 10 + number);
    ASSERT_EQ(font.font_data.size(), static_cast<size_t>(font_data_values));
    EXPECT_EQ(font.font_data[3], 9);
    // The file holds four values; the rest of the full-size buffer must read as zero, also when
    // the same FontState is loaded again.
    EXPECT_EQ(font.font_data[4], 0);
  }
}

TEST_F(FontFiles, MissingOrDamagedFontsFail) {
  put("archi.F32", memory_image({3, 1, 0}, 254));
  for (int number : {0, 5, -1, 1, 2}) {  // 1: no file; 2: a bad marker; others: HELV, missing
    FontState font;
    EXPECT_THROW(load_font(files, number, font), DiskError) << number;
    EXPECT_FALSE(font.loaded_font.has_value()) << number;
  }
}

// Nothing loaded yet is no font number: a message of font 0 still loads HELV.
TEST_F(FontFiles, AFontNumberOutsideOneToFourDrawsInHelv) {
  put("arial.F32", memory_image({21, 7, 8}));
  for (int number : {0, 5, -1, 32767}) {
    SCOPED_TRACE(number);
    FontState font;
    EXPECT_FALSE(holds_font(font, number));
    EXPECT_EQ(std::string(font_file_name(number)), "arial.F32");
    load_font(files, number, font);
    EXPECT_EQ(font.glyph_table_start, 21);
    // The number kept is that of the file really loaded, 1, not the one asked for. holds_font must
    // therefore treat 0, 5, -1 and 32767 as font 1, or each such message would read the file
    // again.
    EXPECT_EQ(font.loaded_font, 1);
    EXPECT_TRUE(holds_font(font, number)) << "not read again for the next message";
    EXPECT_TRUE(holds_font(font, 1));
    EXPECT_FALSE(holds_font(font, 2));
  }
}

TEST_F(FontFiles, AFileLargerThanTheBufferIsCutAtItsEnd) {
  std::vector<int16_t> values(20000);
  // Each value equals its index, so the last value in the buffer tells exactly where the data was
  // cut.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int16_t>(i);
  put("roman.F32", memory_image(values));
  FontState font;
  load_font(files, 3, font);
  ASSERT_EQ(font.font_data.size(), static_cast<size_t>(font_data_values));
  EXPECT_EQ(font.font_data.back(), font_data_values - 1);
}

// Stroke x counts from 1 and y from 0: x = 1 lands on the glyph's own column 100, and x = 5 on
// 104. At double height row 2 moves from 52 to 54, while the columns stay.
TEST(DrawGlyph, StrokesAreDrawnInTheCellAndOnlyYIsScaled) {
  // (1,0)-(1,10) and (5,2)-(9,2)
  const FontState font = hand_made_font('A', {1, 0, 1, 10, 5, 2, 9, 2});
  Pixels normal, twice;
  for (int y = 50; y <= 60; ++y) normal.insert({100, y});
  for (int y = 50; y <= 70; ++y) twice.insert({100, y});
  for (int x = 104; x <= 108; ++x) normal.insert({x, 52}), twice.insert({x, 54});
  EXPECT_EQ(drawn(font, 'A', 100, 50, 1), normal);
  EXPECT_EQ(drawn(font, 'A', 100, 50, 2), twice);
}

TEST(DrawGlyph, TheBlankHasTheEntryBeforeCodeThirtyThreeAndOtherCodesHaveNone) {
  FontState font = hand_made_font(' ', {3, 3, 3, 3});
  EXPECT_EQ(table_start + 2 * (' ' - 33), 1);
  EXPECT_EQ(drawn(font, ' ', 0, 0, 1), (Pixels{{2, 3}}));
  // Values that would look like entries for codes outside the table.
  for (int code : {-1, 0, 31, 176, 255, 256}) {
    const int entry = table_start + 2 * (code - 33);
    if (entry >= 0 && entry + 1 < font_data_values) {
      // Points the false entry at the blank's real stroke at 400, so a code wrongly looked up
      // would light pixel (2, 3). Codes whose entry would fall before the buffer, such as 31 at
      // index -1, are only drawn.
      font.font_data[entry] = 400;
      font.font_data[entry + 1] = 400;
    }
    EXPECT_TRUE(drawn(font, code, 0, 0, 1).empty()) << code;
  }
}

TEST(DrawGlyph, ADamagedTableNeverReadsOutsideTheBuffer) {
  struct Case {
    const char* what;
    int glyph_table_start;
    int first, last;
    size_t strokes_drawn;
  };
  // Strokes start at 11 and 7 values before the end; a third would start 3 before it and lack its
  // last value. Drawing must stop after two, even though the entry names 32767 as the last stroke.
  const int near_end = font_data_values - 11;  // two whole strokes, then three values
  const Case cases[] = {
      {"table start below the buffer", -500, 400, 400, 0},
      {"table start past the buffer", 30000, 400, 400, 0},
      {"entry on the last value", font_data_values - 1 - 2 * ('A' - 33), 400, 400, 0},
      {"negative first stroke", table_start, -8, 400, 0},
      {"last stroke past the end", table_start, near_end, 32767, 2},
      {"first above last", table_start, 404, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontState font;
    font.font_data.assign(font_data_values, 0);
    // Short horizontal strokes, each on its own row.
    for (int k = near_end; k + 3 < font_data_values; k += 4) {
      font.font_data[k] = 1, font.font_data[k + 1] = static_cast<int16_t>(k - near_end);
      font.font_data[k + 2] = 3, font.font_data[k + 3] = static_cast<int16_t>(k - near_end);
    }
    font.glyph_table_start = c.glyph_table_start;
    const long entry = c.glyph_table_start + 2L * ('A' - 33);
    // The entry is written only where both its values fit; in the first three cases the table
    // start itself puts it wholly or partly outside.
    if (entry >= 0 && entry + 1 < font_data_values) {
      font.font_data[entry] = static_cast<int16_t>(c.first);
      font.font_data[entry + 1] = static_cast<int16_t>(c.last);
    }
    // Each stroke covers columns 1 to 3 on a row of its own, so the pixel count divided by 3 is
    // the number of strokes drawn.
    EXPECT_EQ(drawn(font, 'A', 100, 100, 1).size(), 3 * c.strokes_drawn);
  }
  FontState unallocated;
  EXPECT_TRUE(drawn(unallocated, 'A', 100, 100, 1).empty());
}

// The generated font files.
class GeneratedFonts : public testing::Test {
 protected:
  static FontState loaded(int number) {
    FileLayer files;
    files.working_directory = MSGSHOW_TEST_DATA_DIR;
    FontState font;
    load_font(files, number, font);
    return font;
  }
};

struct Stroke {
  int x1, y1, x2, y2;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Follows the table directly, so the entry must already be known to be valid. An entry whose first
// value is above its last, as for the blank, gives no strokes.
std::vector<Stroke> strokes_of(const FontState& font, int code) {
  const int entry = font.glyph_table_start + 2 * (code - 33);
  std::vector<Stroke> strokes;
  for (int k = font.font_data[entry]; k <= font.font_data[entry + 1]; k += 4) {
    const auto& d = font.font_data;
    strokes.push_back({d[k], d[k + 1], d[k + 2], d[k + 3]});
  }
  return strokes;
}

bool is_message_code(int code) {
  return (code >= 33 && code <= 126) || (code >= 128 && code <= 175);
}

TEST_F(GeneratedFonts, EveryCodeAMessageCanHoldHasStrokesInsideTheCell) {
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE(font_file_name(number));
    const std::string bytes = file_bytes(fs::path(MSGSHOW_TEST_DATA_DIR) / font_file_name(number));
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 253);
    const size_t data_bytes =
        static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8;
    EXPECT_EQ(data_bytes, bytes.size() - 7);
    EXPECT_LE(data_bytes, 2u * font_data_values);

    const FontState font = loaded(number);
    const int values = static_cast<int>(data_bytes / 2);
    // The first value after the entry of code 175, the last in the table: T + 286. A stroke
    // starting earlier would overlap the table.
    const int strokes_start = font.glyph_table_start + 2 * (175 - 33) + 2;
    const int blank = font.glyph_table_start - 2;
    EXPECT_GT(font.font_data[blank], font.font_data[blank + 1]) << "the blank draws nothing";
    for (int code = 33; code <= 175; ++code) {
      if (!is_message_code(code)) continue;
      const int entry = font.glyph_table_start + 2 * (code - 33);
      const int first = font.font_data[entry], last = font.font_data[entry + 1];
      // These checks stop the test at a bad entry, before strokes_of follows it. The last one
      // compares with the data in the file, not the buffer, so a stroke cannot run into the zero
      // padding.
      ASSERT_LE(first, last) << code;
      ASSERT_GE(first, strokes_start) << code;
      ASSERT_EQ((last - first) % 4, 0) << code;
      ASSERT_LE(last + 3, values - 1) << code;
      for (const Stroke& s : strokes_of(font, code)) {
        // Off the cell's outer columns, so wide glyphs (æ, Æ, ₧) never touch a neighbour.
        for (int x : {s.x1, s.x2}) EXPECT_TRUE(x >= 2 && x <= cell_right - 1) << code << " x " << x;
        for (int y : {s.y1, s.y2}) EXPECT_TRUE(y >= 0 && y <= glyph_bottom) << code << " y " << y;
      }
    }
  }
}

// FELTPEN's capitals are plain printed letters (its script's flourished ones
// made "SHOW" read like "SKOW"): they keep between the capitals' top and the
// baseline, and H has its crossbar from stem to stem.
TEST_F(GeneratedFonts, FeltpenCapitalsArePlainLetters) {
  const FontState font = loaded(4);
  for (int code = 'A'; code <= 'Z'; ++code) {
    if (code == 'Q') continue;  // its tail crosses the baseline
    for (const Stroke& s : strokes_of(font, code))
      for (int y : {s.y1, s.y2}) EXPECT_TRUE(y >= 4 && y <= 35) << char(code) << " y " << y;
  }
  // Starting values the wrong way round: if no stroke is tall enough to be a stem, the distance
  // stays -200 and the check below fails.
  int left_stem = 100, right_stem = -100;
  bool crossbar = false;
  const std::vector<Stroke> h = strokes_of(font, 'H');
  for (const Stroke& s : h) {
    if (std::abs(s.y2 - s.y1) > 20) {
      left_stem = std::min({left_stem, s.x1, s.x2});
      right_stem = std::max({right_stem, s.x1, s.x2});
    }
  }
  // A second pass, because the crossbar is measured against both stems, which are known only once
  // all strokes have been seen. It must lie level between rows 13 and 27 and come within 4 columns
  // of each stem.
  for (const Stroke& s : h) {
    const bool flat = s.y1 == s.y2 && s.y1 > 12 && s.y1 < 28;
    crossbar = crossbar || (flat && std::min(s.x1, s.x2) <= left_stem + 4 &&
                            std::max(s.x1, s.x2) >= right_stem - 4);
  }
  EXPECT_GT(right_stem - left_stem, 6) << "two stems";
  EXPECT_TRUE(crossbar);
}

// Starts inside out, so the first pixel sets all four sides; with no pixels the impossible values
// remain and the comparisons in the tests fail.
struct Extent {
  int left = 1000, right = -1000, top = 1000, bottom = -1000;
};

Extent extent_of(const Pixels& pixels) {
  Extent e;
  for (auto [x, y] : pixels) {
    e.left = std::min(e.left, x), e.right = std::max(e.right, x);
    e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
  }
  return e;
}

TEST_F(GeneratedFonts, AllFourShareBaselineAndCapitalHeightAndDifferInShape) {
  std::vector<std::vector<Stroke>> lower_a;
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE(font_file_name(number));
    const FontState font = loaded(number);
    const Extent h = extent_of(drawn(font, 'H', 0, 0, 1));
    EXPECT_EQ(h.bottom, 35);
    EXPECT_EQ(h.top, 4);
    EXPECT_GE(h.right - h.left + 1, 10) << "capitals fill the cell";
    for (char c : {'E', 'I', 'L', 'T'}) {
      EXPECT_EQ(extent_of(drawn(font, c, 0, 0, 1)).bottom, 35) << c;
    }
    lower_a.push_back(strokes_of(font, 'a'));
  }
  // Compares every pair of fonts by the strokes of 'a', so two font files with the same letter
  // shapes are noticed.
  for (size_t i = 0; i < lower_a.size(); ++i) {
    for (size_t j = i + 1; j < lower_a.size(); ++j) EXPECT_NE(lower_a[i], lower_a[j]) << i << j;
  }
}

TEST_F(GeneratedFonts, DoubleSizeDoublesEveryGlyphsHeightOnly) {
  const int x = 300, y0 = 100;
  auto screen = black_screen();
  for (int number = 1; number <= 4; ++number) {
    const FontState font = loaded(number);
    for (int code = 33; code <= 175; ++code) {
      if (!is_message_code(code)) continue;
      const Extent normal = extent_of(drawn_near(*screen, font, code, x, y0, 1));
      const Extent twice = extent_of(drawn_near(*screen, font, code, x, y0, 2));
      EXPECT_EQ(twice.left, normal.left) << number << " " << code;
      EXPECT_EQ(twice.right, normal.right) << number << " " << code;
      // Heights are measured from y0, since only the offset within the glyph doubles: a top at 104
      // must move to 108, not 208. A glyph that draws nothing fails here too, as its top stays
      // 1000 and 900 is not twice 900.
      EXPECT_EQ(twice.top - y0, 2 * (normal.top - y0)) << number << " " << code;
      EXPECT_EQ(twice.bottom - y0, 2 * (normal.bottom - y0)) << number << " " << code;
    }
  }
}

}  // namespace
}  // namespace msgshow
