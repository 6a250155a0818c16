/*
 * Types characters into a TextEntry one at a time and checks which are taken. Each append passes
 * two gates, the character test given at construction and the capacity, and its result tells
 * whether the text grew.
 */
#include "services/text_entry.h"

#include <gtest/gtest.h>

namespace msgshow {
namespace {

TEST(TextEntry, TakesAllowedCharactersUpToItsCapacity) {
  TextEntry digits(3, is_decimal_digit);
  EXPECT_TRUE(digits.empty());
  EXPECT_TRUE(digits.append('0'));
  EXPECT_FALSE(digits.append('x'));
  EXPECT_TRUE(digits.append('0'));
  EXPECT_TRUE(digits.append('7'));
  EXPECT_TRUE(digits.full());
  EXPECT_FALSE(digits.append('8'));  // a fourth digit is refused
  EXPECT_EQ(digits.text(), "007");
  EXPECT_EQ(digits.capacity(), 3u);
}

TEST(TextEntry, BackspaceTakesTheLastCharacterBackUntilEmpty) {
  TextEntry entry(14, is_printable_ascii, Secrecy::secret);
  for (char c : std::string_view("OPEN 1")) EXPECT_TRUE(entry.append(c));
  // Delete and carriage return are not printable, so neither gets into the text; deleting goes
  // through rub_out.
  EXPECT_FALSE(entry.append('\x7f'));
  EXPECT_FALSE(entry.append('\r'));
  EXPECT_TRUE(entry.rub_out());
  EXPECT_EQ(entry.text(), "OPEN ");
  EXPECT_TRUE(entry.append('2'));
  EXPECT_EQ(entry.text(), "OPEN 2");
  entry.clear();
  EXPECT_TRUE(entry.empty());
  EXPECT_FALSE(entry.rub_out());
  EXPECT_EQ(entry.text(), "");
}

// With no room at all the entry counts as full from the start, so even an allowed character is
// refused.
TEST(TextEntry, AnEntryOfNoCapacityTakesNothing) {
  TextEntry none(0, is_printable_ascii);
  EXPECT_TRUE(none.full());
  EXPECT_FALSE(none.append('A'));
}

}  // namespace
}  // namespace msgshow
