#include <gtest/gtest.h>

#include <algorithm>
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

// Runs a wait on the pacer that starts at `now` and wakes `late` after its
// deadline (never before it, as a sleep to a deadline does); returns when it ended.
TimePoint run_wait(WaitPacer& pacer, TimePoint now, PacingClock::duration length,
                   PacingClock::duration late = 0us) {
  const TimePoint end = std::max(now, pacer.deadline(now, length) + late);
  pacer.ended(end);
  return end;
}

TEST(WaitPacer, ARunOfWaitsKeepsItsLengthWhateverItsWakeUpsAndFrames) {
  // A logo pass: waits of 1.736 ms, some woken late, some after a frame was
  // shown between two of them; one wake-up 5 ms late.
  WaitPacer pacer;
  const TimePoint start = origin + 1s;
  const PacingClock::duration length = 1736us;
  TimePoint now = start;
  for (int i = 1; i <= 640; ++i) {
    const PacingClock::duration late = i == 100 ? 5ms : std::chrono::microseconds(i % 7 * 60);
    now = run_wait(pacer, now, length, late);
    if (i % 10 == 0) now += 1300us;  // a frame shown before the next wait
  }
  // The deadlines followed one another: the last one is the run's nominal end,
  // and the run ended within the last wait's lateness and frame of it.
  EXPECT_EQ(pacer.deadline(now, 0us), start + 640 * length);
  EXPECT_LT(now - (start + 640 * length), 2ms);

  // The waits right after the 5 ms late one ended at once, until it was made up.
  WaitPacer late_once;
  now = run_wait(late_once, start, length, 5ms);
  EXPECT_EQ(run_wait(late_once, now, length), now);
  EXPECT_EQ(run_wait(late_once, now, length), now);
  const TimePoint third = run_wait(late_once, now, length);
  EXPECT_EQ(third, start + 4 * length);
  EXPECT_EQ(run_wait(late_once, third, length), third + length);
}

TEST(WaitPacer, MakesUpWithinTheRunAndTheCapOnly) {
  struct Case {
    const char* name;
    PacingClock::duration late;   // how late the first wait (1 ms) woke
    PacingClock::duration gap;    // then the time until the next wait (1 s)
    PacingClock::duration ahead;  // the next wait's deadline, from its start
  };
  const Case cases[] = {
      {"a frame shown between two waits", 0ms, 3ms, 1s - 3ms},
      {"a late wake-up and a frame", 2ms, 1ms, 1s - 3ms},
      {"a gap just within the run", 0ms, WaitPacer::run_gap, 1s - WaitPacer::run_gap},
      {"a wait after a pause starts afresh", 10ms, WaitPacer::run_gap + 1ms, 1s},
      {"after a stall, only the cap", 5s, 0ms, 1s - WaitPacer::most_made_up},
  };
  for (const Case& c : cases) {
    WaitPacer pacer;
    const TimePoint now = run_wait(pacer, origin + 1s, 1ms, c.late) + c.gap;
    EXPECT_EQ(pacer.deadline(now, 1s), now + c.ahead) << c.name;
  }
}

TEST(WaitPacer, AWaitEndedEarlyByAKeyLeavesTheNextToStartThen) {
  WaitPacer pacer;
  const TimePoint start = origin + 1s;
  EXPECT_EQ(pacer.deadline(start, 1s), start + 1s);
  pacer.ended(start + 300ms);  // a key came
  EXPECT_EQ(pacer.deadline(start + 300ms, 1s), start + 1300ms);
}

TEST(FrameTimer, FramesComeAFrameSpacingApart) {
  using Moment = FrameTimer::Moment;
  const PacingClock::duration spacing = 16ms;
  FrameTimer frames;
  const TimePoint start = origin + 1s;
  for (Moment moment : {Moment::drawing, Moment::waiting}) {
    frames.shown(start);
    EXPECT_FALSE(frames.due(moment, start + spacing - 1us, spacing));
    EXPECT_TRUE(frames.due(moment, start + spacing, spacing));
  }
  EXPECT_EQ(frames.until_due(start + 10ms, spacing), 6ms);
  EXPECT_EQ(frames.until_due(start + 20ms, spacing), 0ms);
}

TEST(FrameTimer, AKeysAnswerIsShownFinishedAsSoonAsTheScreenWaits) {
  using Moment = FrameTimer::Moment;
  const PacingClock::duration spacing = 16ms;
  FrameTimer frames;
  const TimePoint shown = origin + 1s;
  frames.shown(shown);
  const TimePoint key = shown + 2ms;
  frames.key_taken(key);
  // The screen redraws with key checks: nothing half drawn is shown...
  for (auto at : {0us, 100us, 5000us, 15999us})
    EXPECT_FALSE(frames.due(Moment::drawing, key + at, spacing)) << micros(at);
  // ... and the finished picture goes out when it waits, though a frame was
  // just shown.
  EXPECT_TRUE(frames.due(Moment::waiting, key + 1ms, spacing));
  EXPECT_EQ(frames.until_due(key + 1ms, spacing), 0ms);
  frames.shown(key + 1ms);
  EXPECT_FALSE(frames.answer_pending());
  EXPECT_FALSE(frames.due(Moment::waiting, key + 2ms, spacing)) << "then the frame rate again";
  EXPECT_EQ(frames.until_due(key + 2ms, spacing), 15ms);

  // Long after the last frame, a key checked at once is not answered half drawn either.
  frames.key_taken(key + 1s);
  EXPECT_FALSE(frames.due(Moment::drawing, key + 1s + 1ms, spacing));
}

TEST(FrameTimer, ALongDrawingAfterAKeyStillShowsFramesAtTheDisplaysRate) {
  const PacingClock::duration spacing = 16ms;
  FrameTimer frames;
  const TimePoint key = origin + 1s;
  frames.key_taken(key);
  // The show draws stroke by stroke at full speed, a key check every 50 us.
  std::vector<TimePoint> shown;
  for (TimePoint now = key; now < key + 100ms; now += 50us) {
    if (frames.due(FrameTimer::Moment::drawing, now, spacing)) {
      frames.shown(now);
      shown.push_back(now);
    }
    // More keys meanwhile: one before the first frame, one after it.
    if (now == key + 10ms || now == key + 40ms) frames.key_taken(now);
  }
  // A frame spacing after each key, then a frame spacing apart.
  const std::vector<TimePoint> expected = {key + 16ms, key + 32ms, key + 56ms, key + 72ms,
                                           key + 88ms};
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace msgshow
