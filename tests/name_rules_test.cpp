/*
 * Pins down which texts count as message names, message files, show files and sign names, using
 * tables of accepted and refused examples. The functions take plain text, so no files are needed.
 */
#include "services/text/name_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace msgshow {
namespace {

TEST(MessageNames, LettersDigitsAndSixSymbolsUpToEight) {
  for (const char* name : {"A", "DEMO", "demo-1", "_!@#&", "ABCDEFGH", "  SHOP  "}) {
    EXPECT_TRUE(is_valid_message_name(name)) << name;
  }
  // Nine characters are one too many, and blanks are allowed around a name but not inside it.
  for (const char* name : {"", "   ", "ABCDEFGHI", "A B", "A.M32", "../X", "A/B", "\xe9t\xe9"}) {
    EXPECT_FALSE(is_valid_message_name(name)) << name;
  }
}

TEST(MessageNames, FileNamesTakeTheBareNameAndTheExtensionInAnyCase) {
  struct Case {
    std::string_view file_name;
    bool message, show;
  };
  const Case cases[] = {
      {"DEMO.M32", true, false}, {"demo.m32", true, false},       {"DEMO.SHW", false, true},
      {"week.shw", false, true}, {" DEMO.M32", false, false},     {"DEMO .SHW", false, false},
      {".M32", false, false},    {"ABCDEFGHI.M32", false, false}, {"A.B.M32", false, false},
      {"DEMO", false, false},    {"DEMO.M32.SHW", false, false},
  };
  // Both checks run on each row, so a name that fits one kind is also shown not to fit the other.
  for (const Case& c : cases) {
    EXPECT_EQ(is_message_file_name(c.file_name), c.message) << c.file_name;
    EXPECT_EQ(is_named_show_file_name(c.file_name), c.show) << c.file_name;
  }
  EXPECT_EQ(named_show_file_name("  week "), "WEEK.SHW");
}

TEST(SignNames, LettersDigitsDashAndUnderscoreUpToSixtyThree) {
  const std::string longest(63, 'x');
  // The views are spelled out because a braced list in a range for needs elements of one type.
  for (std::string_view name : {std::string_view("a"), std::string_view("hall-2"),
                                std::string_view("FOYER_east"), std::string_view(longest)})
    EXPECT_TRUE(is_sign_name(name)) << name;
  for (std::string_view name : {"", "hall 2", "hall.example", "../x", "h\xc3\xa9"})
    EXPECT_FALSE(is_sign_name(name)) << name;
  // With the 63 characters accepted above, this fixes the limit from both sides.
  EXPECT_FALSE(is_sign_name(std::string(64, 'x')));
  EXPECT_EQ(sign_name_usage("--sign"), "--sign needs a name of 1 to 63 letters, digits, - or _");
}

}  // namespace
}  // namespace msgshow
