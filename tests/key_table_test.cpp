/*
 * Checks how key strings become key codes, how a table of bindings picks the action for a key, and
 * how values step round a closed range. Keys arrive as strings and are compared as codes that keep
 * plain characters and scan codes apart, and the table lookup rests on that comparison. The tests
 * share no state, so they can run in any order.
 */
#include "services/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/cycle.h"
#include "services/keys.h"

namespace msgshow {
namespace {

TEST(KeyCode, TellsExtendedKeysByTheirScanCodeAndOthersByTheirCharacter) {
  EXPECT_EQ(key_code(keys::enter), enter_key);
  EXPECT_EQ(key_code(keys::escape), escape_key);
  EXPECT_EQ(key_code(keys::backspace), backspace_key);
  EXPECT_EQ(key_code(keys::space), space_key);
  EXPECT_EQ(key_code("a"), KeyCode::plain('a'));
  // The scan code of Up is the code of "H": only the extended form is Up.
  EXPECT_EQ(key_code(keys::up), up_key);
  EXPECT_NE(key_code("H"), up_key);
  // 13 is also the character code of Enter, so the number alone must not make an extended key
  // match.
  EXPECT_NE(key_code(extended_key(13)), enter_key);
  // An empty string gives the plain code -1 instead of reading a first character.
  EXPECT_EQ(key_code(""), KeyCode::plain(-1));
}

TEST(KeyCode, NamedKeysCarryTheirScanCodes) {
  const std::pair<KeyCode, int> named[] = {
      {home_key, 71},
      {up_key, 72},
      {page_up_key, 73},
      {left_key, 75},
      {right_key, 77},
      {end_key, 79},
      {down_key, 80},
      {page_down_key, 81},
      {insert_key, 82},
      {delete_key, 83},
      {function_key(1), 59},
      {function_key(10), 68},
      {shift_function_key(5), 88},
      {shift_function_key(10), 93},
  };
  for (auto [key, scan_code] : named) EXPECT_EQ(key, KeyCode::scan(scan_code)) << scan_code;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(key_code(keys::f(n)), function_key(n)) << n;
    EXPECT_EQ(key_code(keys::shift_f(n)), shift_function_key(n)) << n;
  }
}

// A table that records which action ran, with a fallback for any other key.
TEST(KeyTable, RunsTheBoundActionOrTheFallback) {
  using Log = std::vector<std::string>;
  using Action = void (*)(Log&);
  // Enter is bound twice on purpose: the first entry wins, so "second enter" must never reach the
  // log. The lambdas capture nothing, which lets them convert to plain function pointers in a
  // constexpr table.
  constexpr KeyBinding<Action> table[] = {
      {enter_key, [](Log& log) { log.push_back("enter"); }},
      {function_key(2), [](Log& log) { log.push_back("F2"); }},
      {enter_key, [](Log& log) { log.push_back("second enter"); }},
  };
  const Action other = [](Log& log) { log.push_back("other"); };
  Log log;
  for (const std::string& key : {keys::enter, keys::f(2), keys::f(3), std::string("x")})
    action_for(table, key, other)(log);
  EXPECT_EQ(log, (Log{"enter", "F2", "other", "other"}));
  // The result points into the table itself, so it is valid only as long as the table lives.
  EXPECT_EQ(find_binding(table, keys::f(2)), &table[1]);
  EXPECT_EQ(find_binding(table, keys::escape), nullptr);
}

TEST(Cycle, WrapsIntoTheRange) {
  // Values may lie several lengths outside the range: -7 in 1..4 goes up by 4 twice to 1, and 13
  // comes down by 12 to 1.
  const struct {
    int value, first, last, wrapped;
  } cases[] = {
      {4, 1, 4, 4}, {5, 1, 4, 1}, {0, 1, 4, 4},  {-1, 0, 5, 5}, {6, 0, 5, 0},
      {2, 1, 3, 2}, {3, 2, 2, 2}, {-7, 1, 4, 1}, {13, 1, 4, 1},
  };
  for (auto c : cases)
    EXPECT_EQ(cycle(c.value, c.first, c.last), c.wrapped)
        << c.value << " in " << c.first << ".." << c.last;
}

// The skip is applied after the wrap too: 15 skipping 0 wraps to 0, then moves on to 1.
TEST(NextColourSkipping, StepsPastTheSkippedColourAndWraps) {
  const struct {
    int colour, skipped, next;
  } cases[] = {
      {14, 15, 0}, {15, 0, 1}, {15, 3, 0}, {3, 4, 5}, {3, 9, 4}, {13, 14, 15}, {0, 1, 2},
  };
  for (auto c : cases)
    EXPECT_EQ(next_colour_skipping(c.colour, c.skipped), c.next)
        << c.colour << " skipping " << c.skipped;
}

}  // namespace
}  // namespace msgshow
