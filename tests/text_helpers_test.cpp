/*
 * Pins the small text routines with inputs and expected results: reading integers, character codes
 * by position, printing numbers, trimming, dropping a byte order mark and changing case. The cases
 * lean on the edges, such as empty text, bytes above 127 and values that wrap. The tests share no
 * state.
 */
#include "services/text/text_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

#include "services/keys.h"

namespace msgshow {
namespace {

TEST(ParseInteger, TakesTheLeadingIntegerWrappingIn16Bits) {
  // Values wrap by 65536: 40000 gives 40000 - 65536 = -25536, and -40000 gives 25536. Blanks and
  // control codes before the number are skipped, but a minus must touch its digits and a plus
  // gives 0.
  const std::pair<std::string_view, int16_t> cases[] = {
      {" 42abc", 42},      {"-7", -7},        {"12-3", 12},    {"", 0},
      {"40000", -25536},   {"+5", 0},         {"65536", 0},    {"65535", -1},
      {"-32768", -32768},  {"-40000", 25536}, {"\t\r\n 8", 8}, {"   ", 0},
      {"- 5", 0},          {"--5", 0},        {"007", 7},      {"abc", 0},
      {"\x01\x1f-3x", -3}, {"1 2", 1}};
  for (auto [text, value] : cases) EXPECT_EQ(parse_integer(text), value) << '"' << text << '"';
}

TEST(DigitsValue, TakesOnlyATextOfDigitsThatFitsAWholeNumber) {
  // Unlike parse_integer, one stray character, sign or blank rejects the whole text. The 19-digit
  // case would fit a long long, yet it must give no value, while 18 digits pass.
  const std::pair<std::string_view, std::optional<long long>> cases[] = {
      {"0", 0},
      {"007", 7},
      {"123456789012345678", 123456789012345678},
      {"", std::nullopt},
      {"1234567890123456789", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1a", std::nullopt},
  };
  for (auto [text, value] : cases) EXPECT_EQ(digits_value(text), value) << '"' << text << '"';
}

TEST(CharCodes, ReadBytesAsUnsignedCodesAndMinusOneOutside) {
  EXPECT_EQ(first_char_code(""), -1);
  EXPECT_EQ(first_char_code("A"), 65);
  EXPECT_EQ(first_char_code("\xff"), 255);
  // The explicit length matters: built from a plain literal, the view would end at the zero byte
  // and be empty. Code 0 is a real character, which is why a missing one gives -1.
  EXPECT_EQ(first_char_code(std::string_view("\0H", 2)), 0);

  const std::string_view up("\0H", 2);
  // Positions count from 1, so 2 is the 'H' (72), and 0 is as far outside as 3.
  EXPECT_EQ(char_code_at(up, 2), 72);
  EXPECT_EQ(char_code_at(up, 1), 0);
  EXPECT_EQ(char_code_at(up, 3), -1);
  EXPECT_EQ(char_code_at("x", 2), -1);
  EXPECT_EQ(char_code_at("x", 0), -1);
  EXPECT_EQ(char_code_at("\xdb", 1), 219);
}

TEST(NumberText, LeadsWithABlankUnlessNegative) {
  EXPECT_EQ(number_text(5), " 5");
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(-5), "-5");
  EXPECT_EQ(number_text(1234567890123), " 1234567890123");
}

TEST(TrimBlanks, RemovesBlanksAtBothEndsOnly) {
  EXPECT_EQ(trim_blanks("  AB C  "), "AB C");
  EXPECT_EQ(trim_blanks("    "), "");
  EXPECT_EQ(trim_blanks(""), "");
  EXPECT_EQ(trim_blanks("\tX "), "\tX");
}

TEST(WithoutByteOrderMark, DropsOneLeadingUtf8MarkOnly) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\xef\xbb\xbfMon-Fri", "Mon-Fri"},
      {"\xef\xbb\xbf", ""},
      {"\xef\xbb\xbf\xef\xbb\xbfX", "\xef\xbb\xbfX"},
      {"Mon-Fri", "Mon-Fri"},
      {"", ""},
      {"\xef\xbbX", "\xef\xbbX"},
      {"A\xef\xbb\xbf", "A\xef\xbb\xbf"},
      {"\xfe\xff"
       "A",
       "\xfe\xff"
       "A"},
  };
  for (auto [text, rest] : cases)
    EXPECT_EQ(without_byte_order_mark(text), rest) << '"' << text << '"';
}

TEST(LowerCase, ChangesOnlyAToZ) {
  EXPECT_EQ(lower_case("SETUP32.EXE"), "setup32.exe");
  // '@' and '[' are the neighbours of 'A' and 'Z', so a range that is off by one shows here.
  EXPECT_EQ(lower_case("Az@[`{09\xc4"), "az@[`{09\xc4");
}

TEST(Keys, UpperCaseChangesOnlyAToZ) {
  EXPECT_EQ(upper_case("abz{`@AZ09\xe4"), "ABZ{`@AZ09\xe4");
  EXPECT_EQ(upper_case(keys::f(1)), keys::f(1));
}

}  // namespace
}  // namespace msgshow
