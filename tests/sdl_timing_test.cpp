#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "services/platform/sdl/day_clock.h"
#include "services/platform/sdl/pacing.h"

namespace msgshow {
namespace {

using namespace std::chrono_literals;
using TimePoint = PacingClock::time_point;

const TimePoint origin{};

double micros(PacingClock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

TEST(DayClock, CarriesTheFirstReadingForwardOnTheSteadyClock) {
  int readings = 0;
  DayClock clock(origin, [&] {
    ++readings;
    return 3600.25;
  });
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin), 3600.25);
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 90s), 3690.25);
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 1500ms), 3601.75);
  EXPECT_EQ(readings, 1);  // later readings of the local clock don't move it
}

TEST(DayClock, StartsAgainAtMidnightFromAFreshReading) {
  std::vector<double> local = {86399.5, 0.75};
  size_t next = 0;
  DayClock clock(origin, [&] { return local[next++]; });
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 400ms), 86399.9);
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 1250ms), 0.75);  // the fresh reading
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 3250ms), 2.75);
  EXPECT_EQ(next, 2u);
}

TEST(DayClock, WrapsWhenTheLocalClockHasNotReachedMidnightYet) {
  double local = 86399.0;
  int readings = 0;
  DayClock clock(origin, [&] {
    ++readings;
    return local;
  });
  local = 86399.8;  // the system clock runs behind the steady one
  EXPECT_NEAR(clock.seconds_since_midnight(origin + 1500ms), 0.5, 1e-9);
  EXPECT_NEAR(clock.seconds_since_midnight(origin + 2500ms), 1.5, 1e-9);
  EXPECT_EQ(readings, 2);  // one fresh reading, then the wrapped day holds

  // Days later without a reading in between, the next fresh reading is used.
  local = 7.25;
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(origin + 3 * 86400s + 2500ms), 7.25);
  EXPECT_EQ(readings, 3);
}

TEST(DayClock, TicksAre18Point2065ASecondSinceMidnight) {
  DayClock clock(origin, [] { return 0.0; });
  EXPECT_EQ(clock.ticks(origin), 0);
  EXPECT_EQ(clock.ticks(origin + 54ms), 0);
  EXPECT_EQ(clock.ticks(origin + 55ms), 1);
  EXPECT_EQ(clock.ticks(origin + 3600s), 65543);  // 18.2065 * 3600 = 65543.4
}

TEST(WaitPacer, ARunOfWaitsMakesUpForOneThatEndedLate) {
  WaitPacer pacer;
  TimePoint now = origin + 1s;
  TimePoint end = pacer.end_of(now, 2ms);
  EXPECT_EQ(end, now + 2ms);
  now = end + 5ms;  // a frame made it 5 ms late
  pacer.ended(end, now);

  // The next waits of the run are cut until the 5 ms are made up.
  end = pacer.end_of(now, 2ms);
  EXPECT_EQ(end, now);
  pacer.ended(end, now);
  end = pacer.end_of(now, 2ms);
  EXPECT_EQ(end, now);
  pacer.ended(end, now);
  end = pacer.end_of(now, 2ms);
  EXPECT_EQ(end, now + 1ms);
  now = end;
  pacer.ended(end, now);
  EXPECT_EQ(pacer.end_of(now, 2ms), now + 2ms);
}

TEST(WaitPacer, AWaitAfterAPauseOrAHugeOverrunIsNotCutMuch) {
  WaitPacer pacer;
  TimePoint end = pacer.end_of(origin, 1ms);
  pacer.ended(end, end + 10ms);
  const TimePoint later = end + 10ms + WaitPacer::run_gap + 1ms;
  EXPECT_EQ(pacer.end_of(later, 2ms), later + 2ms);  // the run was over

  WaitPacer stalled;
  end = stalled.end_of(origin, 1ms);
  stalled.ended(end, end + 5s);
  const TimePoint now = end + 5s;
  EXPECT_EQ(stalled.end_of(now, 1s), now + 1s - WaitPacer::most_made_up);
}

TEST(WaitPacer, WaitsThatEndOnTimeAreNeverCut) {
  WaitPacer pacer;
  TimePoint now = origin;
  for (int i = 0; i < 100; ++i) {
    const TimePoint end = pacer.end_of(now, 1736us);
    ASSERT_EQ(end, now + 1736us) << i;
    now = end + (i % 2 == 0 ? 0us : -3us);  // a spin can end a hair early
    pacer.ended(end, now);
  }
}

TEST(IdlePause, NoneRightAfterBusyThenShortThenLonger) {
  IdlePause pause;
  TimePoint now = origin + 1s;
  EXPECT_EQ(pause.next(false, now), 0ms);
  // Two key checks in a row while drawing: no sleep within the grace.
  EXPECT_EQ(pause.next(true, now + 10us), 0ms);
  EXPECT_EQ(pause.next(true, now + IdlePause::busy_grace - 1us), 0ms);
  now += IdlePause::busy_grace;
  for (int i = 0; i < IdlePause::polls_before_long; ++i) {
    ASSERT_EQ(pause.next(true, now), IdlePause::short_pause) << i;
    now += IdlePause::short_pause;
  }
  EXPECT_EQ(pause.next(true, now), IdlePause::long_pause);
  EXPECT_EQ(pause.next(true, now + 8ms), IdlePause::long_pause);
  now += 16ms;
  EXPECT_EQ(pause.next(false, now), 0ms);  // something was drawn
  EXPECT_EQ(pause.next(true, now + 1us), 0ms);
  EXPECT_EQ(pause.next(true, now + IdlePause::busy_grace), IdlePause::short_pause);
}

TEST(WaitStep, SlicesFarFromTheEndThenSleepsToTheMarginAndSpinsTheRest) {
  using Work = WaitStep::Work;
  struct Case {
    PacingClock::duration left;
    bool read_near_end;
    Work work;
    PacingClock::duration sleep;
  };
  const PacingClock::duration margin = 150us;
  const Case cases[] = {
      {2s, false, Work::service, wait_slice},  // a long wait sleeps in slices
      {10ms, false, Work::service, 10ms - margin},
      {quiet_margin + 1us, false, Work::service, quiet_margin + 1us - margin},
      // The last stretch: the events once, then sleep to the margin and spin.
      {600us, false, Work::read_events, 0us},
      {600us, true, Work::none, 600us - margin},
      {margin, true, Work::none, 0us},
      {20us, true, Work::none, 0us},
      {20us, false, Work::read_events, 0us},
  };
  for (const Case& c : cases) {
    const WaitStep step = next_wait_step(c.left, margin, c.read_near_end);
    EXPECT_EQ(step.work, c.work) << micros(c.left);
    EXPECT_EQ(step.sleep, c.sleep) << micros(c.left);
  }
}

TEST(SpinMargin, IsWhatNineSleepsInTenOfTheRecentOnesStayedWithin) {
  SpinMargin margin;
  // Sleeps late by 10, 20, ... 320 microseconds: the margin covers nine in ten.
  for (int i = 1; i <= SpinMargin::remembered; ++i) margin.observe(i * 10us);
  EXPECT_NEAR(micros(margin.margin()), 290, 15);

  // One very late sleep (a busy moment) moves it by one place, not to its size.
  margin.observe(20ms);
  EXPECT_LT(micros(margin.margin()), 400);
  // When late sleeps become the rule, the margin follows up to its bound.
  for (int i = 0; i < SpinMargin::remembered / 4; ++i) margin.observe(20ms);
  EXPECT_EQ(margin.margin(), SpinMargin::most);

  // Quiet sleeps bring it back down to its lower bound; a sleep can't end
  // early, so a negative lateness counts as on time.
  for (int i = 0; i < SpinMargin::remembered; ++i) margin.observe(i % 2 ? 5us : -50us);
  EXPECT_EQ(margin.margin(), SpinMargin::least);
}

}  // namespace
}  // namespace msgshow
