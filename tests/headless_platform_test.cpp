/*
 * Checks the headless platform's virtual clock, scripted keys, close requests and records of
 * sounds and command lines, without real waiting. Each test scripts events, then moves the clock
 * by waiting or polling and compares the elapsed time with exact sums. Runs end by exception:
 * ScriptFinished when the script or the time limit is used up, ProgramExit when a close request is
 * obeyed. Tests that need another start time or a second run build their own platform beside the
 * fixture's.
 */
#include "services/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/drawing/screen.h"

namespace msgshow {
namespace {

constexpr double step = 0.0001;  // the default poll step

// GoogleTest builds a new fixture for each test, so the clock and the script start afresh. The
// screen is attached in the constructor body, once both members exist.
struct Headless : ::testing::Test {
  HeadlessPlatform platform;
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  Headless() { platform.attach(*screen); }

  // Polls until a key is waiting; returns how many polls found none.
  int polls_until_key() {
    // Each poll that finds nothing costs one step, so the count times the step is about the time
    // passed. An exception from key_waiting leaves the loop and reaches the test.
    int idle = 0;
    while (!platform.key_waiting()) ++idle;
    return idle;
  }
};

TEST_F(Headless, ClockMovesOnlyWhenTheProgramWaitsOrPolls) {
  HeadlessPlatform p(1000.0);
  EXPECT_EQ(p.time_of_day(), 1000.0);
  EXPECT_EQ(p.time_of_day(), 1000.0);  // reading it lets no time pass
  EXPECT_EQ(p.tick_count(), 18206);    // ticks since midnight: floor(1000 * 18.2065)
  p.wait(2.5);
  EXPECT_DOUBLE_EQ(p.time_of_day(), 1002.5);
  EXPECT_EQ(p.tick_count(), 18252);  // floor(1002.5 * 18.2065)
  // Far away, so that the limit cannot end the polling below.
  p.set_time_limit(1e9);
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(p.read_key().empty());
  EXPECT_NEAR(p.elapsed(), 2.5 + 1000 * step, 1e-12);
  // A wait of zero adds nothing, not even a poll step.
  p.wait(0);
  EXPECT_NEAR(p.elapsed(), 2.5 + 1000 * step, 1e-12);
}

// The monotonic clock counts on from the start time of day.
TEST_F(Headless, TimeOfDayWrapsAtMidnightAndTheMonotonicClockCountsOn) {
  HeadlessPlatform p(86399.0);
  p.set_time_limit(1e9);
  p.wait(0.5);
  EXPECT_DOUBLE_EQ(p.time_of_day(), 86399.5);
  EXPECT_DOUBLE_EQ(p.monotonic_seconds(), 86399.5);
  p.wait(1.0);
  EXPECT_NEAR(p.time_of_day(), 0.5, 1e-9);
  EXPECT_EQ(p.tick_count(), 9);  // the tick counter wraps with it: floor(0.5 * 18.2065)
  EXPECT_DOUBLE_EQ(p.monotonic_seconds(), 86400.5);
  // Three whole days on from 86400.5 make 345600.5, which is four days and half a second.
  p.wait(3 * 86400.0);
  EXPECT_DOUBLE_EQ(p.monotonic_seconds(), 4 * 86400.0 + 0.5);
}

// The local clock runs from the start date and time with the virtual clock,
// across midnight, and jumps where the test sets it; time_of_day and the
// monotonic clock do not.
TEST_F(Headless, LocalTimeRunsOnFromTheStartDateAndJumpsWhereSet) {
  HeadlessPlatform p(86399.0);
  p.set_start_date({2026, 12, 31});
  // The shifts add up. At 10 s the clock would read 9 s after midnight, plus 3600 gives 3609. At
  // 20 s it is 19 + 3600 - 7200 = -3581, which is 82819 on the day before.
  p.shift_local_clock_at(10.0, 3600.0);
  p.shift_local_clock_at(20.0, -7200.0);
  struct Reading {
    double at;
    CalendarDate date;
    double seconds;
  };
  const Reading readings[] = {
      {0.0, {2026, 12, 31}, 86399.0}, {0.5, {2026, 12, 31}, 86399.5},  {1.0, {2027, 1, 1}, 0.0},
      {10.0, {2027, 1, 1}, 3609.0},   {20.0, {2026, 12, 31}, 82819.0},  // set back over midnight
  };
  for (const Reading& r : readings) {
    // The readings hold times since the start, so they must stay in ascending order for the
    // difference not to go negative.
    p.wait(r.at - p.elapsed());
    const LocalTime time = p.local_time();
    EXPECT_EQ(time.date, r.date) << r.at;
    EXPECT_NEAR(time.seconds, r.seconds, 1e-9) << r.at;
  }
  EXPECT_NEAR(p.time_of_day(), 19.0, 1e-9);
  EXPECT_NEAR(p.monotonic_seconds(), 86399.0 + 20.0, 1e-9);
}

TEST_F(Headless, ManyPollsDoNotDrift) {
  platform.set_time_limit(1e9);
  platform.wait(0.25);
  // Ten million steps of 0.0001 make 1000 seconds. Adding the step to a double each time can
  // gather more rounding error than the tolerance of 1e-9 allows.
  constexpr int polls = 10'000'000;
  for (int i = 0; i < polls; ++i) platform.key_waiting();
  EXPECT_NEAR(platform.elapsed(), 0.25 + polls * step, 1e-9);
  // A new step must not revalue the polls already counted: the 100 polls that follow add 1 second
  // to the old total.
  platform.set_poll_step(0.01);
  for (int i = 0; i < 100; ++i) platform.key_waiting();
  EXPECT_NEAR(platform.elapsed(), 0.25 + polls * step + 1.0, 1e-9);
}

TEST_F(Headless, AClockOnlyBusyLoopStillSeesTimePass) {
  const double start = platform.time_of_day();
  int reads = 1;
  while (platform.time_of_day() < start + 0.5) ++reads;
  // Half a second is 5000 steps, so the bound is 6002 readings.
  EXPECT_LE(reads, 1001 + 0.5 / step + 1);  // after a grace, every reading takes a step
  EXPECT_GE(platform.elapsed(), 0.5);
  EXPECT_LT(platform.elapsed(), 0.5 + 2 * step);
}

TEST_F(Headless, UntimedKeysComeOneAReadInOrder) {
  platform.add_key("a");
  // A key of two characters, a zero and then 72. The braces keep the zero, which would end a C
  // string.
  platform.add_key(std::string{'\0', 72});
  platform.add_key("b");
  EXPECT_TRUE(platform.key_waiting());
  EXPECT_TRUE(platform.key_waiting());  // looking does not take it
  EXPECT_EQ(platform.read_key(), "a");
  EXPECT_EQ(platform.wait_key(), (std::string{'\0', 72}));
  EXPECT_EQ(platform.read_key(), "b");
  EXPECT_EQ(platform.elapsed(), 0.0);  // ready keys cost no time
  EXPECT_EQ(platform.read_key(), "");
  EXPECT_EQ(platform.elapsed(), step);
  for (int i = 0; i < 100; ++i) platform.read_key();
  platform.add_key("late");  // scripted while the program is already polling
  EXPECT_EQ(platform.read_key(), "late");
}

TEST_F(Headless, ATimedKeyHoldsBackTheKeysAfterIt) {
  platform.add_key("a");
  platform.add_key_at(2.0, "b");
  platform.add_key("c");
  platform.add_key_at(1.0, "d");  // already due when its turn comes
  EXPECT_EQ(platform.read_key(), "a");
  const int idle = polls_until_key();
  // 2.0 / 0.0001 is 20000 polls, give or take one for rounding.
  EXPECT_NEAR(idle, 2.0 / step, 1);
  EXPECT_GE(platform.elapsed(), 2.0);
  EXPECT_EQ(platform.read_key(), "b");
  EXPECT_EQ(platform.read_key(), "c");
  EXPECT_EQ(platform.read_key(), "d");
}

TEST_F(Headless, WaitKeyJumpsToTheNextTimedKey) {
  platform.add_key_at(3.25, "x");
  platform.add_key_at(1.0, "y");
  EXPECT_EQ(platform.wait_key(), "x");
  // Exact, because the wait jumps to the key's time instead of adding steps. The next key was due
  // at 1.0, so it comes at once and the clock does not go back.
  EXPECT_EQ(platform.elapsed(), 3.25);
  EXPECT_EQ(platform.wait_key(), "y");
  EXPECT_EQ(platform.elapsed(), 3.25);
  EXPECT_THROW(platform.wait_key(), ScriptFinished);
}

TEST_F(Headless, WaitingPassesTimedKeysWithoutTakingThem) {
  platform.add_key_at(1.0, "x");
  platform.wait(5.0);
  EXPECT_EQ(platform.keys_left(), 1u);
  EXPECT_EQ(platform.read_key(), "x");
  EXPECT_EQ(platform.elapsed(), 5.0);
}

TEST_F(Headless, WaitForKeyEndsWhenAKeyIsReadyAndLeavesItWaiting) {
  platform.add_key_at(1.25, "x");
  EXPECT_DOUBLE_EQ(platform.wait_for_key(1.0), 0.0);  // the time passed first
  EXPECT_EQ(platform.elapsed(), 1.0);
  // The result is the time left over: the key came 0.25 s into the wait, and 2.0 - 0.25 is 1.75.
  EXPECT_DOUBLE_EQ(platform.wait_for_key(2.0), 1.75);
  EXPECT_EQ(platform.elapsed(), 1.25);
  EXPECT_DOUBLE_EQ(platform.wait_for_key(2.0), 2.0) << "a waiting key ends it at once";
  EXPECT_EQ(platform.read_key(), "x");
  EXPECT_THROW(platform.wait_for_key(1e6), ScriptFinished);
}

TEST_F(Headless, KeyFromScreenSeesTheScreenWhenItIsDelivered) {
  // The function runs when the key is delivered, so it reads the 'Q' drawn below and not the cell
  // as it was when scripted.
  platform.add_key_from_at(1.0, [](const Screen& s) {
    return std::string(1, static_cast<char>(s.cell(23, 36).character));
  });
  screen->cell(23, 36).character = 'Q';  // drawn after the key was scripted
  EXPECT_EQ(platform.wait_key(), "Q");
  EXPECT_EQ(platform.elapsed(), 1.0);
}

TEST_F(Headless, EmptyScriptEndsTheRun) {
  EXPECT_THROW(platform.wait_key(), ScriptFinished);
  EXPECT_EQ(platform.elapsed(), 0.0);  // at once, not after the limit
}

TEST_F(Headless, PollingPastTheLimitEndsTheRunOnceTheScriptIsUsedUp) {
  platform.set_time_limit(1.0);
  EXPECT_THROW(polls_until_key(), ScriptFinished);
  EXPECT_NEAR(platform.elapsed(), 1.0, 2 * step);

  // A key still to come keeps the run going past the limit.
  HeadlessPlatform later;
  later.set_time_limit(1.0);
  later.add_key_at(1.5, "late");
  while (!later.key_waiting()) {
  }
  EXPECT_EQ(later.read_key(), "late");
  const double taken_at = later.elapsed();
  EXPECT_NEAR(taken_at, 1.5, 2 * step);
  EXPECT_THROW(later.read_key(), ScriptFinished);
  // The limit had already passed, so the read throws before it lets another step go by.
  EXPECT_EQ(later.elapsed(), taken_at);
}

TEST_F(Headless, WaitingPastTheLimitEndsTheRun) {
  platform.set_time_limit(10.0);
  platform.wait(9.0);
  EXPECT_THROW(platform.wait(2.0), ScriptFinished);
}

TEST_F(Headless, CloseRequestEndsTheProgramFromThePollThatSeesIt) {
  platform.request_close_at(0.5);
  // Keeps the script from being used up, so that only the close request can end the loop.
  platform.add_key_at(100.0, "never");
  int idle = 0;
  // The exception is caught by hand because both its status and the number of polls before it are
  // checked.
  try {
    for (;; ++idle) platform.key_waiting();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_NEAR(idle, 0.5 / step, 1);
  EXPECT_EQ(platform.keys_left(), 1u);
}

TEST_F(Headless, CloseRequestMadeWhileThePollsRunIsSeen) {
  for (int i = 0; i < 100; ++i) platform.key_waiting();
  // The clock stands at about 0.01 here. Polls that kept relying on a next event time worked out
  // earlier would miss this request.
  platform.request_close_at(0.02);
  EXPECT_THROW(while (true) platform.key_waiting(), ProgramExit);
  EXPECT_NEAR(platform.elapsed(), 0.02, 2 * step);
}

TEST_F(Headless, CloseRequestEndsTheProgramFromAWait) {
  platform.request_close_at(2.0);
  platform.wait(1.5);
  EXPECT_THROW(platform.wait(1.0), ProgramExit);
  // A plain wait runs its full length, 1.5 + 1.0, before the request takes effect; wait_key below
  // stops at the request's own time.
  EXPECT_EQ(platform.elapsed(), 2.5);

  HeadlessPlatform blocked;
  blocked.request_close_at(7.0);
  EXPECT_THROW(blocked.wait_key(), ProgramExit);
  EXPECT_EQ(blocked.elapsed(), 7.0);
}

TEST_F(Headless, CloseRequestActingAsAKeyComesBeforeScriptedKeys) {
  for (CloseRequest behaviour : {CloseRequest::acts_as_key, CloseRequest::guards_show}) {
    // A fresh platform for each behaviour, hiding the fixture's, so that the clock and script
    // start over.
    HeadlessPlatform platform;
    platform.set_close_request(behaviour);
    platform.request_close_at(1.0);
    platform.add_key_at(1.0, "a");
    platform.add_key("b");
    EXPECT_EQ(platform.wait_key(), close_request_key);
    EXPECT_EQ(platform.elapsed(), 1.0);
    EXPECT_EQ(platform.read_key(), "a");
    EXPECT_EQ(platform.read_key(), "b");
    EXPECT_THROW(platform.wait_key(), ScriptFinished);  // the request came only once
  }
}

TEST_F(Headless, CloseRequestSeenWhilePollingQueuesItsKey) {
  platform.set_close_request(CloseRequest::acts_as_key);
  platform.request_close_at(0.01);
  const int idle = polls_until_key();
  EXPECT_NEAR(idle, 0.01 / step, 1);
  EXPECT_EQ(platform.read_key(), close_request_key);
  EXPECT_EQ(platform.read_key(), "");
}

TEST_F(Headless, IgnoredCloseRequestIsDroppedAndTheWaitGoesOn) {
  platform.set_close_request(CloseRequest::ignored);
  platform.request_close_at(1.0);
  platform.add_key_at(2.0, "a");
  EXPECT_EQ(platform.wait_key(), "a");
  EXPECT_EQ(platform.elapsed(), 2.0);
  EXPECT_FALSE(platform.key_waiting());

  HeadlessPlatform blocked;
  blocked.set_close_request(CloseRequest::ignored);
  blocked.request_close_at(3.0);
  EXPECT_THROW(blocked.wait_key(), ScriptFinished);
  // The clock still moves on to the request, drops it, and only then finds nothing left to wait
  // for.
  EXPECT_EQ(blocked.elapsed(), 3.0);
}

TEST_F(Headless, SoundsAreRecordedWithTheirTime) {
  platform.wait(1.0);
  platform.beep();
  EXPECT_EQ(platform.elapsed(), 1.0);  // a beep does not wait
  const Tone tune[] = {{440, 0.2, 0.05}, {880, 0.5, 0.25}};
  platform.play(tune);
  // The tune takes 0.2 + 0.05 + 0.5 + 0.25 = 1 second, and play lets that time pass.
  EXPECT_DOUBLE_EQ(platform.elapsed(), 2.0);
  screen->pending_bells = 2;  // rung by drawn text
  // The poll collects the bells, records one beep for each and sets the count back to 0.
  platform.key_waiting();

  const auto& sounds = platform.sounds();
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_TRUE(sounds[0].beep);
  EXPECT_EQ(sounds[0].at, 1.0);
  EXPECT_FALSE(sounds[1].beep);
  EXPECT_EQ(sounds[1].at, 1.0);
  ASSERT_EQ(sounds[1].tones.size(), 2u);
  EXPECT_EQ(sounds[1].tones[1].frequency_hz, 880);
  EXPECT_TRUE(sounds[2].beep && sounds[3].beep);
  // The bells carry the time before the poll's own step is added.
  EXPECT_DOUBLE_EQ(sounds[3].at, 2.0);
  EXPECT_EQ(screen->pending_bells, 0);
}

TEST_F(Headless, CommandLinesAreRecorded) {
  platform.command_started("setup32.exe");
  platform.command_started("vgaint32.exe /vga /w00 /dis");
  EXPECT_EQ(platform.command_lines(),
            (std::vector<std::string>{"setup32.exe", "vgaint32.exe /vga /w00 /dis"}));
}

}  // namespace
}  // namespace msgshow
