#include "shell/program.h"

#include <gtest/gtest.h>

#include "services/rounding.h"

namespace msgshow {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, long long> cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {0.5, 0},
                                                {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {24.5, 24}};
  for (auto [value, expected] : cases) EXPECT_EQ(round_half_even(value), expected) << value;
}

TEST(Random, StaysInTheUnitIntervalAndRepeatsForTheSameSeed) {
  Random a, b;
  seed_random(a, 1234.5);
  seed_random(b, 1234.5);
  for (int i = 0; i < 10000; ++i) {
    double r = next_random(a);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_EQ(r, next_random(b));
  }
}

}  // namespace
}  // namespace msgshow
