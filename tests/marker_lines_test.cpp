/*
 * Pins the exact texts and settings of the pause and clear screen lines, and two rules about lines
 * and characters: which texts count as empty and which codes can be typed. A marker is a text with
 * a format record, so both halves are compared. The two rules are tried on both sides of their
 * limits.
 */
#include "messages/marker_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace msgshow {
namespace {

TEST(MarkerLines, PauseTextsAre32CharactersWithTheDashesTheirDigitsLeave) {
  // PAUSE 5 SECONDS has 15 characters, which leaves 17 dashes: 9 in front and 8 behind. The odd
  // dash goes in front. A value of 1 drops the S, while 0 keeps it.
  const std::pair<int, std::string_view> cases[] = {
      {1, "---------PAUSE 1 SECOND---------"},   {5, "---------PAUSE 5 SECONDS--------"},
      {9, "---------PAUSE 9 SECONDS--------"},   {10, "--------PAUSE 10 SECONDS--------"},
      {99, "--------PAUSE 99 SECONDS--------"},  {100, "--------PAUSE 100 SECONDS-------"},
      {999, "--------PAUSE 999 SECONDS-------"}, {0, "---------PAUSE 0 SECONDS--------"},
  };
  for (auto [seconds, text] : cases) {
    const MarkerLine line = pause_line(seconds);
    EXPECT_EQ(line.text, text) << seconds;
    EXPECT_EQ(line.format[field::pause_seconds], seconds);
  }
}

TEST(MarkerLines, MarkerSettingsAreWhiteOnBlackLeftNormalFullSpeedUnpinned) {
  // Fields 1 to 16 as a message file stores them.
  const FormatRecord pause{0, 0, 15, 0, 1, 1, 1, 1, 0, 7, 0, 0, 0, 0, 0, 1, 1};
  // The leading 0 fills index 0, which holds no field. This record differs from the pause just in
  // the clear flag and the seconds.
  const FormatRecord clear{0, 0, 15, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1};
  EXPECT_EQ(pause_line(7).format, pause);
  EXPECT_EQ(clear_screen_line().format, clear);
  EXPECT_EQ(clear_screen_line().text, "----------CLEAR SCREEN----------");
}

// 16 and 32 are the pads that an empty centred and an empty right-justified line hold. Blanks
// count as text.
TEST(MarkerLines, EmptyLinesAreNoTextOrExactly16Or32Pads) {
  const auto pads = [](size_t n) { return std::string(n, pad_character); };
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {pads(16), true},
      {pads(32), true},
      {pads(15), false},
      {pads(17), false},
      {pads(31), false},
      {pads(33), false},
      {" ", false},
      {std::string(16, ' '), false},
      {pads(15) + "A", false},
      {pads(31) + "A", false},
  };
  for (const auto& [text, empty] : cases)
    EXPECT_EQ(is_empty_line(text), empty) << text.size() << " characters";
}

TEST(MarkerLines, TypeableCodesAre32To126And128To175) {
  // Runs from below 0 to past 255, so values outside a byte must be refused too.
  for (int code = -1; code <= 256; ++code) {
    const bool expected = (code >= 32 && code <= 126) || (code >= 128 && code <= 175);
    EXPECT_EQ(is_typeable(code), expected) << code;
  }
  EXPECT_FALSE(is_typeable(127));
  EXPECT_TRUE(is_typeable(175));
  EXPECT_FALSE(is_typeable(176));
  EXPECT_FALSE(is_typeable(255));  // the pad character
}

}  // namespace
}  // namespace msgshow
