/*
 * Checks the two line helpers against tables of worked examples: compute_line_layout, which
 * derives pixels and columns from a stored text, and aligned_line_text, which puts in the pads a
 * justification needs. A line has 32 positions of 20 pixels each. The layout test takes texts
 * whose pads are already in place, while the alignment test also starts from bare or wrongly
 * padded ones.
 */
#include "messages/line_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace msgshow {
namespace {

std::string pads(int count) {
  return std::string(count, pad_character);
}

TEST(LineLayout, DerivedFieldsFollowTheTextAndItsJustification) {
  struct Case {
    const char* what;
    std::string text;  // as stored, pads included
    int justify;
    int start_x, underline_end_x, first_column, last_column;
  };
  // HELLO behind 13 pads takes columns 14 to 18. Its 100 pixels begin at 270, a centred line
  // stores 271, and the bar ends at 369. An empty text ends one before it starts, as with columns
  // 17 and 16.
  const Case cases[] = {
      {"left", "HELLO", 1, 0, 99, 1, 5},
      {"centred: five cells around the middle", pads(13) + "HELLO", 2, 271, 369, 14, 18},
      {"centred, odd length", pads(14) + "ABCD", 2, 281, 359, 15, 18},
      {"right: ends at the screen's edge", pads(27) + "HELLO", 3, 540, 639, 28, 32},
      {"full left line", std::string(32, 'W'), 1, 0, 639, 1, 32},
      {"empty left line", "", 1, 0, -1, 1, 0},
      {"empty centred line", pads(16), 2, 321, 319, 17, 16},
      {"empty right line", pads(32), 3, 640, 639, 33, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormatRecord format{};
    format[field::justify] = static_cast<int16_t>(c.justify);
    format[field::underline] = 1;
    compute_line_layout(c.text, format);
    EXPECT_EQ(format[field::start_x], c.start_x);
    EXPECT_EQ(format[field::underline_end_x], c.underline_end_x);
    EXPECT_EQ(format[field::first_column], c.first_column);
    EXPECT_EQ(format[field::last_column], c.last_column);

    // Without underline the end of the bar is left as it was; nothing else changes.
    FormatRecord plain{};
    plain[field::justify] = static_cast<int16_t>(c.justify);
    // 77 is none of the bar ends in the table, so a write to this field would show.
    plain[field::underline_end_x] = 77;
    compute_line_layout(c.text, plain);
    EXPECT_EQ(plain[field::underline_end_x], 77);
    EXPECT_EQ(plain[field::start_x], c.start_x);
  }
}

TEST(LineLayout, RealigningPutsPadsInFrontOnly) {
  struct Case {
    std::string text;
    int justify;
    std::string aligned;
  };
  // Centring drops the old pads before it counts new ones, so 27 pads and HELLO become (32 - 5) /
  // 2 = 13 pads, rounded down.
  const Case cases[] = {
      {pads(13) + "HELLO", 1, "HELLO"},
      {"HELLO", 2, pads(13) + "HELLO"},
      {pads(27) + "HELLO", 2, pads(13) + "HELLO"},
      {pads(13) + "HELLO", 2, pads(13) + "HELLO"},
      {"ABCD", 2, pads(14) + "ABCD"},
      {"", 2, pads(16)},
      {std::string(32, 'X'), 2, std::string(32, 'X')},
      {"HELLO", 3, pads(27) + "HELLO"},
      {pads(27) + "HELLO", 3, pads(27) + "HELLO"},
      {"", 3, pads(32)},
      {pads(16), 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(aligned_line_text(c.text, c.justify), c.aligned) << c.justify << " " << c.text.size();
  }
}

}  // namespace
}  // namespace msgshow
