/*
 * Checks rounding to even, the seeded random sequence and the way a program runs its entries.
 * Program::run calls an entry, and hand_over passes control to the next one without returning to
 * the caller. A chain ends by an exception: ProgramExit becomes the status that run returns, while
 * DiskError and ScriptFinished reach the caller of run.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "services/platform/headless/headless_platform.h"
#include "services/rounding.h"

namespace msgshow {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // 2.4999 and 2.5001 lie on either side of a tie and go to the nearest number, 2 and 3; the exact
  // halves go to the even one.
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

// The hand-over chain below: how many entries are left to run, and where the
// stack stood in each entry.
struct Chain {
  int entries_left = 0;
  uintptr_t first_frame = 0;
  uintptr_t deepest_frame = 0;
};
Chain chain;

// An entry receives nothing but the Program, so the count lives in the global chain. The address
// of a local stands for the stack position; the lowest address seen is taken as the deepest.
[[noreturn]] void chain_entry(Program&) {
  volatile char marker = 0;
  const auto frame = reinterpret_cast<uintptr_t>(&marker);
  if (chain.first_frame == 0) chain.first_frame = frame;
  chain.deepest_frame = std::min(chain.deepest_frame, frame);
  if (--chain.entries_left == 0) throw ProgramExit{3};
  hand_over(chain_entry);
}

TEST(HandOver, AMillionHandOversRunOnAStackThatDoesNotGrow) {
  HeadlessPlatform platform;
  Program program(platform);
  // Zero marks the first frame as not yet taken, and UINTPTR_MAX lets the first std::min accept
  // whatever address comes.
  chain = {1'000'000, 0, UINTPTR_MAX};
  EXPECT_EQ(program.run(chain_entry), 3);
  EXPECT_EQ(chain.entries_left, 0);
  EXPECT_EQ(chain.deepest_frame, chain.first_frame);
}

void returns_normally(Program&) {}
[[noreturn]] void fails_on_disk(Program&) {
  throw DiskError{"disk full"};
}

TEST(HandOver, TheEntryThatEndsTheProgramDecidesTheStatus) {
  HeadlessPlatform platform;
  Program program(platform);
  EXPECT_THROW(program.run(returns_normally), EntryReturned);  // a fault, never status 0
  platform.add_key(" ");  // closes the box that shows the failure first
  EXPECT_THROW(program.run(fails_on_disk), DiskError);  // no guard: it reaches the caller
  EXPECT_EQ(program.screen.mode, DisplayMode::graphics);
  EXPECT_EQ(platform.keys_left(), 0u);
  platform.add_key("k");
  // One key is supplied for two waits, so the second wait runs out of script and throws.
  const Entry waits_twice = [](Program& p) {
    p.platform.wait_key();
    p.platform.wait_key();
  };
  EXPECT_THROW(program.run(waits_twice), ScriptFinished);  // passes through the trampoline
}

}  // namespace
}  // namespace msgshow
